#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"

#include <QApplication>
#include <csignal>

int main(int argc, char* argv[]) {
    // Under a file-size limit (ulimit -f) the system ends a program that writes past it, unsaved
    // model and all. Ignored, the signal leaves a write that fails as on a full disk, which every
    // save reports while keeping the old file.
    std::signal(SIGXFSZ, SIG_IGN);
    // High-resolution displays are supported by Qt 6 without being asked.
    QApplication application(argc, argv);
    FileTypes1::_Initialize();

    App& app = App::instance();
    QApplication::setApplicationName(QStringLiteral("Quorvalin"));
    QApplication::setApplicationVersion(App::shortVersion());
    MenuBar1::instance();
    app.bindMenuHandlers();

    Window1::instance();
    app.Event_Open();
    // A model file handed over by the system shell is opened after the defaults are set, so
    // they cannot wipe it.
    if (argc > 1)
        app.openStartingFile(argv[1]);

    const int result = application.exec();
    delete Window1::existing();
    return result;
}

#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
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
        app.Event_OpenDocument(QString::fromLocal8Bit(argv[1]));

    const int result = application.exec();
    delete Window1::existing();
    return result;
}

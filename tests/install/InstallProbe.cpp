// A Qt generic plugin that the install test loads into the installed program (through
// QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS), so the program under test is exactly the one a
// user starts and needs no hook of its own. Once the program's event loop runs, the probe
// prints, one per line, what the user would see, and quits:
//   title: <the main window's title>
//   logo: <the size of the picture in the About window>
//   type: <the MIME type the desktop's database gives the opened file by its content>
// A message box that comes up on the way is printed as "message: <text>" and closed.
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {

void print(const QString& key, const QString& value) {
    std::printf("%s: %s\n", qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

// Chooses a menu item the way a click on it does.
void choose(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets())
        for (QAction* action : widget->actions())
            if (action->objectName() == name) {
                action->trigger();
                return;
            }
    print(QStringLiteral("missing item"), name);
}

} // namespace

class InstallProbe : public QObject {
    Q_OBJECT
public:
    InstallProbe() {
        // Two timers, since a timer does not fire again while its own handler waits in a
        // modal loop: one closes message boxes, the other looks round once none is up.
        auto* boxes = new QTimer(this);
        connect(boxes, &QTimer::timeout, this, &InstallProbe::closeMessageBox);
        boxes->start(20);
        lookRound_.setSingleShot(true);
        connect(&lookRound_, &QTimer::timeout, this, &InstallProbe::run);
        lookRound_.start(20);
    }

private:
    // A box shown while the program starts holds up the look round, which then comes after
    // the program has finished what the box interrupted.
    void closeMessageBox() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            print(QStringLiteral("message"), box->text());
            box->done(QMessageBox::Ok);
            if (lookRound_.isActive())
                lookRound_.start();
        }
    }

    void run() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(window) && window->isVisible())
                print(QStringLiteral("title"), window->windowTitle());

        choose(QStringLiteral("HelpQuorvalinHelp"));
        // Help hands the manual to the desktop's opener and hears whether it could open it
        // once the opener exits; a failure shows up as a message.
        for (QProcess* opener : qApp->findChildren<QProcess*>())
            opener->waitForFinished();

        choose(QStringLiteral("WindowsAbout"));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !qobject_cast<QMainWindow*>(window))
                for (const QLabel* label : window->findChildren<QLabel*>())
                    if (!label->pixmap().isNull())
                        print(QStringLiteral("logo"), QStringLiteral("%1x%2")
                                                          .arg(label->pixmap().width())
                                                          .arg(label->pixmap().height()));

        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1)
            print(
                QStringLiteral("type"),
                QMimeDatabase().mimeTypeForFile(arguments[1], QMimeDatabase::MatchContent).name());
        QCoreApplication::exit(0);
    }

    QTimer lookRound_;
};

class InstallProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "InstallProbe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key == QStringLiteral("quorvalinprobe") ? new InstallProbe : nullptr;
    }
};

#include "InstallProbe.moc"

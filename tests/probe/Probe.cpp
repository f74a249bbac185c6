// A Qt generic plugin that the tests of the program as a user starts it load into the program
// (through QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS), so the program under test is exactly the
// one a user starts, with its own start-up and signal handling, and needs no hook of its own.
//
// The probe answers every dialog as a user would, whenever it comes up: a message box with OK,
// the file dialog with the file QUORVALIN_PROBE_FILE, the print dialog set to print a PDF to that
// file. Once the program has started, it chooses the menu items named in QUORVALIN_PROBE_ITEMS
// (separated by blanks) in turn, each once the one before has returned, and quits. It prints,
// one per line, what the user would see:
//   message: <the text of a message box>
//   title: <the main window's title, once the program has started>
//   chose: <a menu item whose command has returned>
//   logo: <the size of the picture in a window other than the main one, at the end>
//   type: <the MIME type the desktop's database gives the opened file by its content>
// An item the menus do not hold is printed as "missing item: <name>" and ends the program with
// status 1.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {

void print(const QString& key, const QString& value) {
    std::printf("%s: %s\n", qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

QAction* menuItem(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets())
        for (QAction* action : widget->actions())
            if (action->objectName() == name)
                return action;
    return nullptr;
}

bool isDialogToAnswer(QObject* object) {
    return qobject_cast<QMessageBox*>(object) || qobject_cast<QFileDialog*>(object) ||
           qobject_cast<QPrintDialog*>(object);
}

// Answers a dialog as a user would: OK to a message, the file to the file dialog and the print
// dialog.
void answer(QWidget* dialog) {
    const QString file = qEnvironmentVariable("QUORVALIN_PROBE_FILE");
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        print(QStringLiteral("message"), box->text());
        box->done(QMessageBox::Ok);
    } else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        files->setOption(QFileDialog::DontConfirmOverwrite);
        files->selectFile(file);
        static_cast<QDialog*>(files)->accept(); // the file dialog keeps its own protected
    } else if (auto* printing = qobject_cast<QPrintDialog*>(dialog)) {
        printing->printer()->setOutputFormat(QPrinter::PdfFormat);
        printing->printer()->setOutputFileName(file);
        printing->done(QDialog::Accepted);
    }
}

} // namespace

class Probe : public QObject {
    Q_OBJECT
public:
    Probe() {
        qApp->installEventFilter(this);
        start_.setSingleShot(true);
        start_.setInterval(20);
        connect(&start_, &QTimer::timeout, this, &Probe::run);
        start_.start();
    }

protected:
    // A dialog is answered by a call queued as it shows, which its modal loop delivers. A timer
    // would not do: one that fell due in the same pass as the handler that opened the dialog may
    // not fire until the dialog has closed. The call comes after show() has returned, once the
    // dialog's loop runs, so the answer ends that loop.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && isDialogToAnswer(watched)) {
            const QPointer<QWidget> dialog = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                this,
                [dialog] {
                    if (dialog && dialog->isVisible())
                        answer(dialog);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run() {
        // A box shown while the program starts holds up the items, which then come after the
        // program has finished what the box interrupted.
        if (QApplication::activeModalWidget()) {
            start_.start();
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(window) && window->isVisible())
                print(QStringLiteral("title"), window->windowTitle());

        const QStringList items =
            qEnvironmentVariable("QUORVALIN_PROBE_ITEMS").split(' ', Qt::SkipEmptyParts);
        for (const QString& item : items) {
            QAction* action = menuItem(item);
            if (!action) {
                print(QStringLiteral("missing item"), item);
                QCoreApplication::exit(1);
                return;
            }
            action->trigger();
            // Help hands the manual to the desktop's opener and hears whether it could open it
            // once the opener exits; a failure shows up as a message.
            for (QProcess* opener : qApp->findChildren<QProcess*>())
                opener->waitForFinished();
            print(QStringLiteral("chose"), item);
        }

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

    QTimer start_;
};

class ProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "Probe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key == QStringLiteral("quorvalinprobe") ? new Probe : nullptr;
    }
};

#include "Probe.moc"

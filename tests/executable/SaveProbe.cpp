// A Qt generic plugin that the file-size limit test loads into the program (through
// QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS), so the program under test is the one a user starts,
// with the signal handling of its own start-up. Once the event loop runs, the probe chooses the
// menu item named by QUORVALIN_PROBE_ITEM and answers its dialogs as a user would, naming the
// file QUORVALIN_PROBE_FILE: the file dialog, and the print dialog set to print to that file. It
// prints each message box's text as "message: <text>" and closes it, prints "done" once the
// command has returned, and quits.
#include <QApplication>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <cstdio>

namespace {

void print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString environment(const char* name) { return qEnvironmentVariable(name); }

} // namespace

class SaveProbe : public QObject {
    Q_OBJECT
public:
    SaveProbe() {
        // A timer does not fire again while its own handler waits in a modal loop, so one timer
        // answers the dialogs while the other waits for the command.
        auto* dialogs = new QTimer(this);
        connect(dialogs, &QTimer::timeout, this, &SaveProbe::answerDialog);
        dialogs->start(20);
        QTimer::singleShot(20, this, &SaveProbe::run);
    }

private:
    void answerDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        const QString file = environment("QUORVALIN_PROBE_FILE");
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            print(QStringLiteral("message: ") + box->text());
            box->done(QMessageBox::Ok);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept(); // the file dialog keeps its own protected
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(file);
            dialog->done(QDialog::Accepted);
        }
    }

    void run() {
        const QString item = environment("QUORVALIN_PROBE_ITEM");
        for (QWidget* widget : QApplication::allWidgets())
            for (QAction* action : widget->actions())
                if (action->objectName() == item) {
                    action->trigger();
                    print(QStringLiteral("done"));
                    QCoreApplication::exit(0);
                    return;
                }
        print(QStringLiteral("missing item: ") + item);
        QCoreApplication::exit(1);
    }
};

class SaveProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SaveProbe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key == QStringLiteral("quorvalinsaveprobe") ? new SaveProbe : nullptr;
    }
};

#include "SaveProbe.moc"

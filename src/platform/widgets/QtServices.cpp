#include "platform/widgets/Services.h"

#include "platform/scene/QtColor.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {

// The window a dialog stands over: the one the user works in, or the main window while none of
// ours is active (at start-up, or while another program has the focus). A dialog without one
// opens wherever the window system puts new windows.
QWidget* dialogParent() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

// The services of a running program: Qt's standard dialogs, standing over the window that asked.
class QtServices final : public Services {
public:
    void showMessage(const QString& text) override {
        QMessageBox box(dialogParent());
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }

    bool askCaution(const QString& message, const QString& explanation,
                    const QString& actionCaption) override {
        QMessageBox box(dialogParent());
        box.setIcon(QMessageBox::Warning);
        box.setText(message);
        box.setInformativeText(explanation);
        QPushButton* action = box.addButton(actionCaption, QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(action);
        box.exec();
        return box.clickedButton() == action;
    }

    QString chooseOpenFile(const QString& filter) override {
        return QFileDialog::getOpenFileName(dialogParent(), QString(), lastFolder(), filter);
    }

    // A name typed without an extension gets the file type's, so the file is listed where its
    // type is looked for; a name with any extension is kept as typed.
    QString chooseSaveFile(const QString& filter, const QString& extension,
                           const QString& defaultName) override {
        // A name alone the dialog offers in the folder it starts in.
        const QString start =
            lastFolder().isEmpty() ? defaultName : QDir(lastFolder()).filePath(defaultName);
        QFileDialog dialog(dialogParent(), QString(), start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(extension);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }

    std::optional<Color> pickColor(Color initial, const QString& prompt) override {
        // Once the picker closes, the window system hands the activation to the main window
        // rather than to a tool window that opened it (the Inspector), so it is given back.
        const QPointer<QWidget> opener = dialogParent();
        const QColor chosen = QColorDialog::getColor(toQColor(initial), opener, prompt);
        if (opener)
            opener->activateWindow();
        if (!chosen.isValid())
            return std::nullopt;
        return fromQColor(chosen);
    }

    // After a print to a file the dialog comes back printing to that file. Qt's dialog shows a
    // file name only with printing to a file chosen, so after a print on paper it opens as it
    // always does, on the default printer: a print meant for paper never goes to a file unseen.
    bool choosePrinter(QPrinter& printer) override {
        if (!lastPrintFile_.isEmpty())
            printer.setOutputFileName(lastPrintFile_);
        QPrintDialog dialog(&printer, dialogParent());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        lastPrintFile_ = printer.outputFileName();
        return true;
    }

    void launchFile(const QString& absolutePath, std::function<void(bool)> done) override {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        done(QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath)));
#else
        // Qt counts a file as opened once xdg-open has started, but only xdg-open's exit status
        // tells whether any program took the file. Some desktops' openers wait until the viewer
        // closes, so the answer is awaited without holding up the program.
        auto* opener = new QProcess(qApp);
        opener->setStandardInputFile(QProcess::nullDevice());
        opener->setStandardOutputFile(QProcess::nullDevice());
        opener->setStandardErrorFile(QProcess::nullDevice());
        const auto answer = [opener, done = std::move(done)](bool opened) {
            opener->deleteLater();
            // An opener still waiting when the program ends is stopped, and nobody is left
            // to be told.
            if (!QCoreApplication::closingDown())
                done(opened);
        };
        QObject::connect(opener, &QProcess::finished, opener,
                         [answer](int code, QProcess::ExitStatus status) {
                             answer(status == QProcess::NormalExit && code == 0);
                         });
        QObject::connect(opener, &QProcess::errorOccurred, opener,
                         [answer](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart)
                                 answer(false);
                         });
        opener->start(QStringLiteral("xdg-open"), {absolutePath});
#endif
    }

    bool mouseButtonDown() override { return QGuiApplication::mouseButtons() != Qt::NoButton; }

    QDateTime now() override { return QDateTime::currentDateTime(); }

private:
    QString lastPrintFile_;
};

std::unique_ptr<Services>& installed() {
    static std::unique_ptr<Services> current;
    return current;
}

} // namespace

void Services::fileUsed(const QString& path) { lastFolder_ = QFileInfo(path).absolutePath(); }

Services& services() {
    std::unique_ptr<Services>& current = installed();
    if (!current)
        current = std::make_unique<QtServices>();
    return *current;
}

std::unique_ptr<Services> setServices(std::unique_ptr<Services> replacement) {
    std::unique_ptr<Services> previous = std::move(installed());
    installed() = std::move(replacement);
    return previous;
}

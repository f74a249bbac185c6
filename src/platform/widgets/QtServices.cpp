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
        return chosen(
            QFileDialog::getOpenFileName(dialogParent(), QString(), workingFolder(), filter));
    }

    // A name typed without an extension gets the file type's, so the file is listed where its
    // type is looked for; a name with any extension is kept as typed.
    QString chooseSaveFile(const QString& filter, const QString& extension,
                           const QString& defaultName) override {
        QFileDialog dialog(dialogParent(), QString(), inWorkingFolder(defaultName), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(extension);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return chosen(dialog.selectedFiles().value(0));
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

    // Qt's dialog offers the file the printer names, and naming a file chooses printing to it.
    // That choice is kept only after a print to a file; otherwise the dialog opens as it always
    // does, on the default printer, so a print meant for paper never goes to a file unseen.
    bool choosePrinter(QPrinter& printer, const QString& defaultName) override {
        printer.setOutputFileName(lastPrintFile_.isEmpty() ? inWorkingFolder(defaultName)
                                                           : lastPrintFile_);
        printer.setOutputFormat(printedToFile_ ? QPrinter::PdfFormat : QPrinter::NativeFormat);
        QPrintDialog dialog(&printer, dialogParent());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        printedToFile_ = !printer.outputFileName().isEmpty();
        if (printedToFile_)
            lastPrintFile_ = chosen(printer.outputFileName());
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
    // The user goes on working where a file was chosen, whatever the program then makes of it,
    // as Qt's own dialogs come back to the folder last browsed.
    QString chosen(const QString& path) {
        if (!path.isEmpty())
            setWorkingFolder(QFileInfo(path).absolutePath());
        return path;
    }

    // Where a file of that name is offered: the working folder, or the current folder before
    // there is one, which is where Qt's dialogs start too.
    QString inWorkingFolder(const QString& name) const {
        return QDir(workingFolder()).absoluteFilePath(name);
    }

    QString lastPrintFile_;
    bool printedToFile_ = false; // whether the last print went to a file
};

std::unique_ptr<Services>& installed() {
    static std::unique_ptr<Services> current;
    return current;
}

} // namespace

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

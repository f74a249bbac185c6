#include "platform/widgets/Services.h"

#include "platform/scene/QtColor.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QUrl>

namespace {

// The services of a running program: Qt's standard dialogs, parented to the active window so
// they stay in front of it.
class QtServices final : public Services {
public:
    void showMessage(const QString& text) override {
        QMessageBox box(QApplication::activeWindow());
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }

    bool askCaution(const QString& message, const QString& explanation,
                    const QString& actionCaption) override {
        QMessageBox box(QApplication::activeWindow());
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
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                            filter);
    }

    QString chooseSaveFile(const QString& filter, const QString& defaultName) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), defaultName,
                                            filter);
    }

    std::optional<Color> pickColor(Color initial, const QString& prompt) override {
        const QColor chosen =
            QColorDialog::getColor(toQColor(initial), QApplication::activeWindow(), prompt);
        if (!chosen.isValid())
            return std::nullopt;
        return fromQColor(chosen);
    }

    bool choosePrinter(QPrinter& printer) override {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    }

    bool launchFile(const QString& absolutePath) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
    }

    bool mouseButtonDown() override { return QGuiApplication::mouseButtons() != Qt::NoButton; }

    QDateTime now() override { return QDateTime::currentDateTime(); }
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

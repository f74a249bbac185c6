/*
 * Gives the program's dialogs a common base: a modal window on the main window, deleted when
 * closed, whose controls sit at given rectangles on an AnchoredPanel that fills it. Subclasses
 * build their controls with the add helpers, each of which names the control, places it with its
 * anchor edges and returns it with its own type. showAttached then sets the tab order and shows
 * the dialog. Cancelling and other work run through guarded, which turns a thrown std::exception
 * into a message.
 */
#include "dialogs/SheetDialog.h"

#include "mainwindow/Window1.h"
#include "platform/widgets/ReadingOrder.h"
#include "platform/widgets/Services.h"
#include "platform/widgets/TextFit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// Customizing the frame with only a title hint leaves out the close, minimise and maximise
// buttons, unless closeBox adds back the first two.
Qt::WindowFlags flagsFor(bool closeBox) {
#ifdef Q_OS_MACOS
    Qt::WindowFlags flags = Qt::Sheet;
#else
    Qt::WindowFlags flags = Qt::Dialog;
#endif
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

// A Fixed frame pins the dialog to contentSize; the other frames start at that size and can be
// resized.
SheetDialog::SheetDialog(const QString& title, QSize contentSize, Frame frame)
    : QDialog(Window1::instance(), flagsFor(frame == Frame::ResizableWithCloseBox)),
      panel_(new AnchoredPanel(contentSize, this)) {
    // Qt deletes the dialog after it closes, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
#ifdef Q_OS_MACOS
    setWindowModality(Qt::WindowModal); // a sheet belongs to its window
#else
    // Window-modal, the dialog also blocks the inspector, the main window's child; but a click
    // on the inspector then makes Qt under X11 pass the activation to the blocked main window
    // rather than to this dialog, and every key is dropped. Application-modal, the activation
    // comes back to the dialog.
    setWindowModality(Qt::ApplicationModal);
#endif
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    panel_->setMinimumSize(contentSize);
    if (frame == Frame::Fixed) {
        setFixedSize(contentSize);
    } else {
        setMinimumSize(64, 64);
        resize(contentSize);
    }
}

void SheetDialog::showAttached() {
    // The tab order is set here, once every control has been placed.
    setReadingTabOrder(this);
    show();
    activateWindow();
}

// QDialog::reject is not called, so Escape only runs cancel, with any exception shown as a
// message. The dialog stays open unless cancel closes it.
void SheetDialog::reject() {
    guarded([this] { cancel(); });
}

// A close box discards the dialog as it is; the dialog's default would run Cancel.
void SheetDialog::closeEvent(QCloseEvent* event) { event->accept(); }

// The object name lets the control be found by name; rect and edges go to the panel unchanged.
template <typename Control>
Control* SheetDialog::placed(Control* control, const char* name, QRect rect, int edges) {
    control->setObjectName(QString::fromLatin1(name));
    panel_->place(control, rect, edges);
    return control;
}

QPushButton* SheetDialog::addButton(const char* name, const QString& caption, QRect rect, int edges,
                                    bool isDefault) {
    auto* button = placed(new QPushButton(caption, panel_), name, rect, edges);
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    return button;
}

QLabel* SheetDialog::addLabel(const char* name, const QString& text, QRect rect, int edges,
                              int points) {
    auto* label = placed(new QLabel(text, panel_), name, rect, edges);
    // A positive point size sets the label's font through layoutFont; zero or less keeps the
    // inherited font.
    if (points > 0)
        label->setFont(layoutFont(label->font(), points));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* SheetDialog::addField(const char* name, QRect rect) {
    return placed(new QLineEdit(panel_), name, rect, kLeftTop);
}

QRadioButton* SheetDialog::addRadio(const char* name, const QString& caption, QRect rect,
                                    QButtonGroup* group) {
    // The group makes the radio buttons exclusive, so group must not be null.
    auto* radio = placed(new QRadioButton(caption, panel_), name, rect, kLeftTop);
    group->addButton(radio);
    tabStopsAtChosenButton(radio);
    return radio;
}

QCheckBox* SheetDialog::addCheckBox(const char* name, const QString& caption, QRect rect) {
    return placed(new QCheckBox(caption, panel_), name, rect, kLeftTop);
}

QGroupBox* SheetDialog::addGroupBox(const char* name, const QString& caption, QRect rect) {
    auto* box = placed(new QGroupBox(caption, panel_), name, rect, kLeftTop);
    // Lowered below its siblings, so controls inside its rectangle, even those added before it,
    // are drawn over it and take the clicks.
    box->lower();
    return box;
}

// Only exceptions derived from std::exception are caught. Their text, read as UTF-8, is shown, and
// the call then returns normally.
void SheetDialog::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        services().showMessage(QString::fromUtf8(e.what()));
    }
}

void SheetDialog::setFieldText(QLineEdit* field, const QString& text) {
    field->setText(text);
    // Putting the cursor at 0 shows a long value from its start rather than from its end.
    field->setCursorPosition(0);
}

void SheetDialog::focusAll(QLineEdit* field) {
    field->setFocus();
    field->selectAll();
}

void SheetDialog::focusIfChosen(QRadioButton* radio, QLineEdit* field) {
    if (radio->isChecked())
        focusAll(field);
}

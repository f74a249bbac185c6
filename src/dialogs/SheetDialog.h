#pragma once

#include "platform/widgets/AnchoredPanel.h"

#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A dialog shown attached to the main window. It is modal, which blocks the main window and the
// windows that belong to it, and is shown without a nested event loop, so the animation timer and
// the rest of the program keep running while it is open. Controls sit at fixed positions on an
// anchored panel, which is never made smaller than its design size: a screen too small for it
// scrolls it. The Escape key and the cancel button run the dialog's Cancel handler; a close box,
// where there is one, discards it.
class SheetDialog : public QDialog {
    Q_OBJECT
public:
    // Attaches the dialog to the main window and shows it.
    void showAttached();

    // Writes a number's text into a field, showing its first digits when it is longer than the
    // field.
    static void setFieldText(QLineEdit* field, const QString& text);

protected:
    enum class Frame { Fixed, ResizableWithCloseBox };
    SheetDialog(const QString& title, QSize contentSize, Frame frame);

    // The Cancel handler, run by the cancel button and the Escape key.
    virtual void cancel() = 0;

    void reject() override;
    void closeEvent(QCloseEvent* event) override;

    // Control factories: each control gets its name and its place for the design size.
    static constexpr int kLeftTop = AnchoredPanel::Left | AnchoredPanel::Top;
    QPushButton* addButton(const char* name, const QString& caption, QRect rect, int edges,
                           bool isDefault);
    // points, when given, is the label's text size (layoutFont); otherwise the system font's.
    QLabel* addLabel(const char* name, const QString& text, QRect rect, int edges = kLeftTop,
                     int points = 0);
    QLineEdit* addField(const char* name, QRect rect);
    QRadioButton* addRadio(const char* name, const QString& caption, QRect rect,
                           QButtonGroup* group);
    QCheckBox* addCheckBox(const char* name, const QString& caption, QRect rect);
    QGroupBox* addGroupBox(const char* name, const QString& caption, QRect rect);

    // Runs a button's work; a failure's text is shown and the program goes on.
    static void guarded(const std::function<void()>& work);

    // Every dialog's controls reach their named handlers this one way: handler runs, guarded,
    // whenever control sends signal.
    template <class Dialog, class Control, class Signal>
    void wire(Control* control, Signal signal, void (Dialog::*handler)()) {
        connect(control, signal, this, [this, handler] {
            guarded([this, handler] { (static_cast<Dialog*>(this)->*handler)(); });
        });
    }

    // Focuses field and selects all its text, so typing replaces it.
    static void focusAll(QLineEdit* field);

    // Choosing a row: when the row's radio button is on, its field is focused as by focusAll;
    // when it is off, nothing happens.
    static void focusIfChosen(QRadioButton* radio, QLineEdit* field);

private:
    // Names control and places it on the panel.
    template <typename Control>
    Control* placed(Control* control, const char* name, QRect rect, int edges);

    AnchoredPanel* panel_;
};

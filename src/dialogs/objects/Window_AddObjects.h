#pragma once

#include "dialogs/SheetDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Starts a new model: which marker objects it has and the angles of up to four lines. Okay arms
// the placement drag and shows the waiting prompt; the objects are built by that drag. Okay and
// Cancel only hide the dialog, so it keeps its ticks and texts from one showing to the next.
class Window_AddObjects : public SheetDialog {
    Q_OBJECT
public:
    // The dialog, created on first use.
    static Window_AddObjects* instance();

    QPushButton* PushButton1() const; // Okay
    QPushButton* PushButton2() const; // Cancel
    QCheckBox* CheckBox1() const;     // Box
    QCheckBox* CheckBox2() const;     // Circle
    QCheckBox* CheckBox3() const;     // Triangle
    QCheckBox* CheckBox4() const;     // Lines
    QLineEdit* TextField1() const;
    QLineEdit* TextField2() const;
    QLineEdit* TextField3() const;
    QLineEdit* TextField4() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QLabel* Label3() const;
    QLabel* Label4() const;
    QLabel* Label5() const;
    QLabel* Label6() const;
    QLabel* Label7() const;

    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void cancel() override { PushButton2_Action(); }
    // Closing from the window manager (Alt+F4) hides the dialog as Cancel does, so it keeps its
    // ticks and texts: nothing discards it.
    void closeEvent(QCloseEvent* event) override;

private:
    Window_AddObjects();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    template <typename T> T* control(const char* name) const;
};

#pragma once

#include "dialogs/SheetDialog.h"

#include <array>

class QButtonGroup;

// One increment of pure shear, entered in any of six linked rows: the horizontal and vertical
// extension, stretch and quadratic elongation. The chosen row's field is the input and the other
// five always show the same deformation; Okay applies it as one step. The area stays constant, so
// the vertical stretch is always the reciprocal of the horizontal one.
class DefinePureShear : public SheetDialog {
    Q_OBJECT
public:
    // The dialog, created (and filled from the model) when none is open.
    static DefinePureShear* instance();
    // The open dialog, or nullptr.
    static DefinePureShear* existing();

    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QLabel* Label1() const { return label1_; }
    QRadioButton* RadioButton1() const { return radios_[0]; }
    QRadioButton* RadioButton2() const { return radios_[1]; }
    QLineEdit* TextField1() const { return fields_[0]; }
    QLineEdit* TextField2() const { return fields_[1]; }
    QLineEdit* TextField3() const { return fields_[2]; }
    QRadioButton* RadioButton3() const { return radios_[2]; }
    QLineEdit* TextField4() const { return fields_[3]; }
    QRadioButton* RadioButton4() const { return radios_[3]; }
    QLineEdit* TextField5() const { return fields_[4]; }
    QRadioButton* RadioButton5() const { return radios_[4]; }
    QLineEdit* TextField6() const { return fields_[5]; }
    QRadioButton* RadioButton6() const { return radios_[5]; }

    void PushButton1_Action();
    void PushButton2_Action();
    void RadioButton1_Action() { chooseRow(1); }
    void RadioButton2_Action() { chooseRow(2); }
    void TextField1_TextChange() { linkField(1); }
    void TextField2_TextChange() { linkField(2); }
    void TextField3_TextChange() { linkField(3); }
    void RadioButton3_Action() { chooseRow(3); }
    void TextField4_TextChange() { linkField(4); }
    void RadioButton4_Action() { chooseRow(4); }
    void TextField5_TextChange() { linkField(5); }
    void RadioButton5_Action() { chooseRow(5); }
    void TextField6_TextChange() { linkField(6); }
    void RadioButton6_Action() { chooseRow(6); }
    void Event_Open();

    // The value field `column` (1 to 6) shows when row `row` is chosen and its field reads v.
    static double linkedValue(int row, double v, int column);

protected:
    void cancel() override { PushButton2_Action(); }

private:
    DefinePureShear();
    void Layout();
    void CreateControls();
    void _CreateControls0();

    QLineEdit* field(int row) const { return fields_[static_cast<std::size_t>(row - 1)]; }
    int chosenRow() const;
    void linkField(int n);
    void chooseRow(int n);

    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QLabel* label1_ = nullptr;
    QButtonGroup* rows_ = nullptr;
    std::array<QRadioButton*, 6> radios_{};
    std::array<QLineEdit*, 6> fields_{};
};

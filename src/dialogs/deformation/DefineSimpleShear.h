#pragma once

#include "dialogs/SheetDialog.h"

class QButtonGroup;

// One increment of horizontal simple shear, entered as the angular shear in degrees or as the
// shear strain in two linked fields; the radio button beside a field says which one the user
// enters. Okay applies it as one step.
class DefineSimpleShear : public SheetDialog {
    Q_OBJECT
public:
    // The dialog, created (and filled from the model) when none is open.
    static DefineSimpleShear* instance();
    // The open dialog, or nullptr.
    static DefineSimpleShear* existing();

    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QLabel* Label1() const { return label1_; }
    QRadioButton* RadioButton1() const { return radioButton1_; }
    QRadioButton* RadioButton2() const { return radioButton2_; }
    QLineEdit* TextField1() const { return textField1_; }
    QLineEdit* TextField2() const { return textField2_; }

    void PushButton1_Action();
    void PushButton2_Action();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void TextField1_TextChange();
    void TextField2_TextChange();
    void Event_Open();

protected:
    void cancel() override { PushButton2_Action(); }

private:
    DefineSimpleShear();
    void Layout();
    void CreateControls();
    void _CreateControls0();

    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QLabel* label1_ = nullptr;
    QRadioButton* radioButton1_ = nullptr;
    QRadioButton* radioButton2_ = nullptr;
    QLineEdit* textField1_ = nullptr;
    QLineEdit* textField2_ = nullptr;
};

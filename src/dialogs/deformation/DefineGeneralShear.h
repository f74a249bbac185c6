#pragma once

#include "dialogs/SheetDialog.h"
#include "model/CommandChecks.h"

class QButtonGroup;

// One increment of general shear: a horizontal pure shear (entered as the horizontal or the
// vertical stretch) combined with a horizontal simple shear (entered as the angular shear or the
// shear strain), the shear read as applied after the pure shear ("pure, simple"), before it
// ("simple, pure") or as the shear term of the combined deformation ("effective shear strain").
// The dialog converts into its own values; only Okay writes the step parameters into the model.
// Okay hides the dialog, which keeps its entries for the next step; Cancel discards it.
class DefineGeneralShear : public SheetDialog {
    Q_OBJECT
public:
    // The dialog, created (and filled from the model) when none exists.
    static DefineGeneralShear* instance();
    // The dialog, shown or hidden, or nullptr.
    static DefineGeneralShear* existing();

    // The shear in its three readings, and the stretches last read from the fields.
    double gammaPS = 0;
    double gammaSP = 0;
    double gammaEF = 0;
    double sx = 0;
    double sy = 0;
    // The shear type in force; exactly one is set.
    bool PS = true;
    bool SP = false;
    bool EF = false;

    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QLabel* Label1() const { return label1_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }
    QLineEdit* TextField2() const { return textField2_; }
    QLineEdit* TextField1() const { return textField1_; }
    QRadioButton* RadioButton2() const { return radioButton2_; }
    QRadioButton* RadioButton1() const { return radioButton1_; }
    QGroupBox* GroupBox3() const { return groupBox3_; }
    QRadioButton* RadioButton5() const { return radioButton5_; }
    QRadioButton* RadioButton6() const { return radioButton6_; }
    QRadioButton* RadioButton7() const { return radioButton7_; }
    QGroupBox* GroupBox2() const { return groupBox2_; }
    QLineEdit* TextField3() const { return textField3_; }
    QRadioButton* RadioButton3() const { return radioButton3_; }
    QRadioButton* RadioButton4() const { return radioButton4_; }
    QLineEdit* TextField4() const { return textField4_; }

    void PushButton1_Action();
    void PushButton2_Action();
    void TextField2_TextChange();
    void TextField1_TextChange();
    void RadioButton2_Action();
    void RadioButton1_Action();
    void RadioButton5_Action() { chooseShearType(radioButton5_); }
    void RadioButton6_Action() { chooseShearType(radioButton6_); }
    void RadioButton7_Action() { chooseShearType(radioButton7_); }
    void TextField3_TextChange() { linkStretches(); }
    void RadioButton3_Action();
    void RadioButton4_Action();
    void TextField4_TextChange() { linkStretches(); }
    void Event_Open();
    void Event_Activate();
    // Converts the entries, under the shear type in force, into the three readings and the step's
    // parameters. Does nothing while the horizontal-stretch field is empty.
    void CalcShears();

protected:
    void cancel() override { PushButton2_Action(); }
    void changeEvent(QEvent* event) override;

private:
    DefineGeneralShear();
    void Layout();
    void CreateControls();
    void _CreateControls0();

    void linkStretches();
    void chooseShearType(QRadioButton* button);
    // The flag of the shear type that button stands for.
    bool& typeFlag(const QRadioButton* button);
    Module_Globals::ShearType shearType() const;

    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QLabel* label1_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QLineEdit* textField2_ = nullptr;
    QLineEdit* textField1_ = nullptr;
    QRadioButton* radioButton2_ = nullptr;
    QRadioButton* radioButton1_ = nullptr;
    QGroupBox* groupBox3_ = nullptr;
    QRadioButton* radioButton5_ = nullptr;
    QRadioButton* radioButton6_ = nullptr;
    QRadioButton* radioButton7_ = nullptr;
    QGroupBox* groupBox2_ = nullptr;
    QLineEdit* textField3_ = nullptr;
    QRadioButton* radioButton3_ = nullptr;
    QRadioButton* radioButton4_ = nullptr;
    QLineEdit* textField4_ = nullptr;
};

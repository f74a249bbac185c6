#pragma once

#include "dialogs/SheetDialog.h"

class QButtonGroup;

// Sets up an animation: a run of equal simple-shear or pure-shear increments, how many, and how
// fast; Okay starts the main window's animation timer, whose ticks apply the increments. Okay and
// Cancel only hide the dialog, which keeps its entries; its close box discards it.
class AnimateDialog : public SheetDialog {
    Q_OBJECT
public:
    // The dialog, created (and filled from the model) when none exists.
    static AnimateDialog* instance();
    // The dialog, shown or hidden, or nullptr.
    static AnimateDialog* existing();

    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QLabel* Label5() const { return label5_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }
    QRadioButton* RadioButton2() const { return radioButton2_; }
    QRadioButton* RadioButton1() const { return radioButton1_; }
    QLineEdit* TextField3() const { return textField3_; }
    QLineEdit* TextField1() const { return textField1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QLabel* Label4() const { return label4_; }
    QLineEdit* TextField4() const { return textField4_; }
    QLabel* Label1() const { return label1_; }
    QLineEdit* TextField2() const { return textField2_; }
    QGroupBox* GroupBox2() const { return groupBox2_; }
    QRadioButton* RadioButton3() const { return radioButton3_; }
    QRadioButton* RadioButton4() const { return radioButton4_; }
    QRadioButton* RadioButton5() const { return radioButton5_; }

    void PushButton1_Action();
    void PushButton2_Action();
    void RadioButton2_Action();
    void RadioButton1_Action();
    void Event_Open();

protected:
    void cancel() override { PushButton2_Action(); }

private:
    AnimateDialog();
    void Layout();
    void CreateControls();
    void _CreateControls0();

    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QLabel* label5_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QRadioButton* radioButton2_ = nullptr;
    QRadioButton* radioButton1_ = nullptr;
    QLineEdit* textField3_ = nullptr;
    QLineEdit* textField1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLineEdit* textField4_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* textField2_ = nullptr;
    QGroupBox* groupBox2_ = nullptr;
    QRadioButton* radioButton3_ = nullptr;
    QRadioButton* radioButton4_ = nullptr;
    QRadioButton* radioButton5_ = nullptr;
};

#pragma once

#include "dialogs/SheetDialog.h"

class QCheckBox;

// What the Rotate Objects and Rescale Objects dialogs share: an explanation, one number field
// with its label, a check box that extends the change to the undeformed objects, and an Okay
// that moves every point of the model about the model centre by one map and redraws the plot.
// Neither adds a step nor logs anything. Okay and Cancel both discard the dialog.
class MoveObjectsDialog : public SheetDialog {
    Q_OBJECT
public:
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QLabel* Label1() const { return label1_; }
    QLineEdit* TextField1() const { return textField1_; }
    QLabel* Label2() const { return label2_; }
    QCheckBox* CheckBox1() const { return checkBox1_; }

    void PushButton1_Action();
    void PushButton2_Action() { close(); }
    void Event_Open();

protected:
    struct Texts {
        QString title;
        QString explanation;
        int explanationHeight;
        QString fieldLabel;
        QString checkBox;
        QString initialValue;
    };
    // The number field's top-left corner and the left edge of its label and of the check box,
    // which lie beside and below it.
    MoveObjectsDialog(const Texts& texts, QPoint field, int labelLeft);

    // The message that refuses the number v the field reads as, or an empty text; a refused v
    // shows the message and keeps the dialog open.
    virtual QString refusal(double v, bool alsoUndeformed) const = 0;
    // Moves the model by v.
    virtual void apply(double v, bool alsoUndeformed) = 0;

    void cancel() override { PushButton2_Action(); }

private:
    Texts texts_;
    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* textField1_ = nullptr;
    QLabel* label2_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
};

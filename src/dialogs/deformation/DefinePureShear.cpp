/*
 * Enters one pure-shear increment as any of six linked rows, which Event_Open fills from ex and
 * ey. The chosen row's radio button decides which field is the source. Each field edit runs
 * linkField, which recomputes every other row from that source with linkedValue and shows the
 * results through showLinkedValues. Okay checks the chosen row's value with checkPureShear and
 * closes the dialog when takeCheckedStep accepts the step.
 */
#include "dialogs/deformation/DefinePureShear.h"
#include "dialogs/deformation/LinkedFields.h"
#include "dialogs/deformation/TakeStep.h"
#include "platform/widgets/SingleInstance.h"

#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace Module_Globals;

namespace {

SingleInstance<DefinePureShear> single;

} // namespace

DefinePureShear* DefinePureShear::instance() {
    return single.instance([] { return new DefinePureShear(); }, &DefinePureShear::Event_Open);
}

DefinePureShear* DefinePureShear::existing() { return single.existing(); }

DefinePureShear::DefinePureShear()
    : SheetDialog(QStringLiteral("Define Pure Shear"), QSize(335, 323), Frame::Fixed) {
    Layout();
    CreateControls();
}

void DefinePureShear::Layout() { setObjectName(QStringLiteral("DefinePureShear")); }

void DefinePureShear::CreateControls() { _CreateControls0(); }

void DefinePureShear::_CreateControls0() {
    constexpr int L = AnchoredPanel::Left, T = AnchoredPanel::Top, R = AnchoredPanel::Right,
                  B = AnchoredPanel::Bottom;
    pushButton1_ =
        addButton("PushButton1", QStringLiteral("Okay"), QRect(235, 283, 80, 20), R | B, true);
    pushButton2_ =
        addButton("PushButton2", QStringLiteral("Cancel"), QRect(20, 283, 80, 20), L | B, false);
    label1_ = addLabel("Label1",
                       QStringLiteral("Define the pure shear deformation to apply to the objects."),
                       QRect(20, 24, 295, 38), L | T | R);

    // radios_[i] and fields_[i] hold row i + 1, since chosenRow, chooseRow and linkField count
    // rows from 1. The first row starts chosen.
    rows_ = new QButtonGroup(this);
    struct Row {
        const char* radioName;
        const char* caption;
        int radioTop;
        const char* fieldName;
        int fieldTop;
    };
    const Row rows[6] = {
        {"RadioButton1", "Horizontal extension", 75, "TextField1", 74},
        {"RadioButton2", "Vertical extension:", 107, "TextField2", 105},
        {"RadioButton3", "Horzontal stretch:", 141, "TextField3", 139},
        {"RadioButton4", "Vertical stretch:", 172, "TextField4", 171},
        {"RadioButton5", "Hz. quadratic elong:", 206, "TextField5", 204},
        {"RadioButton6", "Vt. quadratic elong:", 239, "TextField6", 238},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        radios_[i] = addRadio(rows[i].radioName, QString::fromLatin1(rows[i].caption),
                              QRect(43, rows[i].radioTop, 157, 20), rows_);
        fields_[i] = addField(rows[i].fieldName, QRect(212, rows[i].fieldTop, 80, 22));
    }
    radios_[0]->setChecked(true);

    wire(pushButton1_, &QPushButton::clicked, &DefinePureShear::PushButton1_Action);
    wire(pushButton2_, &QPushButton::clicked, &DefinePureShear::PushButton2_Action);
    using D = DefinePureShear;
    const std::array<void (D::*)(), 6> choose = {&D::RadioButton1_Action, &D::RadioButton2_Action,
                                                 &D::RadioButton3_Action, &D::RadioButton4_Action,
                                                 &D::RadioButton5_Action, &D::RadioButton6_Action};
    const std::array<void (D::*)(), 6> link = {
        &D::TextField1_TextChange, &D::TextField2_TextChange, &D::TextField3_TextChange,
        &D::TextField4_TextChange, &D::TextField5_TextChange, &D::TextField6_TextChange};
    // Handlers are wired by index, so the handler pair at i serves row i + 1.
    for (std::size_t i = 0; i < 6; ++i) {
        wire(radios_[i], &QRadioButton::clicked, choose[i]);
        wire(fields_[i], &QLineEdit::textChanged, link[i]);
    }
}

// Each direction fills its three rows from one model value: ex gives ex, 1 + ex and (1 + ex)², so
// 0.5 gives 0.5, 1.5 and 2.25.
void DefinePureShear::Event_Open() {
    setFieldText(TextField1(), numberToText(ex));
    setFieldText(TextField2(), numberToText(ey));
    setFieldText(TextField3(), numberToText(1 + ex));
    setFieldText(TextField4(), numberToText(1 + ey));
    setFieldText(TextField5(), numberToText(std::pow(1 + ex, 2)));
    setFieldText(TextField6(), numberToText(std::pow(1 + ey, 2)));
    focusAll(TextField1());
}

double DefinePureShear::linkedValue(int row, double v, int column) {
    const double own = ownStretch(row, v);
    // A column of the other direction takes the reciprocal of the source stretch.
    const double s = isHorizontalRow(row) == isHorizontalRow(column) ? own : 1 / own;
    // Form 0 gives s − 1, form 1 gives s itself, and any other form gives s². For s = 0.5, reached
    // from a stretch of 2 in the other direction, these are −0.5, 0.5 and 0.25.
    switch (rowForm(column)) {
    case 0:
        return s - 1;
    case 1:
        return s;
    default:
        return std::pow(s, 2);
    }
}

int DefinePureShear::chosenRow() const {
    for (int row = 1; row <= 6; ++row)
        if (radios_[static_cast<std::size_t>(row - 1)]->isChecked())
            return row;
    // With no button checked, row 1 counts as chosen.
    return 1;
}

void DefinePureShear::linkField(int n) {
    // The source is always the chosen row's field, whichever row n was edited, and the chosen row
    // itself is left out of the values.
    const int chosen = chosenRow();
    const double v = fieldNumber(field(chosen)->text());
    std::vector<LinkedValue> rows;
    for (int column = 1; column <= 6; ++column)
        if (column != chosen)
            rows.push_back({field(column), linkedValue(chosen, v, column)});
    // A value that leaves some row without a finite number shows in no row, and Okay says what
    // is wrong with it.
    showLinkedValues(rows, n == chosen ? nullptr : field(n));
}

void DefinePureShear::chooseRow(int n) {
    // n counts from 1, so the row's button is radios_[n - 1].
    focusIfChosen(radios_[static_cast<std::size_t>(n - 1)], field(n));
}

void DefinePureShear::PushButton1_Action() {
    const int row = chosenRow();
    const StepCheck step = checkPureShear(row, fieldNumber(field(row)->text()));
    if (takeCheckedStep(step, StepKind::Pure))
        DefinePureShear::instance()->close();
}

void DefinePureShear::PushButton2_Action() { DefinePureShear::instance()->close(); }

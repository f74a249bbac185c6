/*
 * Rescale Objects dialog: a percent field with a "%" label after it. rescaleRefusal checks the
 * value and rescaleModel applies it. With the box ticked, the main window's step table is
 * refreshed as well.
 */
#include "dialogs/objects/RescaleDialog.h"
#include "platform/widgets/SingleInstance.h"

#include "mainwindow/Window1.h"
#include "model/MoveObjects.h"

#include <QLabel>

using namespace Module_Globals;

namespace {

SingleInstance<RescaleDialog> single;

} // namespace

RescaleDialog* RescaleDialog::instance() {
    return single.instance([] { return new RescaleDialog(); }, &RescaleDialog::Event_Open);
}

RescaleDialog* RescaleDialog::existing() { return single.existing(); }

// The field opens at 100, the percent that neither enlarges nor shrinks. It sits at (168, 89), and
// its label and check box start at x 62.
RescaleDialog::RescaleDialog()
    : MoveObjectsDialog(
          {QStringLiteral("Rescale Objects"),
           QStringLiteral("Enter the percent you wish to rescale the model by. A percent > 100 "
                          "will enlarge the model; one < 100 will shrink the model."),
           53, QStringLiteral("Scale factor ="), QStringLiteral("also rescale initial objects"),
           QStringLiteral("100")},
          QPoint(168, 89), 62) {
    setObjectName(QStringLiteral("RescaleDialog"));
    // The percent sign follows the field, which spans x 168 to 248.
    label3_ = addLabel("Label3", QStringLiteral("%"), QRect(260, 90, 19, 20));
}

QString RescaleDialog::refusal(double v, bool alsoUndeformed) const {
    return rescaleRefusal(v, alsoUndeformed);
}

void RescaleDialog::apply(double v, bool alsoUndeformed) {
    rescaleModel(v, alsoUndeformed);
    // The step table shows the lengths of every step, so its earlier rows change too.
    if (alsoUndeformed)
        Window1::instance()->PopupMenu1_Change();
}

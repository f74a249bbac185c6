#include "dialogs/objects/RescaleDialog.h"
#include "platform/widgets/SingleInstance.h"

#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"

#include <QLabel>

using namespace Module_Globals;

namespace {

SingleInstance<RescaleDialog> single;

} // namespace

RescaleDialog* RescaleDialog::instance() {
    return single.instance([] { return new RescaleDialog(); }, &RescaleDialog::Event_Open);
}

RescaleDialog* RescaleDialog::existing() { return single.existing(); }

RescaleDialog::RescaleDialog()
    : MoveObjectsDialog(
          {QStringLiteral("Rescale Objects"),
           QStringLiteral("Enter the percent you wish to rescale the model by. A percent > 100 "
                          "will enlarge the model; one < 100 will shrink the model."),
           53, QStringLiteral("Scale factor ="), QStringLiteral("also rescale initial objects"),
           QStringLiteral("100"), QStringLiteral("Rescale Objects")},
          QPoint(168, 89), 62) {
    setObjectName(QStringLiteral("RescaleDialog"));
    label3_ = addLabel("Label3", QStringLiteral("%"), QRect(260, 90, 19, 20));
}

std::optional<PointMap> RescaleDialog::mapFor(double v) {
    const double f = v / 100;
    // Nothing at or below zero: the model would collapse onto its centre or turn inside out.
    if (!(f > 0))
        return std::nullopt;
    const Vertex c = BoxCoords(0);
    return PointMap([=](const Vertex& p) {
        return Vertex{c.x + (p.x - c.x) * f, c.y + (p.y - c.y) * f};
    });
}

void RescaleDialog::alsoApply(double v, bool alsoUndeformed) {
    const double f = v / 100;
    circRad = f * circRad;
    if (!alsoUndeformed)
        return;
    // The undeformed objects are rescaled too, so the lengths extensions are measured from must
    // follow them.
    for (std::int64_t i = 1; i <= nlines; ++i) {
        firstLength(i) *= f;
        prevLength(i) *= f;
    }
    for (int k = 1; k <= 3; ++k) {
        firstTriLength(k) *= f;
        prevTriLength(k) *= f;
    }
    for (long long m = 1; m <= allLines.ubound(1); ++m)
        for (long long s = 0; s <= allLines.ubound(2); ++s)
            allLines(m, s).length *= f;
    // The step table shows the lengths of every step, so its earlier rows change too.
    Window1::instance()->PopupMenu1_Change();
}

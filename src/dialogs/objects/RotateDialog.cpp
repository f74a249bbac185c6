#include "dialogs/objects/RotateDialog.h"
#include "platform/widgets/SingleInstance.h"

#include "model/Module_Globals.h"

#include <cmath>

using namespace Module_Globals;

namespace {

SingleInstance<RotateDialog> single;

// Not quite pi / 2: the rotations of stored models were made with this constant.
constexpr double kQuarterTurn = 1.570796326794412;

} // namespace

RotateDialog* RotateDialog::instance() {
    return single.instance([] { return new RotateDialog(); }, &RotateDialog::Event_Open);
}

RotateDialog* RotateDialog::existing() { return single.existing(); }

RotateDialog::RotateDialog()
    : MoveObjectsDialog(
          {QStringLiteral("Rotate Objects"),
           QStringLiteral("Define the vertical axis rotation of all the objects in the model. "
                          "The rotation is about the center point of the model. Clockwise "
                          "positive looking at the screen."),
           70, QStringLiteral("Rotation angle ="), QStringLiteral("also rotate initial objects"),
           QStringLiteral("0"), QStringLiteral("Rotate Objects")},
          QPoint(189, 99), 63) {
    setObjectName(QStringLiteral("RotateDialog"));
}

std::optional<PointMap> RotateDialog::mapFor(double v) {
    const double t = -v / kDegreesPerRadian;
    const double r11 = std::cos(t);
    const double r12 = std::cos(kQuarterTurn - t);
    const double r21 = std::cos(t + kQuarterTurn);
    const double r22 = r11;
    const Vertex c = BoxCoords(0);
    return PointMap([=](const Vertex& p) {
        const double dx = p.x - c.x;
        const double dy = p.y - c.y;
        return Vertex{c.x + r11 * dx + r12 * dy, c.y + r21 * dx + r22 * dy};
    });
}

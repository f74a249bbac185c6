// The Mohr canvas: painting the diagram and reading diagram values off it with the mouse.
#include "app/Resources.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "model/Segments.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/CanvasWidget.h"

#include <QLineEdit>
#include <cmath>

using namespace Module_Globals;

namespace {

bool within4(const Vertex& p, const Vertex& q) { return distance(p, q) < 4; }

} // namespace

CanvasFrame Window1::MohrCanvas_Paint() {
    CanvasFrame frame;
    if (!anyObject())
        return frame;
    frame.scene = GetMyMohrCircle();
    if (draggingMohrLine) // one pixel up and left of the press point and the pointer
        frame.line = QLineF(static_cast<double>(initX - 1), static_cast<double>(initY - 1),
                            static_cast<double>(Xnow - 1), static_cast<double>(Ynow - 1));
    return frame;
}

bool Window1::MohrCanvas_MouseDown(std::int64_t X, std::int64_t Y) {
    return Canvas1_MouseDown(X, Y);
}

void Window1::MohrCanvas_MouseDrag(std::int64_t X, std::int64_t Y) {
    const double x = static_cast<double>(X);
    const double y = static_cast<double>(Y);
    const Vertex press{static_cast<double>(initX), static_cast<double>(initY)};
    const Vertex pointer{x, y};
    const bool pressAtCentre = within4(press, {MohrCenter(1), MohrCenter(2)});

    draggingMohrLine = true;
    Xnow = X;
    Ynow = Y;
    MohrCanvas_MouseMove(X, Y);

    const double length = distance(press, pointer) / scaleFactor;
    // The drag's own direction, also with the pointer at the origin, where there is no better one;
    // a drag from the circle's centre reads 2θ instead.
    double angle = segmentAngle(press, pointer);
    if (X != initX && pressAtCentre) {
        // The angle of the pointer seen from the circle's centre: 2θ of the line that would lie
        // there, positive above the λ' axis.
        if (x == MohrCenter(1) && y == MohrCenter(2)) {
            angle = 0;
        } else {
            angle = std::atan((y - MohrCenter(2)) / (x - MohrCenter(1))) * kDegreesPerRadian;
            if (y < yOffset && angle < 0)
                angle += 180;
            else if (y >= yOffset && angle > 0)
                angle -= 180;
        }
    }
    TextField5()->setText(QStringLiteral("Length = ") + formatNumber(length, "####.0") +
                          QStringLiteral(";     Angle = ") + formatNumber(angle, "-####.0"));
    MohrCanvas()->invalidate();
}

void Window1::MohrCanvas_MouseUp(std::int64_t, std::int64_t) {
    // A placement is made on the plot canvas; releasing here leaves it pending.
    draggingMohrLine = false;
    MohrCanvas()->invalidate();
}

void Window1::MohrCanvas_MouseMove(std::int64_t X, std::int64_t Y) {
    const double lambda = (static_cast<double>(X) - xOffset) / scaleFactor;
    const double gamma = (yOffset - static_cast<double>(Y)) / scaleFactor;
    TextField4()->setText(QStringLiteral("λ' = 1/λ = ") + formatNumber(lambda, "-#0.000") +
                          QStringLiteral(";    γ/λ = ") + formatNumber(gamma, "-#0.000"));
}

void Window1::MohrCanvas_MouseEnter() { MohrCanvas()->setCursor(TargetCursor()); }

// The plot canvas: painting the plot, placing the objects by dragging a square, measuring by
// dragging, and the mouse read-outs.
#include "app/Resources.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "model/Segments.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/CanvasWidget.h"

#include <QLineEdit>
#include <cmath>
#include <cstdlib>

using namespace Module_Globals;

namespace {

QString positionText(std::int64_t X, std::int64_t Y) {
    return QStringLiteral("X = ") + numberToText(static_cast<double>(X)) +
           QStringLiteral(";  Y = ") + numberToText(static_cast<double>(Y));
}

// The far corner of the placement square pressed at (x0, y0) and dragged to (X, Y): the side is
// the larger of the two moves and the square lies towards the mouse. A move along one axis has
// no direction on the other, so the square goes to that axis's positive side.
void farCorner(std::int64_t x0, std::int64_t y0, std::int64_t X, std::int64_t Y, double& fx,
               double& fy) {
    const std::int64_t dx = X - x0;
    const std::int64_t dy = Y - y0;
    const std::int64_t side = std::max(std::abs(dx), std::abs(dy));
    if (std::abs(dx) > std::abs(dy)) {
        fx = static_cast<double>(X);
        fy = static_cast<double>(dy < 0 ? y0 - side : y0 + side);
    } else {
        fx = static_cast<double>(dx < 0 ? x0 - side : x0 + side);
        fy = static_cast<double>(Y);
    }
}

} // namespace

CanvasFrame Window1::Canvas1_Paint() {
    CanvasFrame frame;
    // The undeformed objects stay put while the model deforms: kept, they are drawn only when
    // they change.
    plot::PlotLayers layers = plotLayers();
    frame.kept = std::move(layers.undeformed);
    frame.scene = std::move(layers.deformed);
    if (draggingLine && !draggingObjects)
        frame.line = QLineF(static_cast<double>(initX), static_cast<double>(initY),
                            static_cast<double>(Xnow), static_cast<double>(Ynow));
    return frame;
}

bool Window1::Canvas1_MouseDown(std::int64_t X, std::int64_t Y) {
    initX = X;
    initY = Y;
    placementSized = false;
    return true;
}

void Window1::Canvas1_MouseDrag(std::int64_t X, std::int64_t Y) {
    draggingLine = true;
    Xnow = X;
    Ynow = Y;
    Canvas1()->invalidate();
    TextField2()->update();
    TextField1()->setText(positionText(X, Y));

    if (draggingObjects) {
        double fx = 0, fy = 0;
        farCorner(initX, initY, X, Y, fx, fy);
        const double x0 = static_cast<double>(initX);
        const double y0 = static_cast<double>(initY);
        const double left = std::min(x0, fx), right = std::max(x0, fx);
        const double top = std::min(y0, fy), bottom = std::max(y0, fy);
        BoxCoords(1) = {left, top};
        BoxCoords(2) = {right, top};
        BoxCoords(3) = {right, bottom};
        BoxCoords(4) = {left, bottom};
        BoxCoords(0) = {(BoxCoords(1).x + BoxCoords(2).x) / 2,
                        (BoxCoords(1).y + BoxCoords(3).y) / 2};
        CircCenter = BoxCoords(0);
        circRad = std::abs(BoxCoords(1).x - BoxCoords(2).x) / 2;
        // Every marker is regenerated whatever was chosen; the check marks decide what shows.
        LoadCircle();
        LoadTri();
        if (nlines >= 1)
            LoadLines();
        placementSized = circRad > 0;
        TextField2()->setText(QStringLiteral("Size = ") + formatNumber(2 * circRad, "####.0"));
    } else {
        const Vertex from{static_cast<double>(initX), static_cast<double>(initY)};
        const Vertex to{static_cast<double>(X), static_cast<double>(Y)};
        TextField2()->setText(
            QStringLiteral("Length = ") + formatNumber(distance(from, to), "####.0") +
            QStringLiteral(";     Angle = ") + formatNumber(segmentAngle(from, to), "-####.0"));
    }
}

void Window1::Canvas1_MouseUp(std::int64_t, std::int64_t) {
    // A click, or a drag that left the square without size, keeps the placement pending: ending
    // it there would start a run of objects that were never put anywhere.
    if (draggingObjects && placementSized) {
        Window_WaitingForDrag::instance()->close();
        draggingObjects = false;
        for (int k = 0; k <= 4; ++k)
            InitBoxCoords(k) = BoxCoords(k);
        RecordStep(QStringLiteral("Start of Run"));
        AddtoAllLines();
    }
    placementSized = false;
    draggingLine = false;
    Canvas1()->invalidate();
}

void Window1::Canvas1_MouseMove(std::int64_t X, std::int64_t Y) {
    TextField1()->setText(positionText(X, Y));
}

void Window1::Canvas1_MouseEnter() { Canvas1()->setCursor(TargetCursor()); }

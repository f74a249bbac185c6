// The plot canvas: painting the plot, placing the objects by dragging a square, measuring by
// dragging, and the mouse read-outs.
#include "app/Resources.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "model/Placement.h"
#include "model/Segments.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/CanvasWidget.h"

#include <QLineEdit>

using namespace Module_Globals;

namespace {

QString positionText(std::int64_t X, std::int64_t Y) {
    return QStringLiteral("X = ") + numberToText(static_cast<double>(X)) +
           QStringLiteral(";  Y = ") + numberToText(static_cast<double>(Y));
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
    placementSound = false;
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
        placementSound = layOutPlacement(initX, initY, X, Y);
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
    // A click, or a drag whose square has no size or objects too small to measure, keeps the
    // placement pending: ending it there would start a run that could not be measured, saved and
    // opened again.
    if (draggingObjects && placementSound) {
        Window_WaitingForDrag::instance()->close();
        endPlacement();
    }
    placementSound = false;
    draggingLine = false;
    Canvas1()->invalidate();
}

void Window1::Canvas1_MouseMove(std::int64_t X, std::int64_t Y) {
    TextField1()->setText(positionText(X, Y));
}

void Window1::Canvas1_MouseEnter() { Canvas1()->setCursor(TargetCursor()); }

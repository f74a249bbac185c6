// The window's plot builders: its own menu's marks and canvases handed to the free builders.
#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"

#include <QAction>

// The Plot menu's marks are read afresh on each call, so every builder sees them as they stand
// now.
plot::PlotMarks Window1::plotMarks() const {
    return {.circle = PlotCircle()->isChecked(),
            .box = PlotBox()->isChecked(),
            .triangle = PlotTriangle()->isChecked(),
            .lines = PlotLines()->isChecked(),
            .fossil = PlotFossil()->isChecked(),
            .principalAxes = PlotPrincipalAxes()->isChecked(),
            .lnfe = PlotLNFE()->isChecked(),
            .particlePaths = PlotParticlePaths()->isChecked(),
            .showOriginalObjects = PlotShowOriginalObjects()->isChecked(),
            .hideDeformedObjects = PlotHideDeformedObjects()->isChecked()};
}

std::shared_ptr<scene::Group> Window1::GetMyPlot() { return plot::plotScene(plotMarks()); }
// Built from the same marks as GetMyPlot, but split into undeformed and deformed layers.
plot::PlotLayers Window1::plotLayers() { return plot::plotLayers(plotMarks()); }

void Window1::GetMinMax(double& xMin, double& yMin, double& xMax, double& yMax) {
    // The extent depends on the plot canvas's current size.
    plot::plotExtent(Canvas1()->size(), xMin, yMin, xMax, yMax);
}

std::shared_ptr<scene::Group> Window1::GetMyMohrCircle() {
    // The Mohr diagram is laid out first, which also stores the geometry the mouse handlers use.
    return plot::mohrCircle(plotMarks(), layOutMohrDiagram(), MohrCanvas()->height());
}

// xOffset, yOffset, scaleFactor and MohrCenter are stored here for MohrCanvas_MouseMove and
// MohrCanvas_MouseDrag, which turn pixels into λ′ and γ/λ values with them. They are only current
// after a paint.
MohrGeometry Window1::layOutMohrDiagram() {
    const MohrGeometry g = mohrGeometryOfModel(MohrCanvas()->width(), MohrCanvas()->height());
    xOffset = g.xOffset;
    yOffset = g.yOffset;
    scaleFactor = g.scaleFactor;
    MohrCenter(1) = g.centerX;
    MohrCenter(2) = g.centerY;
    return g;
}

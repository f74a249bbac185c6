// The whole plot scene, layer by layer, and the plot's extent for printing.
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/CanvasWidget.h"

#include <QAction>

using namespace Module_Globals;

std::shared_ptr<scene::Group> Window1::GetMyPlot() {
    PlotLayers layers = plotLayers();
    std::vector<scene::ShapePtr>& items = layers.deformed->items;
    if (layers.undeformed)
        items.insert(items.begin(), std::move(layers.undeformed));
    return std::move(layers.deformed);
}

Window1::PlotLayers Window1::plotLayers() {
    PlotLayers layers;
    if (PlotShowOriginalObjects()->isChecked() && nstep >= 1)
        layers.undeformed = GetInitObjectsGroup();
    auto plot = std::make_shared<scene::Group>();
    layers.deformed = plot;
    plot->items.reserve(8);
    if (PlotHideDeformedObjects()->isChecked())
        return layers;
    if (PlotBox()->isChecked())
        plot->append(GetBoxShape());
    if (PlotCircle()->isChecked())
        plot->append(GetCircleShape());
    if (PlotTriangle()->isChecked())
        plot->append(GetTriShape());
    if (FossilEntered && PlotFossil()->isChecked())
        plot->append(GetFossilGroup());
    if (PlotLines()->isChecked() && lines && nlines >= 1)
        plot->append(GetLinesGroup());
    if ((PlotPrincipalAxes()->isChecked() || PlotLNFE()->isChecked()) && nstep >= 1)
        plot->append(GetStrainAxesGroup());
    if (PlotParticlePaths()->isChecked() && nlines >= 1 && nstep >= 1)
        plot->append(GetParticlePathsGroup());
    return layers;
}

void Window1::GetMinMax(double& xMin, double& yMin, double& xMax, double& yMax) {
    xMin = Canvas1()->width();
    yMin = Canvas1()->height();
    xMax = 0;
    yMax = 0;
    for (int i = 1; i <= 72; ++i) {
        const Vertex& p = circCoords(i);
        if (p.x < xMin)
            xMin = p.x;
        if (p.y < yMin)
            yMin = p.y;
        if (p.x > xMax)
            xMax = p.x;
        if (p.y > yMax)
            yMax = p.y;
    }
    // The maxima reach at least the undeformed circle's far sides; the minima are not lowered.
    if (xMax < CircCenter.x + circRad)
        xMax = CircCenter.x + circRad;
    if (yMax < CircCenter.y + circRad)
        yMax = CircCenter.y + circRad;
}

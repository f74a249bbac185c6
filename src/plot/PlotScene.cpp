// The whole plot scene, layer by layer, and the plot's extent for printing.
#include "model/Module_Globals.h"
#include "plot/PlotBuilders.h"

using namespace Module_Globals;

namespace plot {

// Fossils count only when a fossil has been entered; unlike the deformed set, lines here need only
// the mark, not any marker lines.
Objects undeformedObjects(const PlotMarks& marks) {
    return {.box = marks.box,
            .circle = marks.circle,
            .triangle = marks.triangle,
            .fossils = FossilEntered && marks.fossil,
            .lines = marks.lines};
}

PlotContent plotContent(const PlotMarks& marks) {
    PlotContent content;
    // The undeformed layer appears only once at least one step has been taken.
    if (marks.showOriginalObjects && nstep >= 1)
        content.undeformed = undeformedObjects(marks);
    // Hiding the deformed objects also drops the strain axes and particle paths, leaving at most
    // the undeformed layer.
    if (marks.hideDeformedObjects)
        return content;
    content.deformed = {.box = marks.box,
                        .circle = marks.circle,
                        .triangle = marks.triangle,
                        .fossils = FossilEntered && marks.fossil,
                        .lines = marks.lines && lines && nlines >= 1};
    content.strainAxes = (marks.principalAxes || marks.lnfe) && nstep >= 1;
    content.particlePaths = marks.particlePaths && nlines >= 1 && nstep >= 1;
    return content;
}

PlotLayers plotLayers(const PlotMarks& marks) {
    const PlotContent content = plotContent(marks);
    PlotLayers layers;
    if (content.undeformed)
        layers.undeformed = initObjectsGroup(*content.undeformed);
    auto plot = std::make_shared<scene::Group>();
    layers.deformed = plot;
    // Room for the seven possible appends below plus the undeformed group that plotScene inserts
    // at the front.
    plot->items.reserve(8);
    const Objects& objects = content.deformed;
    if (objects.box)
        plot->append(boxShape());
    if (objects.circle)
        plot->append(circleShape());
    if (objects.triangle)
        plot->append(triShape());
    if (objects.fossils)
        plot->append(fossilGroup());
    if (objects.lines)
        plot->append(linesGroup());
    if (content.strainAxes)
        plot->append(strainAxesGroup(marks));
    if (content.particlePaths)
        plot->append(particlePathsGroup());
    return layers;
}

std::shared_ptr<scene::Group> plotScene(const PlotMarks& marks) {
    PlotLayers layers = plotLayers(marks);
    std::vector<scene::ShapePtr>& items = layers.deformed->items;
    if (layers.undeformed)
        items.insert(items.begin(), std::move(layers.undeformed));
    return std::move(layers.deformed);
}

void plotExtent(QSize canvas, double& xMin, double& yMin, double& xMax, double& yMax) {
    // Minima start at the canvas size and maxima at 0, so a 600-pixel-wide canvas whose 72 circle
    // points all lie beyond x = 600 keeps xMin at 600.
    xMin = canvas.width();
    yMin = canvas.height();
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
    // With the centre at y = 250 and circRad 100, yMax becomes at least 350.
    if (yMax < CircCenter.y + circRad)
        yMax = CircCenter.y + circRad;
}

} // namespace plot

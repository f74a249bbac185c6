#pragma once

#include "platform/scene/Scene.h"
#include "plot/MohrGeometry.h"
#include "plot/PlotMarks.h"

#include <QSize>
#include <cstdint>
#include <memory>

// The builders of the plot and Mohr's circle scenes: made afresh from the model and the marks for
// every paint, print, copy and export, and dropped afterwards. They read the model and nothing
// of any window.
namespace plot {

// The plot in two layers: the undeformed objects when the plot shows them (none otherwise), and
// the rest, drawn over them.
struct PlotLayers {
    std::shared_ptr<scene::Group> undeformed;
    std::shared_ptr<scene::Group> deformed;
};
PlotLayers plotLayers(const PlotMarks& marks);
// The two layers in one scene.
std::shared_ptr<scene::Group> plotScene(const PlotMarks& marks);

// The layers' parts.
std::shared_ptr<scene::Figure> boxShape();
std::shared_ptr<scene::Figure> circleShape();
std::shared_ptr<scene::Group> triShape();
std::shared_ptr<scene::Group> fossilGroup();
std::shared_ptr<scene::Figure> fossilShape(std::int64_t f);
std::shared_ptr<scene::Group> linesGroup();
std::shared_ptr<scene::Group> strainAxesGroup(const PlotMarks& marks);
std::shared_ptr<scene::Group> particlePathsGroup();
std::shared_ptr<scene::Group> initObjectsGroup(const Objects& objects);

// The plot's extent for printing on a canvas of the given size: the deformed circle marker's,
// reaching at least the undeformed circle's far sides.
void plotExtent(QSize canvas, double& xMin, double& yMin, double& xMax, double& yMax);

// The Mohr's circle diagram laid out as `g` on a canvas `height` pixels high.
std::shared_ptr<scene::Group> mohrCircle(const PlotMarks& marks, const MohrGeometry& g, int height);

} // namespace plot

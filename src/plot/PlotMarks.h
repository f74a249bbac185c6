#pragma once

#include <optional>

// Which layers the plot shows. The builders and the SVG export take the marks as a value, so that
// a plot can be built without the menu or any window; the main window reads its menu into it.
namespace plot {

// The Plot menu's check marks.
struct PlotMarks {
    bool circle = false;
    bool box = false;
    bool triangle = false;
    bool lines = false;
    bool fossil = false;
    bool principalAxes = false;
    bool lnfe = false;
    bool particlePaths = false;
    bool showOriginalObjects = false;
    bool hideDeformedObjects = false;
};

// The marker objects one layer of the plot draws.
struct Objects {
    bool box = false;
    bool circle = false;
    bool triangle = false;
    bool fossils = false;
    bool lines = false;
};

// What the plot draws now: the marks, as far as the model has something to draw for them. The
// plot scene and the SVG export both draw exactly this, so the two always show the same layers.
struct PlotContent {
    std::optional<Objects> undeformed; // beneath everything: box, circle, fossils, lines, triangle
    Objects deformed;                  // box, circle, triangle, fossils, lines
    bool strainAxes = false;           // principal axes, LNFE or both, as the marks say
    bool particlePaths = false;
};
PlotContent plotContent(const PlotMarks& marks);

// The undeformed objects the marks show, whether or not the plot shows the undeformed layer.
Objects undeformedObjects(const PlotMarks& marks);

} // namespace plot

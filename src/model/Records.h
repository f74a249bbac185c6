#pragma once

#include "platform/core/Color.h"

#include <cstdint>

// One point of the model, in plot-canvas pixels (x to the right, y downwards).
struct Vertex {
    double x = 0;
    double y = 0;
};

// How one kind of plotted element is drawn. Opacities are percentages 0 to 100.
struct Style {
    float lineWeight = 0;
    Color fillColor = 0;
    double fillOpacity = 0;
    Color lineColor = 0;
    double lineOpacity = 0;
    std::int64_t lineDash = 0; // 0 solid, 1 dashed
};

// One measurement of a triangle bisector or a marker line at one step.
struct LineData {
    double length = 0;    // pixels
    double angle = 0;     // degrees, counter-clockwise from the horizontal
    double incrExt = 0;   // extension since the previous step (fraction)
    double finiteExt = 0; // extension since step 0 (fraction)
};

#pragma once

#include "model/Records.h"
#include "platform/core/Color.h"

#include <cstdint>

// Where and in which colour the plot draws what it draws from the model. The canvas's scene and
// the SVG export each draw in their own way but take every colour by strain, every line-number
// position and every axis through the circle's centre from here, so the two always agree.
namespace plot {

// The colour of an element of own colour `own` whose length is L now, L0 at step 0 and Lp before
// the last increment: longer than at step 0, lengthened in the last increment, or shorter than
// at step 0; its own colour before the first step or when colouring by strain is off.
Color strainColor(Color own, double L, double L0, double Lp);

// The same for marker line i (which also colours its particle paths) and for bisector k (1..3).
Color lineStrainColor(std::int64_t i);
Color bisectorStrainColor(int k);

// The colours an undeformed object of the given style is drawn in: its own, or the two greys
// when the undeformed objects are shown grey.
Color undeformedLineColor(const Style& style);
Color undeformedFillColor(const Style& style);

// Where marker line i's number stands: 15 pixels from end 1, beyond it when end 1 is the
// right-hand end, mirrored in the horizontal through end 1 when it is the left-hand end.
Vertex lineLabelPoint(std::int64_t i);

// A segment of half-length h through the circle's centre at `degrees` counter-clockwise; its
// ends are not finite when the direction or the length is not.
struct Axis {
    Vertex from;
    Vertex to;
};
Axis axisThroughCentre(double h, double degrees);

} // namespace plot

#pragma once

#include "model/Records.h"
#include "platform/Scene.h"

// The two rules every layer of the plot shares: how a Style becomes the look of a shape, and how
// lines, bisectors and particle paths are coloured by their change of length.
namespace plot {

// All five properties: outline and fill of a closed marker figure.
void applyStyle(scene::Shape& shape, const Style& style);

// The outline only, for open segments.
void applyLineStyle(scene::Shape& shape, const Style& style);

// The colour of an element of own colour `own` whose length is L now, L0 at step 0 and Lp before
// the last increment: longer than at step 0, lengthened in the last increment, or shorter than
// at step 0; its own colour before the first step or when colouring by strain is off.
Color strainColor(Color own, double L, double L0, double Lp);

// Distance between two points.
double length(const Vertex& p, const Vertex& q);

} // namespace plot

#pragma once

#include "platform/core/Array.h"

// The two documents of the SVG export, each written through the element writers onto the open
// stream svg_Module::t, header first; SaveSVG adds the closing tag.
namespace svg_Module {

// The plot on a width x height canvas: the undeformed layer, then the deformed one.
// `points` is the export's point buffer, shared by every outline.
void writePlotDocument(Array1<double>& points, int width, int height);

// The Mohr's circle diagram on a width x height canvas. Leaves the circle's centre in
// Window1::MohrCenter.
void writeMohrDocument(int width, int height);

} // namespace svg_Module

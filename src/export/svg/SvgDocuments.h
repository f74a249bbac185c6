#pragma once

#include "platform/core/Array.h"
#include "plot/MohrGeometry.h"
#include "plot/PlotMarks.h"

// The two documents of the SVG export, each written through the element writers onto the open
// stream svg_Module::t, header first; SaveSVG adds the closing tag.
namespace svg_Module {

// The plot on a width x height canvas: the layers the marks show, as the plot scene shows them.
// `points` is the export's point buffer, shared by every outline.
void writePlotDocument(Array1<double>& points, const plot::PlotMarks& marks, int width, int height);

// The Mohr's circle diagram on a width x height canvas, laid out afresh; returns the layout.
MohrGeometry writeMohrDocument(const plot::PlotMarks& marks, int width, int height);

} // namespace svg_Module

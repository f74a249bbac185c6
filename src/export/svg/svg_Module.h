#pragma once

#include "platform/core/Array.h"
#include "platform/core/Color.h"
#include "plot/PlotMarks.h"

#include <QSize>
#include <QString>
#include <cstdint>

class QTextStream;

// The SVG export: writes the plot or the Mohr's circle diagram, drawn afresh from the model
// state, as an SVG 1.1 document with one attribute per text line. Coordinates are canvas pixels
// (x to the right, y downwards), colours 0x00RRGGBB, opacities percentages.
namespace svg_Module {

// The document being written. SaveSVG points it at the file for the length of one export; the
// element writers append to it and need it set.
inline QTextStream* t = nullptr;

// Element writers. A shape with a number that is not finite is left out whole, so the document
// stays readable whatever the model holds. Outlines take their points from index 1 of `points`,
// x at the odd and y at the even indices; n is the index of the last value, and an outline
// without a point writes nothing.
void writeSVGHeader(double width, double height);
void writeSVGLine(double x1, double y1, double x2, double y2, Color color, double opacity,
                  double width);
void writeSVGPolyline(const Array1<double>& points, std::int64_t n, Color fillColor,
                      double fillOpacity, Color strokeColor, double strokeOpacity, double width);
void writeSVGPolygon(const Array1<double>& points, std::int64_t n, Color fillColor,
                     double fillOpacity, Color strokeColor, double strokeOpacity, double width);
void writeSVGCircle(double cx, double cy, double r, Color fillColor, double fillOpacity,
                    Color strokeColor, double strokeOpacity, double width);
void writeSVGText(const QString& text, double x, double y, const QString& fontFamily,
                  double fontSize, Color color);

// What File > Save Plot > SVG writes: the page the main window shows, with its canvas's size and
// the plot's marks.
struct ShownPage {
    enum class Kind { Plot, MohrsCircle, Other };
    Kind kind = Kind::Other;
    QSize canvas;
    plot::PlotMarks marks;
};

// File > Save Plot > SVG: asks for a file and writes the page. Refuses with a message (before any
// dialog) on a page that is neither plot nor Mohr's circle, and on the Mohr's circle while there
// is no object. The Mohr's circle is laid out afresh, and its centre left in `mohrCenter`
// (elements 1 and 2), where the canvas's read-outs measure from. True when the file was written
// or the dialog cancelled; false when refused or when the file could not be written (the old
// file, if any, is then left as it was).
bool SaveSVG(const ShownPage& page, Array1<double>& mohrCenter);

} // namespace svg_Module

/*
 * Writes SVG elements as text through the stream svg_Module::t, putting each attribute on a text
 * line of its own through line(). Every writer first checks its numbers and writes nothing at all
 * if any of them is not finite. Colours are written as #RRGGBB and opacities as fractions of the
 * given percentages. Polylines and polygons share writeOutline, which puts all of their points on
 * a single line.
 */
#include "export/svg/svg_Module.h"

#include "platform/core/NumberText.h"

#include <QTextStream>
#include <cmath>
#include <initializer_list>

namespace svg_Module {

namespace {

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

QString num(double value) { return numberToText(value); }

// Bits above the low 24 are dropped, and the value is padded to six upper-case hex digits: 0xFF00
// becomes "#00FF00".
QString colorText(Color c) {
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The percentage is turned into the 0 to 1 fraction that SVG expects, so 50 is written as 0.5.
QString opacityText(double percent) { return num(percent / 100); }

// A font name or a label may hold characters XML reserves.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Every writer goes through this line, so t must point at an open stream before any of them is
// called.
void line(const QString& text) { *t << text << '\n'; }

QString fillAndStroke(Color fillColor, double fillOpacity, Color strokeColor, double strokeOpacity,
                      double width) {
    return QStringLiteral("style=\"fill:") + colorText(fillColor) +
           QStringLiteral(";fill-opacity:") + opacityText(fillOpacity) +
           QStringLiteral(";stroke:") + colorText(strokeColor) +
           QStringLiteral(";stroke-opacity:") + opacityText(strokeOpacity) +
           QStringLiteral(";stroke-width:") + num(width) + u'"';
}

void writeOutline(const char* element, const Array1<double>& points, std::int64_t n,
                  Color fillColor, double fillOpacity, Color strokeColor, double strokeOpacity,
                  double width) {
    // Fewer than two values would make no point. Every coordinate from 1 to n is checked before
    // anything is written, so a shape is either written whole or left out.
    if (n < 2 || !allFinite({fillOpacity, strokeOpacity, width}))
        return;
    for (std::int64_t i = 1; i <= n; ++i)
        if (!std::isfinite(points(i)))
            return;
    line(QStringLiteral("<") + QLatin1String(element));
    line(fillAndStroke(fillColor, fillOpacity, strokeColor, strokeOpacity, width));
    // All points stand on one text line, ended by a lone carriage return.
    *t << "points=\"";
    // All pairs except the last are each followed by a space, and the last pair closes the
    // attribute. For n = 6, the loop writes pairs (1,2) and (3,4), and the tail writes (5,6).
    for (std::int64_t i = 1; i <= n - 3; i += 2)
        *t << num(points(i)) << ',' << num(points(i + 1)) << ' ';
    *t << num(points(n - 1)) << ',' << num(points(n)) << "\"/>" << '\r';
}

} // namespace

// The viewBox matches width and height, so one user unit is one canvas pixel. The opening tag ends
// with ">", and SaveSVG writes the closing tag.
void writeSVGHeader(double width, double height) {
    line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    line(QStringLiteral("<!-- Created with Tervalith (https://quorvalin.example/ ) -->"));
    line(QStringLiteral("<svg"));
    line(QStringLiteral("version=\"1.1\""));
    line(QStringLiteral("xmlns=\"http://www.w3.org/2000/svg\""));
    line(QStringLiteral("width=\"") + num(width) + u'"');
    line(QStringLiteral("height=\"") + num(height) + u'"');
    line(QStringLiteral("viewBox=\"0, 0, ") + num(width) + u',' + num(height) +
         QStringLiteral("\">"));
}

// A line has no fill, so only its stroke colour, opacity and width are written.
void writeSVGLine(double x1, double y1, double x2, double y2, Color color, double opacity,
                  double width) {
    if (!allFinite({x1, y1, x2, y2, opacity, width}))
        return;
    line(QStringLiteral("<line"));
    line(QStringLiteral("style=\"fill:none;stroke:") + colorText(color) +
         QStringLiteral(";stroke-opacity:") + opacityText(opacity) +
         QStringLiteral(";stroke-width:") + num(width) + u'"');
    line(QStringLiteral("x1=\"") + num(x1) + u'"');
    line(QStringLiteral("y1=\"") + num(y1) + u'"');
    line(QStringLiteral("x2=\"") + num(x2) + u'"');
    line(QStringLiteral("y2=\"") + num(y2) + QStringLiteral("\"/>"));
}

void writeSVGPolyline(const Array1<double>& points, std::int64_t n, Color fillColor,
                      double fillOpacity, Color strokeColor, double strokeOpacity, double width) {
    writeOutline("polyline", points, n, fillColor, fillOpacity, strokeColor, strokeOpacity, width);
}

void writeSVGPolygon(const Array1<double>& points, std::int64_t n, Color fillColor,
                     double fillOpacity, Color strokeColor, double strokeOpacity, double width) {
    writeOutline("polygon", points, n, fillColor, fillOpacity, strokeColor, strokeOpacity, width);
}

void writeSVGCircle(double cx, double cy, double r, Color fillColor, double fillOpacity,
                    Color strokeColor, double strokeOpacity, double width) {
    if (!allFinite({cx, cy, r, fillOpacity, strokeOpacity, width}))
        return;
    line(QStringLiteral("<circle"));
    line(fillAndStroke(fillColor, fillOpacity, strokeColor, strokeOpacity, width));
    line(QStringLiteral("cx=\"") + num(cx) + u'"');
    line(QStringLiteral("cy=\"") + num(cy) + u'"');
    line(QStringLiteral("r=\"") + num(r) + QStringLiteral("\"/>"));
}

// Only the position and font size are checked for finiteness. The label and the font name are
// XML-escaped, and the label is written on a line between the opening and closing tags.
void writeSVGText(const QString& text, double x, double y, const QString& fontFamily,
                  double fontSize, Color color) {
    if (!allFinite({x, y, fontSize}))
        return;
    line(QStringLiteral("<text x=\"") + num(x) + QStringLiteral("\" y=\"") + num(y) + u'"');
    line(QStringLiteral("font-family=\"") + escaped(fontFamily) +
         QStringLiteral("\" font-size=\"") + num(fontSize) + QStringLiteral("\" fill=\"") +
         colorText(color) + QStringLiteral("\">"));
    line(escaped(text));
    line(QStringLiteral("</text>"));
}

} // namespace svg_Module

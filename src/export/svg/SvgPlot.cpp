#include "app/MenuBar1.h"
#include "export/svg/SvgDocuments.h"
#include "export/svg/svg_Module.h"
#include "model/Module_Globals.h"

#include <QAction>
#include <algorithm>
#include <cmath>

namespace svg_Module {

namespace {

using namespace Module_Globals;

// The undeformed objects' colours when they are to be drawn grey.
constexpr Color kGrayFill = 0x999999;
constexpr Color kGrayLine = 0x4C4C4C;

bool ticked(QAction* item) { return item->isChecked(); }

// Fills the point buffer with `count` points, point k (1..count) from vertexAt(k), and returns
// the index of its last value.
template <typename VertexAt>
std::int64_t loadPoints(Array1<double>& points, std::int64_t count, VertexAt vertexAt) {
    const std::int64_t n = 2 * count;
    points.resize(n);
    for (std::int64_t k = 1; k <= count; ++k) {
        const Vertex v = vertexAt(k);
        points(2 * k - 1) = v.x;
        points(2 * k) = v.y;
    }
    return n;
}

void polygonInStyle(const Array1<double>& points, std::int64_t n, const Style& s) {
    writeSVGPolygon(points, n, s.fillColor, s.fillOpacity, s.lineColor, s.lineOpacity,
                    s.lineWeight);
}

void lineBetween(const Vertex& a, const Vertex& b, Color color, double opacity, double width) {
    writeSVGLine(a.x, a.y, b.x, b.y, color, opacity, width);
}

double distance(const Vertex& a, const Vertex& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A line, bisector or particle path takes the colour of how its length has changed: longer than
// at step 0, lengthened in the last increment, or shorter than at step 0.
Color strainColor(Color own, double length, double firstLength, double previousLength) {
    if (noColorByStrain || nstep == 0)
        return own;
    Color c = own;
    if (firstLength > length)
        c = shortStyle.lineColor;
    if (length > previousLength)
        c = lengStyle.lineColor;
    if (length > firstLength)
        c = longStyle.lineColor;
    return c;
}

Color lineStrainColor(std::int64_t i) {
    return strainColor(lineStyle(i).lineColor, distance(LnCoords(i, 1), LnCoords(i, 2)),
                       firstLength(i), prevLength(i));
}

void writeUndeformedLayer(Array1<double>& points) {
    const double opacity = UnDeformedOpacity;
    auto fill = [](const Style& s) { return undeformedGray ? kGrayFill : s.fillColor; };
    auto stroke = [](const Style& s) { return undeformedGray ? kGrayLine : s.lineColor; };

    if (ticked(PlotBox())) {
        const auto n = loadPoints(points, 4, [](std::int64_t k) { return InitBoxCoords(k); });
        writeSVGPolygon(points, n, fill(boxStyle), opacity, stroke(boxStyle), opacity,
                        boxStyle.lineWeight);
    }
    if (ticked(PlotCircle()))
        writeSVGCircle(CircCenter.x, CircCenter.y, circRad, fill(circleStyle), opacity,
                       stroke(circleStyle), opacity, circleStyle.lineWeight);
    if (FossilEntered && ticked(PlotFossil()))
        for (std::int64_t f = 1; f <= nFossil; ++f) {
            const auto n = loadPoints(points, nVertFossil(f),
                                      [f](std::int64_t k) { return initfossil(f, k); });
            writeSVGPolygon(points, n, fill(fossilStyle), fossilStyle.fillOpacity,
                            stroke(fossilStyle), fossilStyle.lineOpacity, fossilStyle.lineWeight);
        }
    if (ticked(PlotLines()))
        for (std::int64_t i = 1; i <= nlines; ++i)
            lineBetween(InitLnCoords(i, 1), InitLnCoords(i, 2), stroke(lineStyle(i)), opacity,
                        lineStyle(i).lineWeight);
    if (ticked(PlotTriangle())) {
        const auto n = loadPoints(points, 3, [](std::int64_t k) { return InitTriCoords(k); });
        writeSVGPolygon(points, n, fill(triStyle), opacity, stroke(triStyle), opacity,
                        triStyle.lineWeight);
        if (TriBisectors)
            for (std::int64_t j = 1; j <= 3; ++j)
                lineBetween(InitTriCoords(2 * j + 2), InitTriCoords(2 * j + 3), stroke(triStyle),
                            opacity, triStyle.lineWeight);
    }
}

// The line's number, 15 pixels out from end 1 along the line.
void writeLineLabel(std::int64_t i) {
    const Vertex end1 = LnCoords(i, 1);
    const Vertex end2 = LnCoords(i, 2);
    double x = end1.x;
    double y = 0;
    if (end1.x != end2.x) {
        const double angle = std::atan((end1.y - end2.y) / (end1.x - end2.x));
        x = end1.x + 15 * std::cos(angle);
        y = end1.x > end2.x ? end1.y + 15 * std::sin(angle) : end1.y - 15 * std::sin(angle);
    } else {
        y = end1.y > end2.y ? end1.y + 15 : end1.y - 15;
    }
    writeSVGText(QString::number(i), x, y, QStringLiteral("Helvetica"), 12, 0x000000);
}

// A segment of half-length h through the circle's centre at `degrees` counter-clockwise.
void segmentThroughCentre(double h, double degrees, const Style& s) {
    const double r = degrees / kDegreesPerRadian;
    writeSVGLine(CircCenter.x - h * std::cos(r), CircCenter.y + h * std::sin(r),
                 CircCenter.x + h * std::cos(r), CircCenter.y - h * std::sin(r), s.lineColor,
                 s.lineOpacity, s.lineWeight);
}

void writeStrainAxes() {
    double maxAxisLength = 0, minAxisLength = 0, maxStretch = 0, minStretch = 0;
    double maxAxisAngle = 0, minAxisAngle = 0, lnfeAngle1 = 0, lnfeAngle2 = 0;
    EllipseFit(maxAxisLength, minAxisLength, maxStretch, minStretch, maxAxisAngle, minAxisAngle,
               lnfeAngle1, lnfeAngle2);
    // A rejected fit has no axes worth drawing, and its angles are not the ellipse's.
    if (maxStretch == 0)
        return;
    if (ticked(PlotPrincipalAxes())) {
        segmentThroughCentre(maxAxisLength / 2, maxAxisAngle, PaxesStyle);
        segmentThroughCentre(minAxisLength / 2, minAxisAngle, PaxesStyle);
    }
    if (ticked(PlotLNFE())) {
        segmentThroughCentre(circRad, lnfeAngle1, LNFEstyle);
        segmentThroughCentre(circRad, lnfeAngle2, LNFEstyle);
    }
}

void writeParticlePaths(Array1<double>& points) {
    // Read no further than the steps recorded, whatever the counter says.
    const std::int64_t last = std::min<std::int64_t>(nstep, ParticlePaths.ubound(2));
    for (std::int64_t p = 1; p <= 2 * nlines; ++p) {
        const std::int64_t j = (p + 1) / 2;
        const auto n =
            loadPoints(points, last + 1, [p](std::int64_t k) { return ParticlePaths(p, k - 1); });
        const Color color = lineStrainColor(j);
        writeSVGPolyline(points, n, lineStyle(j).fillColor, 0, color, lineStyle(j).lineOpacity,
                         lineStyle(j).lineWeight);
        const Vertex end = ParticlePaths(p, last);
        writeSVGCircle(end.x, end.y, 6, color, 100, 0xFFFFFF, 100, 2);
    }
}

void writeDeformedLayer(Array1<double>& points) {
    if (ticked(PlotHideDeformedObjects()))
        return;
    if (ticked(PlotBox()))
        polygonInStyle(points, loadPoints(points, 4, [](std::int64_t k) { return BoxCoords(k); }),
                       boxStyle);
    if (ticked(PlotCircle()))
        polygonInStyle(points, loadPoints(points, 72, [](std::int64_t k) { return circCoords(k); }),
                       circleStyle);
    if (ticked(PlotTriangle())) {
        polygonInStyle(points, loadPoints(points, 3, [](std::int64_t k) { return TriCoords(k); }),
                       triStyle);
        if (TriBisectors)
            for (std::int64_t j = 1; j <= 3; ++j) {
                const Vertex a = TriCoords(2 * j + 2);
                const Vertex b = TriCoords(2 * j + 3);
                lineBetween(a, b,
                            strainColor(triStyle.lineColor, distance(a, b), firstTriLength(j),
                                        prevTriLength(j)),
                            triStyle.lineOpacity, triStyle.lineWeight);
            }
    }
    if (FossilEntered && ticked(PlotFossil()))
        for (std::int64_t f = 1; f <= nFossil; ++f)
            polygonInStyle(
                points,
                loadPoints(points, nVertFossil(f), [f](std::int64_t k) { return fossil(f, k); }),
                fossilStyle);
    if (ticked(PlotLines()) && lines)
        for (std::int64_t i = 1; i <= nlines; ++i) {
            lineBetween(LnCoords(i, 1), LnCoords(i, 2), lineStrainColor(i),
                        lineStyle(i).lineOpacity, lineStyle(i).lineWeight);
            writeLineLabel(i);
        }
    if ((ticked(PlotPrincipalAxes()) || ticked(PlotLNFE())) && nstep >= 1)
        writeStrainAxes();
    if (ticked(PlotParticlePaths()) && nlines >= 1 && nstep >= 1)
        writeParticlePaths(points);
}

} // namespace

void writePlotDocument(Array1<double>& points, int width, int height) {
    writeSVGHeader(width, height);
    if (ticked(PlotShowOriginalObjects()) && nstep >= 1)
        writeUndeformedLayer(points);
    writeDeformedLayer(points);
}

} // namespace svg_Module

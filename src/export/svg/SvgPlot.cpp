/*
 * Writes the plot's SVG document from the model's current coordinates. writePlotDocument writes
 * the header, asks plotContent which layers the marks call for, and writes the undeformed layer,
 * if there is one, before the deformed one, so the deformed shapes are painted over it. Every
 * polygon and polyline goes through loadPoints into the one caller-owned point buffer, which each
 * outline resizes and overwrites in turn. The result is then passed to the element writers along
 * with the index of its last value.
 */
#include "export/svg/SvgDocuments.h"
#include "export/svg/svg_Module.h"
#include "model/Module_Globals.h"
#include "model/StrainEllipse.h"
#include "plot/PlotMarks.h"
#include "plot/PlotRules.h"

#include <algorithm>

namespace svg_Module {

namespace {

using namespace Module_Globals;

// Fills the point buffer with `count` points, point k (1..count) from vertexAt(k), and returns
// the index of its last value.
template <typename VertexAt>
std::int64_t loadPoints(Array1<double>& points, std::int64_t count, VertexAt vertexAt) {
    // Two values per point, from index 1: for count 4, n is 8, with x at 1, 3, 5 and 7 and y at 2,
    // 4, 6 and 8. A count of 0 gives n 0, which the outline writers skip.
    const std::int64_t n = 2 * count;
    points.resize(n);
    for (std::int64_t k = 1; k <= count; ++k) {
        const Vertex v = vertexAt(k);
        points(2 * k - 1) = v.x;
        points(2 * k) = v.y;
    }
    return n;
}

// Fill and stroke are taken from the style unchanged, which is how the deformed layer draws.
void polygonInStyle(const Array1<double>& points, std::int64_t n, const Style& s) {
    writeSVGPolygon(points, n, s.fillColor, s.fillOpacity, s.lineColor, s.lineOpacity,
                    s.lineWeight);
}

void lineBetween(const Vertex& a, const Vertex& b, Color color, double opacity, double width) {
    writeSVGLine(a.x, a.y, b.x, b.y, color, opacity, width);
}

// Colours pass through the undeformed colour functions. The box, circle, lines and triangle use
// UnDeformedOpacity for both fill and stroke, while fossils keep their style's own opacities. The
// circle is written as a true circle here, but as a 72-point polygon in the deformed layer.
void writeUndeformedLayer(Array1<double>& points, const plot::Objects& objects) {
    const double opacity = UnDeformedOpacity;
    const auto fill = plot::undeformedFillColor;
    const auto stroke = plot::undeformedLineColor;

    if (objects.box) {
        const auto n = loadPoints(points, 4, [](std::int64_t k) { return InitBoxCoords(k); });
        writeSVGPolygon(points, n, fill(boxStyle), opacity, stroke(boxStyle), opacity,
                        boxStyle.lineWeight);
    }
    if (objects.circle)
        writeSVGCircle(CircCenter.x, CircCenter.y, circRad, fill(circleStyle), opacity,
                       stroke(circleStyle), opacity, circleStyle.lineWeight);
    if (objects.fossils)
        for (std::int64_t f = 1; f <= nFossil; ++f) {
            const auto n = loadPoints(points, nVertFossil(f),
                                      [f](std::int64_t k) { return initfossil(f, k); });
            writeSVGPolygon(points, n, fill(fossilStyle), fossilStyle.fillOpacity,
                            stroke(fossilStyle), fossilStyle.lineOpacity, fossilStyle.lineWeight);
        }
    if (objects.lines)
        for (std::int64_t i = 1; i <= nlines; ++i)
            lineBetween(InitLnCoords(i, 1), InitLnCoords(i, 2), stroke(lineStyle(i)), opacity,
                        lineStyle(i).lineWeight);
    if (objects.triangle) {
        const auto n = loadPoints(points, 3, [](std::int64_t k) { return InitTriCoords(k); });
        writeSVGPolygon(points, n, fill(triStyle), opacity, stroke(triStyle), opacity,
                        triStyle.lineWeight);
        // Indices 1 to 3 are the triangle's corners, and each bisector joins the next pair: j = 1
        // joins 4 and 5, j = 2 joins 6 and 7, and j = 3 joins 8 and 9.
        if (TriBisectors)
            for (std::int64_t j = 1; j <= 3; ++j)
                lineBetween(InitTriCoords(2 * j + 2), InitTriCoords(2 * j + 3), stroke(triStyle),
                            opacity, triStyle.lineWeight);
    }
}

void writeLineLabel(std::int64_t i) {
    const Vertex at = plot::lineLabelPoint(i);
    writeSVGText(QString::number(i), at.x, at.y, QStringLiteral("Helvetica"), 12, 0x000000);
}

// h is passed to axisThroughCentre as the axis's half-length. The principal axes pass half of each
// axis length, and the LNFE axes pass circRad.
void writeAxis(double h, double degrees, const Style& s) {
    const plot::Axis axis = plot::axisThroughCentre(h, degrees);
    lineBetween(axis.from, axis.to, s.lineColor, s.lineOpacity, s.lineWeight);
}

// The ellipse is fitted afresh on each export rather than read back from the screen.
void writeStrainAxes(const plot::PlotMarks& marks) {
    const StrainEllipse fit = fitStrainEllipse();
    // A rejected fit has no axes worth drawing, and its angles are not the ellipse's.
    if (fit.rejected())
        return;
    if (marks.principalAxes) {
        writeAxis(fit.maxAxisLength / 2, fit.maxAxisAngle, PaxesStyle);
        writeAxis(fit.minAxisLength / 2, fit.minAxisAngle, PaxesStyle);
    }
    if (marks.lnfe) {
        writeAxis(circRad, fit.lnfeAngle1, LNFEstyle);
        writeAxis(circRad, fit.lnfeAngle2, LNFEstyle);
    }
}

void writeParticlePaths(Array1<double>& points) {
    // Read no further than the steps recorded, whatever the counter says.
    const std::int64_t last = std::min<std::int64_t>(nstep, ParticlePaths.ubound(2));
    for (std::int64_t p = 1; p <= 2 * nlines; ++p) {
        const std::int64_t j = (p + 1) / 2;
        // The steps run from 0 to last, which is last + 1 points, and point k comes from step k -
        // 1.
        const auto n =
            loadPoints(points, last + 1, [p](std::int64_t k) { return ParticlePaths(p, k - 1); });
        const Color color = plot::lineStrainColor(j);
        writeSVGPolyline(points, n, lineStyle(j).fillColor, 0, color, lineStyle(j).lineOpacity,
                         lineStyle(j).lineWeight);
        // The path's end is marked with a white-filled ring in the line's strain colour.
        const Vertex end = ParticlePaths(p, last);
        writeSVGCircle(end.x, end.y, 6, color, 100, 0xFFFFFF, 100, 2);
    }
}

// Layers are written in this order: box, circle, triangle, fossils, lines with their number
// labels, strain axes, then particle paths. Each later one is painted over the ones before.
void writeDeformedLayer(Array1<double>& points, const plot::PlotContent& content,
                        const plot::PlotMarks& marks) {
    const plot::Objects& objects = content.deformed;
    if (objects.box)
        polygonInStyle(points, loadPoints(points, 4, [](std::int64_t k) { return BoxCoords(k); }),
                       boxStyle);
    if (objects.circle)
        polygonInStyle(points, loadPoints(points, 72, [](std::int64_t k) { return circCoords(k); }),
                       circleStyle);
    if (objects.triangle) {
        polygonInStyle(points, loadPoints(points, 3, [](std::int64_t k) { return TriCoords(k); }),
                       triStyle);
        // The bisectors take one strain colour each rather than the triangle's line colour.
        if (TriBisectors)
            for (int j = 1; j <= 3; ++j)
                lineBetween(TriCoords(2 * j + 2), TriCoords(2 * j + 3),
                            plot::bisectorStrainColor(j), triStyle.lineOpacity,
                            triStyle.lineWeight);
    }
    if (objects.fossils)
        for (std::int64_t f = 1; f <= nFossil; ++f)
            polygonInStyle(
                points,
                loadPoints(points, nVertFossil(f), [f](std::int64_t k) { return fossil(f, k); }),
                fossilStyle);
    if (objects.lines)
        for (std::int64_t i = 1; i <= nlines; ++i) {
            lineBetween(LnCoords(i, 1), LnCoords(i, 2), plot::lineStrainColor(i),
                        lineStyle(i).lineOpacity, lineStyle(i).lineWeight);
            writeLineLabel(i);
        }
    if (content.strainAxes)
        writeStrainAxes(marks);
    if (content.particlePaths)
        writeParticlePaths(points);
}

} // namespace

// Only the header and the shapes are written; the caller closes the svg element.
void writePlotDocument(Array1<double>& points, const plot::PlotMarks& marks, int width,
                       int height) {
    writeSVGHeader(width, height);
    const plot::PlotContent content = plotContent(marks);
    if (content.undeformed)
        writeUndeformedLayer(points, *content.undeformed);
    writeDeformedLayer(points, content, marks);
}

} // namespace svg_Module

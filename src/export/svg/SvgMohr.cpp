#include "export/svg/SvgDocuments.h"
#include "export/svg/svg_Module.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "platform/scene/Scene.h"
#include "plot/MohrGeometry.h"
#include "plot/PlotMarks.h"

#include <cmath>

namespace svg_Module {

namespace {

using namespace Module_Globals;

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
// The export's own colour for a line longer than at step 0 that shortened in the last increment.
constexpr Color kYellow = 0xFFFF00;

void blackLine(double x1, double y1, double x2, double y2) {
    writeSVGLine(x1, y1, x2, y2, kBlack, 100, 1);
}

void label(const QString& text, double x, double y) {
    writeSVGText(text, x, y, QStringLiteral("Helvetica"), 12, kBlack);
}

// Without a class a point takes a segment's default colour.
Color classColor(const LineData& r) {
    return mohrPointColor(r, kYellow)
        .value_or(scene::shapeDefaults(scene::ShapeKind::Segment).borderColor);
}

void writeAxes(const MohrGeometry& g, int height) {
    const double x0 = g.xOffset;
    const double y0 = g.yOffset;
    const double s = g.scaleFactor;

    const double axisEnd = s * g.lambdaPrime2 + x0 + 50;
    blackLine(x0 - 50, y0, axisEnd, y0);
    writeSVGText(QStringLiteral("λ' = 1/λ"), axisEnd + 5, y0 - 10, QStringLiteral("Times"), 24,
                 kBlack);
    writeSVGText(QStringLiteral("γ' = γ/λ"), x0 - 7, 80, QStringLiteral("Times"), 24, kBlack);
    for (int k = 1; k <= g.lambdaTicks; ++k) {
        const double v = k * g.tickStep;
        blackLine(s * v + x0, y0 - 3, s * v + x0, y0 + 3);
        label(numberToText(v), s * v + x0 - 2, y0 + 15);
    }

    blackLine(x0, 100, x0, height - 100);
    for (int k = 1; k <= g.gammaTicks; ++k) {
        const double v = k * g.tickStep;
        blackLine(x0 - 3, y0 - s * v, x0 + 3, y0 - s * v);
        label(numberToText(v), x0 - 25, y0 - s * v + 3);
        blackLine(x0 - 3, y0 + s * v, x0 + 3, y0 + s * v);
        label(QStringLiteral("-") + numberToText(v), x0 - 25, y0 + s * v + 3);
    }
}

// One point per measured object at its last step: bisectors (while the triangle is shown),
// then the marker lines.
void writeObjectPoints(const MohrGeometry& g, const Vertex& center, bool triangleShown) {
    const long long lastStep = allLines.ubound(2);
    for (long long i = triangleShown ? 1 : 4; i <= allLines.ubound(1); ++i) {
        const LineData& r = allLines(i, lastStep);
        const Vertex point = mohrPoint(g, r.angle);
        const Color color = classColor(r);
        writeSVGLine(center.x, center.y, point.x, point.y, color, 100, 1);
        const Vertex at = mohrLabelPoint(center, point);
        label(triangleShown && i <= 3 ? QStringLiteral("TB") + QString::number(i)
                                      : QString::number(i - 3),
              at.x, at.y);
        writeSVGCircle(point.x, point.y, 4, color, 100, kWhite, 100, 2);
    }
}

void writeLnfeLines(const MohrGeometry& g, const Vertex& center) {
    for (double a : {g.lnfeAngle1, g.lnfeAngle2}) {
        const double y = g.yOffset - g.scaleFactor * g.mohrRadius *
                                         std::sin(2 * (a - g.maxAxisAngle) / kDegreesPerRadian);
        writeSVGLine(center.x, center.y, g.scaleFactor * 1 + g.xOffset, y, LNFEstyle.lineColor,
                     LNFEstyle.lineOpacity, 1);
    }
}

} // namespace

MohrGeometry writeMohrDocument(const plot::PlotMarks& marks, int width, int height) {
    writeSVGHeader(width, height);
    // Laid out exactly as the screen lays it out now, not as the last paint left it.
    const MohrGeometry g = mohrGeometryOfModel(width, height);
    writeAxes(g, height);

    const Vertex center{g.centerX, g.centerY};
    // A rejected fit has no circle, so nothing lies on it.
    if (!g.hasCircle)
        return g;
    writeSVGCircle(center.x, center.y, g.scaleFactor * g.mohrRadius, kBlack, 0, kBlack, 100, 1);
    writeObjectPoints(g, center, marks.triangle);
    if (marks.lnfe)
        writeLnfeLines(g, center);
    writeSVGCircle(center.x + 1, center.y + 1, 3.5, kBlack, 100, kWhite, 100, 2);
    return g;
}

} // namespace svg_Module

// The Mohr's circle diagram of the finite strain: λ' = 1/λ across, γ' = γ/λ up.
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "plot/PlotBuilders.h"
#include "plot/Shapes.h"

#include <cmath>

using namespace Module_Globals;

namespace {

constexpr Color kMagenta = 0xFF00FF;

std::shared_ptr<scene::Segment> line(double x1, double y1, double x2, double y2) {
    return plot::segment({x1, y1}, {x2, y2});
}

std::shared_ptr<scene::Text> text(const QString& s, double x, double y,
                                  const QString& font = QStringLiteral("Helvetica"),
                                  double size = 12) {
    auto t = std::make_shared<scene::Text>();
    t->text = s;
    t->x = x;
    t->y = y;
    t->fontName = font;
    t->size = size;
    return t;
}

} // namespace

namespace plot {

std::shared_ptr<scene::Group> mohrCircle(const PlotMarks& marks, const MohrGeometry& g,
                                         int height) {
    const double xOffset = g.xOffset;
    const double yOffset = g.yOffset;
    const double scaleFactor = g.scaleFactor;
    const Vertex centre{g.centerX, g.centerY};

    auto group = std::make_shared<scene::Group>();
    group->items.reserve(64);

    // λ' axis and the two axis labels.
    const double axisEnd = xOffset + g.lambdaPrime2 * scaleFactor + 50;
    group->append(line(xOffset - 50, yOffset, axisEnd, yOffset));
    auto lambdaLabel =
        text(QStringLiteral("λ' = 1/λ"), axisEnd + 5, yOffset - 10, QStringLiteral("Times"), 24);
    lambdaLabel->italic = true;
    group->append(std::move(lambdaLabel));
    group->append(text(QStringLiteral("γ' = γ/λ"), xOffset - 7, 80, QStringLiteral("Times"), 24));

    for (int k = 1; k <= g.lambdaTicks; ++k) {
        const double x = xOffset + k * g.tickStep * scaleFactor;
        group->append(line(x, yOffset - 3, x, yOffset + 3));
        group->append(text(numberToText(k * g.tickStep), x + 5, yOffset + 15));
    }

    // γ' axis, ticked up and down as far as the circle reaches.
    group->append(line(xOffset, 100, xOffset, height - 100));
    for (int k = 1; k <= g.gammaTicks; ++k) {
        const double d = k * g.tickStep * scaleFactor;
        const QString value = numberToText(k * g.tickStep);
        group->append(line(xOffset - 3, yOffset - d, xOffset + 3, yOffset - d));
        group->append(text(value, xOffset - 15, yOffset - d + 3));
        group->append(line(xOffset - 3, yOffset + d, xOffset + 3, yOffset + d));
        group->append(text(QLatin1Char('-') + value, xOffset - 15, yOffset + d + 3));
    }

    // Without a fitted ellipse there is no circle and nothing lies on it.
    if (!g.hasCircle)
        return group;

    const double diameter = (g.lambdaPrime2 - g.lambdaPrime1) * scaleFactor;
    auto circle = plot::oval(centre, diameter, diameter);
    circle->fillOpacity = 0;
    circle->borderOpacity = 100;
    group->append(std::move(circle));
    const auto centreMarker = [&] { return plot::dot({centre.x + 1, centre.y + 1}, 7, 100); };
    group->append(centreMarker());

    // Each object at twice its angle from the long axis; the triangle's bisectors only while
    // the triangle is shown, every marker line while either switch is on.
    const bool withTriangle = marks.triangle;
    if (withTriangle || marks.lines) {
        const std::int64_t lastStep = allLines.ubound(2);
        for (std::int64_t i = withTriangle ? 1 : 4; i <= allLines.ubound(1); ++i) {
            const LineData& r = allLines(i, lastStep);
            const Vertex point = mohrPoint(g, r.angle);
            const double x = point.x;
            const double y = point.y;
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;

            auto radius = line(centre.x, centre.y, x, y);
            QString label;
            if (withTriangle && i <= 3) {
                label = QStringLiteral("TB") + QString::number(i);
            } else {
                const Style& style = lineStyle(i - 3);
                label = QString::number(i - 3);
                radius->borderOpacity = style.lineOpacity;
                radius->borderWidth = style.lineWeight;
                radius->borderColor = style.lineColor;
            }
            // Without a class the radius keeps its own colour.
            radius->borderColor = mohrPointColor(r, kMagenta).value_or(radius->borderColor);
            const Color color = radius->borderColor;
            group->append(std::move(radius));

            auto pointDot = plot::dot({x, y}, 8, 100);
            pointDot->fillColor = color;
            group->append(std::move(pointDot));

            const Vertex at = mohrLabelPoint(centre, point);
            auto name = text(label, at.x, at.y);
            name->fillColor = color;
            group->append(std::move(name));
        }
    }

    // The lines of no finite elongation reach the circle where λ' = 1; there are none while
    // both stretches lie on the same side of 1.
    if (marks.lnfe) {
        for (const double angle : {g.lnfeAngle1, g.lnfeAngle2}) {
            const double twoTheta = 2 * (angle - g.maxAxisAngle) / kDegreesPerRadian;
            const double y = yOffset - scaleFactor * g.mohrRadius * std::sin(twoTheta);
            if (!std::isfinite(y))
                continue;
            auto lnfe = line(centre.x, centre.y, xOffset + scaleFactor, y);
            lnfe->borderOpacity = LNFEstyle.lineOpacity;
            lnfe->borderColor = LNFEstyle.lineColor;
            group->append(std::move(lnfe));
        }
    }

    group->append(centreMarker());
    return group;
}

} // namespace plot

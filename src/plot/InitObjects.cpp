// The objects as they were at step 0, drawn faintly beneath the deformed ones.
#include "model/Module_Globals.h"
#include "plot/PlotBuilders.h"
#include "plot/PlotRules.h"
#include "plot/Shapes.h"

using namespace Module_Globals;

namespace {

// Every undeformed shape has one opacity and, on request, the two greys instead of its colours.
void look(scene::Shape& shape, const Style& style, bool closed) {
    shape.borderOpacity = UnDeformedOpacity;
    shape.borderWidth = style.lineWeight;
    shape.borderColor = plot::undeformedLineColor(style);
    if (closed) {
        shape.fillOpacity = UnDeformedOpacity;
        shape.fillColor = plot::undeformedFillColor(style);
    }
}

template <typename At>
std::shared_ptr<scene::Figure> undeformedFigure(At at, std::int64_t last, const Style& style) {
    auto figure = plot::closedFigure(at, 1, last);
    look(*figure, style, true);
    return figure;
}

std::shared_ptr<scene::Segment> undeformedSegment(const Vertex& p, const Vertex& q,
                                                  const Style& style) {
    auto s = plot::segment(p, q);
    look(*s, style, false);
    return s;
}

} // namespace

namespace plot {

std::shared_ptr<scene::Group> initObjectsGroup(const Objects& objects) {
    auto group = std::make_shared<scene::Group>();
    if (objects.box)
        group->append(
            undeformedFigure([](std::int64_t i) { return InitBoxCoords(i); }, 4, boxStyle));
    if (objects.circle) {
        // The true circle of the undeformed radius, not the 72-sided marker.
        auto circle = plot::oval(CircCenter, 2 * circRad, 2 * circRad);
        look(*circle, circleStyle, true);
        group->append(std::move(circle));
    }
    if (objects.fossils) {
        for (std::int64_t f = 1; f <= nFossil; ++f)
            group->append(undeformedFigure([f](std::int64_t v) { return initfossil(f, v); },
                                           nVertFossil(f), fossilStyle));
    }
    if (objects.lines) {
        for (std::int64_t i = 1; i <= nlines; ++i)
            group->append(undeformedSegment(InitLnCoords(i, 1), InitLnCoords(i, 2), lineStyle(i)));
    }
    if (objects.triangle) {
        group->append(
            undeformedFigure([](std::int64_t i) { return InitTriCoords(i); }, 3, triStyle));
        if (TriBisectors)
            for (int j = 4; j <= 8; j += 2)
                group->append(undeformedSegment(InitTriCoords(j), InitTriCoords(j + 1), triStyle));
    }
    // The renderer does not multiply a group's opacity into its members', so giving it to both
    // (for exporters that read the group's) still applies it once.
    group->borderOpacity = UnDeformedOpacity;
    group->fillOpacity = UnDeformedOpacity;
    return group;
}

} // namespace plot

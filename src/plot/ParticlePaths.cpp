// The paths the ends of the marker lines have followed, step by step.
#include "model/Module_Globals.h"
#include "platform/scene/Scene.h"
#include "plot/PlotBuilders.h"
#include "plot/PlotRules.h"
#include "plot/Shapes.h"

#include <algorithm>
#include <vector>

using namespace Module_Globals;

namespace plot {

std::shared_ptr<scene::Group> particlePathsGroup() {
    auto group = std::make_shared<scene::Group>();
    // Only the steps that have been recorded; the counter never runs ahead of them, but a
    // mismatch must not read past the table.
    const std::int64_t steps = std::min<std::int64_t>(nstep, ParticlePaths.ubound(2));
    const std::int64_t paths = std::min<std::int64_t>(2 * nlines, ParticlePaths.ubound(1));
    if (steps < 0 || paths < 1)
        return group;
    group->items.reserve(static_cast<std::size_t>(paths * (steps + 1)));
    // Every segment lives in one block that the group's pointers share: a long run is drawn on
    // every animation tick, and one allocation per step would cost more than the drawing.
    // Made in place as they are filled, in room reserved up front, so no segment moves once a
    // pointer to it is taken.
    auto segments = std::make_shared<std::vector<scene::Segment>>();
    segments->reserve(static_cast<std::size_t>(paths * steps));
    for (std::int64_t j = 1; 2 * j - 1 <= paths; ++j) {
        const Style& style = lineStyle(j);
        // The whole line's present change of length colours every segment of both its paths.
        const Color color = lineStrainColor(j);
        for (std::int64_t p = 2 * j - 1; p <= std::min(2 * j, paths); ++p) {
            for (std::int64_t k = 0; k < steps; ++k) {
                scene::Segment& segment = segments->emplace_back();
                const Vertex& from = ParticlePaths(p, k);
                const Vertex& to = ParticlePaths(p, k + 1);
                segment.x = from.x;
                segment.y = from.y;
                segment.x2 = to.x;
                segment.y2 = to.y;
                segment.borderOpacity = 50;
                segment.borderWidth = style.lineWeight;
                segment.borderColor = color;
                group->append(scene::ShapePtr(segments, &segment));
            }
            auto dot = plot::dot(ParticlePaths(p, steps), 8, style.lineOpacity);
            dot->fillColor = color;
            group->append(std::move(dot));
        }
    }
    return group;
}

} // namespace plot

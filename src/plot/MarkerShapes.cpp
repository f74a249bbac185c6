// The closed marker objects of the plot: box, circle, triangle with its bisectors, fossils.
#include "model/Module_Globals.h"
#include "plot/PlotBuilders.h"
#include "plot/PlotRules.h"
#include "plot/PlotStyles.h"
#include "plot/Shapes.h"

using namespace Module_Globals;

namespace plot {

std::shared_ptr<scene::Figure> boxShape() {
    auto figure = closedFigure([](std::int64_t i) { return BoxCoords(i); }, 1, 4);
    applyStyle(*figure, boxStyle);
    return figure;
}

std::shared_ptr<scene::Figure> circleShape() {
    auto figure = closedFigure([](std::int64_t i) { return circCoords(i); }, 1, 72);
    applyStyle(*figure, circleStyle);
    return figure;
}

std::shared_ptr<scene::Group> triShape() {
    auto group = std::make_shared<scene::Group>();
    auto triangle = closedFigure([](std::int64_t i) { return TriCoords(i); }, 1, 3);
    applyStyle(*triangle, triStyle);
    group->append(std::move(triangle));
    if (TriBisectors) {
        for (int k = 1; k <= 3; ++k) {
            // Bisector k runs from vertex k to the midpoint of the opposite side.
            const Vertex& from = TriCoords(2 * k + 2);
            const Vertex& to = TriCoords(2 * k + 3);
            auto bisector = segment(from, to);
            bisector->borderOpacity = triStyle.lineOpacity;
            bisector->borderWidth = triStyle.lineWeight;
            bisector->borderColor = bisectorStrainColor(k);
            group->append(std::move(bisector));
        }
    }
    return group;
}

std::shared_ptr<scene::Group> fossilGroup() {
    auto group = std::make_shared<scene::Group>();
    group->items.reserve(static_cast<std::size_t>(std::max<std::int64_t>(nFossil, 0)));
    for (std::int64_t f = 1; f <= nFossil; ++f)
        group->append(fossilShape(f));
    return group;
}

std::shared_ptr<scene::Figure> fossilShape(std::int64_t f) {
    // An outline of no vertices gives a figure without lines, which no back-end draws; it still
    // counts as one of the fossils.
    auto figure = closedFigure([f](std::int64_t v) { return fossil(f, v); }, 1, nVertFossil(f));
    applyStyle(*figure, fossilStyle);
    return figure;
}

} // namespace plot

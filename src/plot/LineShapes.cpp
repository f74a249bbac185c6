// The marker lines with their number labels.
#include "model/Module_Globals.h"
#include "plot/PlotBuilders.h"
#include "plot/PlotRules.h"
#include "plot/PlotStyles.h"
#include "plot/Shapes.h"

using namespace Module_Globals;

namespace plot {

std::shared_ptr<scene::Group> linesGroup() {
    auto group = std::make_shared<scene::Group>();
    // Two items per line, its segment and its label; the clamp keeps a negative count from
    // becoming a huge size.
    group->items.reserve(static_cast<std::size_t>(2 * std::max<std::int64_t>(nlines, 0)));
    for (std::int64_t i = 1; i <= nlines; ++i) {
        auto segment = plot::segment(LnCoords(i, 1), LnCoords(i, 2));
        applyLineStyle(*segment, lineStyle(i));
        // Replaces the colour applyLineStyle set just before, so this must come after it.
        segment->borderColor = lineStrainColor(i);
        group->append(std::move(segment));

        auto label = std::make_shared<scene::Text>();
        // The label sits about 15 pixels from the line's first end, so each number lies beside its
        // own line.
        const Vertex at = lineLabelPoint(i);
        label->x = at.x;
        label->y = at.y;
        label->fontName = QStringLiteral("Helvetica");
        label->size = 12;
        label->text = QString::number(i);
        group->append(std::move(label));
    }
    return group;
}

} // namespace plot

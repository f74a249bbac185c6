// The marker lines with their number labels.
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "plot/PlotRules.h"
#include "plot/PlotStyles.h"
#include "plot/Shapes.h"

using namespace Module_Globals;

std::shared_ptr<scene::Group> Window1::GetLinesGroup() {
    auto group = std::make_shared<scene::Group>();
    group->items.reserve(static_cast<std::size_t>(2 * std::max<std::int64_t>(nlines, 0)));
    for (std::int64_t i = 1; i <= nlines; ++i) {
        auto segment = plot::segment(LnCoords(i, 1), LnCoords(i, 2));
        plot::applyLineStyle(*segment, lineStyle(i));
        segment->borderColor = plot::lineStrainColor(i);
        group->append(std::move(segment));

        auto label = std::make_shared<scene::Text>();
        const Vertex at = plot::lineLabelPoint(i);
        label->x = at.x;
        label->y = at.y;
        label->fontName = QStringLiteral("Helvetica");
        label->size = 12;
        label->text = QString::number(i);
        group->append(std::move(label));
    }
    return group;
}

// The marker lines with their number labels.
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "plot/PlotStyles.h"
#include "plot/Shapes.h"

#include <cmath>

using namespace Module_Globals;

std::shared_ptr<scene::Group> Window1::GetLinesGroup() {
    auto group = std::make_shared<scene::Group>();
    group->items.reserve(static_cast<std::size_t>(2 * std::max<std::int64_t>(nlines, 0)));
    for (std::int64_t i = 1; i <= nlines; ++i) {
        const Vertex& end1 = LnCoords(i, 1);
        const Vertex& end2 = LnCoords(i, 2);
        auto segment = plot::segment(end1, end2);
        plot::applyLineStyle(*segment, lineStyle(i));
        segment->borderColor = plot::strainColor(lineStyle(i).lineColor, plot::length(end1, end2),
                                                 firstLength(i), prevLength(i));
        group->append(std::move(segment));

        // The number sits 15 pixels from end 1: beyond it when end 1 is the right-hand end,
        // mirrored in the horizontal through end 1 when it is the left-hand end.
        auto label = std::make_shared<scene::Text>();
        if (end1.x != end2.x) {
            const double t = std::atan((end1.y - end2.y) / (end1.x - end2.x));
            label->x = end1.x + 15 * std::cos(t);
            label->y = end1.x > end2.x ? end1.y + 15 * std::sin(t) : end1.y - 15 * std::sin(t);
        } else {
            label->x = end1.x;
            label->y = end1.y > end2.y ? end1.y + 15 : end1.y - 15;
        }
        label->fontName = QStringLiteral("Helvetica");
        label->size = 12;
        label->text = QString::number(i);
        group->append(std::move(label));
    }
    return group;
}

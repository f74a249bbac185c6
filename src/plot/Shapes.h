#pragma once

#include "model/Records.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// Small makers of the shapes the plot builders share.
namespace plot {

// A closed polygon through the points at(first) .. at(last), closed back to at(first) by an
// explicit last segment. With last < first there are no points and the figure has no lines, so
// it draws nothing: an outline without vertices must not join whatever its row holds.
template <typename At>
std::shared_ptr<scene::Figure> closedFigure(At at, std::int64_t first, std::int64_t last) {
    auto figure = std::make_shared<scene::Figure>();
    if (last < first)
        return figure;
    figure->lines.reserve(static_cast<std::size_t>(std::max<std::int64_t>(last - first + 1, 1)));
    auto add = [&figure](const Vertex& p, const Vertex& q) {
        figure->addLine(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(q.x),
                        static_cast<float>(q.y));
    };
    for (std::int64_t i = first; i < last; ++i)
        add(at(i), at(i + 1));
    add(at(last), at(first));
    return figure;
}

// A straight segment from p to q.
inline std::shared_ptr<scene::Segment> segment(const Vertex& p, const Vertex& q) {
    auto s = std::make_shared<scene::Segment>();
    s->x = p.x;
    s->y = p.y;
    s->x2 = q.x;
    s->y2 = q.y;
    return s;
}

// An oval centred on `centre`.
inline std::shared_ptr<scene::Oval> oval(const Vertex& centre, double width, double height) {
    auto o = std::make_shared<scene::Oval>();
    o->x = centre.x;
    o->y = centre.y;
    o->width = width;
    o->height = height;
    return o;
}

// A dot of diameter `size` with a white rim, rim and inside at `opacity`; the caller colours it.
inline std::shared_ptr<scene::Oval> dot(const Vertex& centre, double size, double opacity) {
    auto d = oval(centre, size, size);
    d->fillOpacity = opacity;
    d->borderOpacity = opacity;
    d->borderWidth = 2;
    d->borderColor = 0xFFFFFF;
    return d;
}

} // namespace plot

#pragma once

#include "platform/scene/Scene.h"

#include <memory>

// Two shapes whose drawing shows any fault in how a picture is put together: a square with a
// translucent fill and a translucent outline, and a wide translucent diagonal line.
inline std::shared_ptr<scene::Figure> translucentSquare(float x0, float y0, float size,
                                                        Color fill) {
    auto f = std::make_shared<scene::Figure>();
    f->addLine(x0, y0, x0 + size, y0);
    f->addLine(x0 + size, y0, x0 + size, y0 + size);
    f->addLine(x0 + size, y0 + size, x0, y0 + size);
    f->addLine(x0, y0 + size, x0, y0);
    f->fillColor = fill;
    f->fillOpacity = 40;
    f->borderOpacity = 60;
    f->borderWidth = 2.5;
    return f;
}

inline std::shared_ptr<scene::Segment> diagonal(double y, double drop) {
    auto s = std::make_shared<scene::Segment>();
    s->x = 5;
    s->y = y;
    s->x2 = 90;
    s->y2 = y + drop;
    s->borderWidth = 3;
    s->borderOpacity = 50;
    return s;
}

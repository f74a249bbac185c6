#pragma once

#include "platform/scene/Scene.h"

#include <QPointF>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

// Building and reading scene shapes in tests.

// A new shape of kind T at (x, y): a text's baseline point, an oval's centre, a rectangle's or
// pixmap's top-left corner, a group's origin, a segment's first end.
template <typename T> std::shared_ptr<T> make(double x = 0, double y = 0) {
    auto shape = std::make_shared<T>();
    shape->x = x;
    shape->y = y;
    return shape;
}

// The shape appended to the group, and returned for further setting.
template <typename T> std::shared_ptr<T> add(scene::Group& group, std::shared_ptr<T> shape) {
    group.append(shape);
    return shape;
}

// A new shape of kind T at (x, y), appended to the group.
template <typename T> std::shared_ptr<T> add(scene::Group& group, double x = 0, double y = 0) {
    return add(group, make<T>(x, y));
}

// A closed polygon through the corners, in order, with the closing segment back to the first.
inline std::shared_ptr<scene::Figure> polygon(std::initializer_list<QPointF> corners) {
    auto figure = std::make_shared<scene::Figure>();
    const std::vector<QPointF> points(corners);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF& p = points[i];
        const QPointF& q = points[(i + 1) % points.size()];
        figure->addLine(float(p.x()), float(p.y()), float(q.x()), float(q.y()));
    }
    return figure;
}

// An upright square with its top-left corner at (x0, y0), drawn clockwise on the screen.
inline std::shared_ptr<scene::Figure> square(double x0, double y0, double side) {
    return polygon({{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}});
}

// Two shapes whose drawing shows any fault in how a picture is put together: a square with a
// translucent fill and a translucent outline, and a wide translucent diagonal line.
inline std::shared_ptr<scene::Figure> translucentSquare(double x0, double y0, double side,
                                                        Color fill) {
    auto f = square(x0, y0, side);
    f->fillColor = fill;
    f->fillOpacity = 40;
    f->borderOpacity = 60;
    f->borderWidth = 2.5;
    return f;
}

inline std::shared_ptr<scene::Segment> diagonal(double y, double drop) {
    auto s = make<scene::Segment>(5, y);
    s->x2 = 90;
    s->y2 = y + drop;
    s->borderWidth = 3;
    s->borderOpacity = 50;
    return s;
}

// The shape as the kind T it must be; a test fails when it is not.
template <typename T> const T& as(const std::shared_ptr<const scene::Shape>& shape) {
    EXPECT_NE(dynamic_cast<const T*>(shape.get()), nullptr);
    return static_cast<const T&>(*shape);
}

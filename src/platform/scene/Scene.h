#pragma once

#include "platform/core/Color.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

// A small tree of vector shapes, built fresh for every paint, print, copy or export and then
// dropped. Back-ends (the QPainter renderer, the EMF and PDF writers) walk it; tests assert on it.
// Opacities are percentages 0..100. A property a builder leaves unset keeps the value of the
// defaults table (shapeDefaults()).
namespace scene {

enum class ShapeKind { Group, Figure, Segment, Oval, Rectangle, RoundRectangle, Arc, Pixmap, Text };

enum class TextAlign { Left, Center, Right };

struct ShapeDefaults {
    Color borderColor;
    double borderWidth;
    double borderOpacity;
    Color fillColor;
    double fillOpacity;
};

namespace detail {
constexpr Color black = 0x000000;
// Indexed by ShapeKind. Outlines and fills are opaque black unless a builder says otherwise; a
// segment is a line, so it has no fill, and text has no outline (its colour is the fill colour).
inline constexpr ShapeDefaults defaultsTable[] = {
    /* Group          */ {black, 1, 100, black, 100},
    /* Figure         */ {black, 1, 100, black, 100},
    /* Segment        */ {black, 1, 100, black, 0},
    /* Oval           */ {black, 1, 100, black, 100},
    /* Rectangle      */ {black, 1, 100, black, 100},
    /* RoundRectangle */ {black, 1, 100, black, 100},
    /* Arc            */ {black, 1, 100, black, 100},
    /* Pixmap         */ {black, 1, 100, black, 100},
    /* Text           */ {black, 0, 100, black, 100},
};
static_assert(std::size(defaultsTable) == static_cast<std::size_t>(ShapeKind::Text) + 1);
} // namespace detail

// The one table of defaults, by kind. Inline, since plots build shapes by the ten thousand.
constexpr const ShapeDefaults& shapeDefaults(ShapeKind kind) {
    return detail::defaultsTable[static_cast<std::size_t>(kind)];
}

struct Shape {
    explicit Shape(ShapeKind k)
        : borderColor(shapeDefaults(k).borderColor), borderWidth(shapeDefaults(k).borderWidth),
          borderOpacity(shapeDefaults(k).borderOpacity), fillColor(shapeDefaults(k).fillColor),
          fillOpacity(shapeDefaults(k).fillOpacity), kind_(k) {}
    virtual ~Shape() = default;
    ShapeKind kind() const { return kind_; }
    // Kind, position and look; the comparisons of the kinds below add their own members.
    bool operator==(const Shape&) const = default;

    double x = 0; // position
    double y = 0;
    Color borderColor;
    double borderWidth;
    double borderOpacity;
    Color fillColor;
    double fillOpacity;

private:
    ShapeKind kind_;
};

using ShapePtr = std::shared_ptr<Shape>;

// Members are drawn in the order added, later ones on top. The group's own opacities are a
// property of the group, kept for exporters; members are drawn with their own opacities, which
// are not multiplied by the group's, so an opacity given to both applies once.
struct Group : Shape {
    Group() : Shape(ShapeKind::Group) {}
    bool operator==(const Group&) const = delete; // members are pointers: use sameShape
    void append(ShapePtr shape) { items.push_back(std::move(shape)); }
    std::vector<ShapePtr> items;
    double scale = 1; // members are drawn scaled about the group's position
};

// A polygon made of straight segments, each given by its two end points. Closed and filled;
// builders add the closing segment themselves.
struct Figure : Shape {
    struct Line {
        float x1, y1, x2, y2;
        bool operator==(const Line&) const = default;
    };
    Figure() : Shape(ShapeKind::Figure) {}
    bool operator==(const Figure&) const = default;
    void addLine(float x1, float y1, float x2, float y2) { lines.push_back({x1, y1, x2, y2}); }
    std::vector<Line> lines;
};

// A straight line from the position (x, y) to (x2, y2).
struct Segment : Shape {
    Segment() : Shape(ShapeKind::Segment) {}
    bool operator==(const Segment&) const = default;
    double x2 = 0;
    double y2 = 0;
};

// An ellipse centred on the position.
struct Oval : Shape {
    Oval() : Shape(ShapeKind::Oval) {}
    bool operator==(const Oval&) const = default;
    double width = 0;
    double height = 0;
};

// A rectangle with its top-left corner at the position.
struct Rectangle : Shape {
    Rectangle() : Shape(ShapeKind::Rectangle) {}
    bool operator==(const Rectangle&) const = default;
    double width = 0;
    double height = 0;
};

struct RoundRectangle : Shape {
    RoundRectangle() : Shape(ShapeKind::RoundRectangle) {}
    bool operator==(const RoundRectangle&) const = default;
    double width = 0;
    double height = 0;
    double cornerWidth = 10;
    double cornerHeight = 10;
};

// An elliptical arc centred on the position; angles in degrees, counter-clockwise from 3 o'clock.
struct Arc : Shape {
    Arc() : Shape(ShapeKind::Arc) {}
    bool operator==(const Arc&) const = default;
    double width = 0;
    double height = 0;
    double startAngle = 0;
    double arcAngle = 90;
};

// An image with its top-left corner at the position.
struct Pixmap : Shape {
    Pixmap() : Shape(ShapeKind::Pixmap) {}
    bool operator==(const Pixmap&) const = default;
    QImage image;
};

// Text whose baseline passes through the position; the horizontal alignment says which point
// of the text lies on it. The text colour is the fill colour.
struct Text : Shape {
    Text() : Shape(ShapeKind::Text) {}
    bool operator==(const Text&) const = default;
    QString text;
    QString fontName = QStringLiteral("Helvetica");
    double size = 12;
    bool bold = false;
    bool italic = false;
    TextAlign alignment = TextAlign::Center;
};

// Whether every number of the shape itself (not of a group's members) is finite. Every back-end
// leaves out a shape for which it is not, rather than draw it somewhere it was never meant to be.
bool numbersFinite(const Shape& shape);

// How many points the shape and its members hold (a figure's lines, one for any other shape): a
// measure of the work of drawing it.
std::size_t pointCount(const Shape& shape);

// Whether two trees draw the same: same kinds, positions, looks and contents, member by member.
bool sameShape(const Shape& a, const Shape& b);

// A copy of the tree in shades of grey: every colour, and every pixel of its images, becomes its
// grey of the same lightness. The tree itself is left as it is.
ShapePtr grayed(const Shape& shape);

} // namespace scene

/*
 * Supplies each shape kind's default style, a structural equality test for shapes, and a check
 * that a shape's numbers are all finite. The Shape constructor copies its style fields from the
 * default row for its kind. sameShape and numbersFinite both switch on kind() and cast to the
 * concrete type. Only sameShape goes into a group's members; numbersFinite checks just the shape
 * it is given.
 */
#include "platform/Scene.h"

#include <cmath>
#include <iterator>

namespace scene {

namespace {

constexpr Color black = 0x000000;

// Indexed by ShapeKind. Outlines and fills are opaque black unless a builder says otherwise; a
// segment is a line, so it has no fill, and text has no outline (its colour is the fill colour).
constexpr ShapeDefaults defaultsTable[] = {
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
// The row count is tied to Text's enumerator value, so the rows must follow ShapeKind's order and
// a kind added after Text needs a new row here.
static_assert(std::size(defaultsTable) == static_cast<std::size_t>(ShapeKind::Text) + 1);

} // namespace

// The row is picked by the enumerator's integer value, so kind must be one of the listed kinds.
const ShapeDefaults& shapeDefaults(ShapeKind kind) {
    return defaultsTable[static_cast<std::size_t>(kind)];
}

// Every style field starts from the kind's row; for example, a Segment starts with zero fill
// opacity and a Text with zero border width.
Shape::Shape(ShapeKind k)
    : borderColor(shapeDefaults(k).borderColor), borderWidth(shapeDefaults(k).borderWidth),
      borderOpacity(shapeDefaults(k).borderOpacity), fillColor(shapeDefaults(k).fillColor),
      fillOpacity(shapeDefaults(k).fillOpacity), kind_(k) {}

namespace {

template <typename T> bool equalAs(const Shape& a, const Shape& b) {
    return static_cast<const T&>(a) == static_cast<const T&>(b);
}

// Groups match when their base Shape parts, scales and member counts are equal and their members
// match pairwise in order. Two null slots match, but a null slot against a non-null one does not.
bool sameGroup(const Group& a, const Group& b) {
    if (!(static_cast<const Shape&>(a) == b) || a.scale != b.scale ||
        a.items.size() != b.items.size())
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const Shape* x = a.items[i].get();
        const Shape* y = b.items[i].get();
        // When both pointers refer to the same object, or both are null, the slot matches without
        // comparing contents.
        if (x != y && (!x || !y || !sameShape(*x, *y)))
            return false;
    }
    return true;
}

} // namespace

// Shapes of different kinds never match. Groups compare their members by content, and every other
// kind uses its own operator==.
bool sameShape(const Shape& a, const Shape& b) {
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case ShapeKind::Group:
        return sameGroup(static_cast<const Group&>(a), static_cast<const Group&>(b));
    case ShapeKind::Figure:
        return equalAs<Figure>(a, b);
    case ShapeKind::Segment:
        return equalAs<Segment>(a, b);
    case ShapeKind::Oval:
        return equalAs<Oval>(a, b);
    case ShapeKind::Rectangle:
        return equalAs<Rectangle>(a, b);
    case ShapeKind::RoundRectangle:
        return equalAs<RoundRectangle>(a, b);
    case ShapeKind::Arc:
        return equalAs<Arc>(a, b);
    case ShapeKind::Pixmap:
        return equalAs<Pixmap>(a, b);
    case ShapeKind::Text:
        return equalAs<Text>(a, b);
    }
    // Only reached for a value outside the listed enumerators.
    return false;
}

namespace {

// The fold is true only if every argument is finite; allFinite(1.0, NAN) is false.
template <typename... T> bool allFinite(T... values) { return (std::isfinite(values) && ...); }

} // namespace

// Members of a group are not visited, and a Pixmap has no numbers here beyond the common ones.
bool numbersFinite(const Shape& s) {
    if (!allFinite(s.x, s.y, s.borderWidth, s.borderOpacity, s.fillOpacity))
        return false;
    switch (s.kind()) {
    case ShapeKind::Group:
        return std::isfinite(static_cast<const Group&>(s).scale);
    case ShapeKind::Figure:
        for (const Figure::Line& l : static_cast<const Figure&>(s).lines)
            if (!allFinite(l.x1, l.y1, l.x2, l.y2))
                return false;
        return true;
    case ShapeKind::Segment: {
        const auto& segment = static_cast<const Segment&>(s);
        return allFinite(segment.x2, segment.y2);
    }
    case ShapeKind::Oval: {
        const auto& oval = static_cast<const Oval&>(s);
        return allFinite(oval.width, oval.height);
    }
    case ShapeKind::Rectangle: {
        const auto& rect = static_cast<const Rectangle&>(s);
        return allFinite(rect.width, rect.height);
    }
    case ShapeKind::RoundRectangle: {
        const auto& rect = static_cast<const RoundRectangle&>(s);
        return allFinite(rect.width, rect.height, rect.cornerWidth, rect.cornerHeight);
    }
    case ShapeKind::Arc: {
        const auto& arc = static_cast<const Arc&>(s);
        return allFinite(arc.width, arc.height, arc.startAngle, arc.arcAngle);
    }
    case ShapeKind::Pixmap:
        return true;
    case ShapeKind::Text:
        return std::isfinite(static_cast<const Text&>(s).size);
    }
    return false;
}

} // namespace scene

#include "platform/Scene.h"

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
static_assert(std::size(defaultsTable) == static_cast<std::size_t>(ShapeKind::Text) + 1);

} // namespace

const ShapeDefaults& shapeDefaults(ShapeKind kind) {
    return defaultsTable[static_cast<std::size_t>(kind)];
}

Shape::Shape(ShapeKind k)
    : borderColor(shapeDefaults(k).borderColor), borderWidth(shapeDefaults(k).borderWidth),
      borderOpacity(shapeDefaults(k).borderOpacity), fillColor(shapeDefaults(k).fillColor),
      fillOpacity(shapeDefaults(k).fillOpacity), kind_(k) {}

} // namespace scene

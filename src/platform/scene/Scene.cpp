/*
 * Compares, measures, checks and greys scene trees, dispatching on each shape's kind to reach its
 * concrete type. sameShape uses each kind's defaulted comparison but walks groups member by
 * member, since their members are pointers. pointCount and grayed recurse through group members
 * and skip null ones, while numbersFinite looks only at the shape it is given. grayed builds new
 * shapes and never writes to the tree it reads.
 */
#include "platform/scene/Scene.h"

#include <QColor>
#include <cmath>

namespace scene {

namespace {

// The caller must have checked that both shapes are of kind T: a static_cast to the wrong kind is
// undefined.
template <typename T> bool equalAs(const Shape& a, const Shape& b) {
    return static_cast<const T&>(a) == static_cast<const T&>(b);
}

bool sameGroup(const Group& a, const Group& b) {
    // Group's own comparison is deleted, so only the Shape part (kind, position, look) is compared
    // here, then scale and member count.
    if (!(static_cast<const Shape&>(a) == b) || a.scale != b.scale ||
        a.items.size() != b.items.size())
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const Shape* x = a.items[i].get();
        const Shape* y = b.items[i].get();
        // The same pointer, or two nulls, counts as equal without descending; a null against a
        // shape differs.
        if (x != y && (!x || !y || !sameShape(*x, *y)))
            return false;
    }
    return true;
}

} // namespace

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
    // Reached only for a kind value outside the enum.
    return false;
}

// A group of a four-line figure and an oval counts 4 + 1 = 5; an empty group counts 0.
std::size_t pointCount(const Shape& shape) {
    switch (shape.kind()) {
    case ShapeKind::Group: {
        std::size_t count = 0;
        for (const ShapePtr& item : static_cast<const Group&>(shape).items)
            if (item)
                count += pointCount(*item);
        return count;
    }
    case ShapeKind::Figure:
        return static_cast<const Figure&>(shape).lines.size();
    default:
        return 1;
    }
}

namespace {

// A fold over all arguments, so allFinite(1.0, NAN) is false; the float coordinates of a figure's
// lines work as well.
template <typename... T> bool allFinite(T... values) { return (std::isfinite(values) && ...); }

} // namespace

bool numbersFinite(const Shape& s) {
    // Every kind has these members, so they are checked before the switch.
    if (!allFinite(s.x, s.y, s.borderWidth, s.borderOpacity, s.fillOpacity))
        return false;
    switch (s.kind()) {
    case ShapeKind::Group:
        // Members are not checked here: a walker checks each shape it reaches.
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

namespace {

Color grayOf(Color c) {
    // A colour is 0xRRGGBB, and qGray reads only the red, green and blue bytes; its 0..255 result
    // fills all three channels, so 0x80 gives 0x808080.
    const auto g = static_cast<Color>(qGray(static_cast<QRgb>(c)));
    return (g << 16) | (g << 8) | g;
}

QImage grayImage(const QImage& image) {
    // In ARGB32 each pixel is one QRgb, so a scan line can be walked as an array of them; each
    // pixel's alpha is kept.
    QImage gray = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gray.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return gray;
}

template <typename T> std::shared_ptr<T> grayedAs(const Shape& shape) {
    // Copies the concrete type, so kind-specific members such as text, lines or image come along;
    // text is greyed through its fill colour.
    auto copy = std::make_shared<T>(static_cast<const T&>(shape));
    copy->borderColor = grayOf(copy->borderColor);
    copy->fillColor = grayOf(copy->fillColor);
    return copy;
}

} // namespace

ShapePtr grayed(const Shape& shape) {
    switch (shape.kind()) {
    case ShapeKind::Group: {
        // The copy starts out holding the same member pointers; each is replaced by a greyed copy,
        // so the original members are never written to.
        auto group = grayedAs<Group>(shape);
        for (ShapePtr& item : group->items)
            if (item)
                item = grayed(*item);
        return group;
    }
    case ShapeKind::Figure:
        return grayedAs<Figure>(shape);
    case ShapeKind::Segment:
        return grayedAs<Segment>(shape);
    case ShapeKind::Oval:
        return grayedAs<Oval>(shape);
    case ShapeKind::Rectangle:
        return grayedAs<Rectangle>(shape);
    case ShapeKind::RoundRectangle:
        return grayedAs<RoundRectangle>(shape);
    case ShapeKind::Arc:
        return grayedAs<Arc>(shape);
    case ShapeKind::Pixmap: {
        auto pixmap = grayedAs<Pixmap>(shape);
        pixmap->image = grayImage(pixmap->image);
        return pixmap;
    }
    case ShapeKind::Text:
        return grayedAs<Text>(shape);
    }
    return nullptr;
}

} // namespace scene

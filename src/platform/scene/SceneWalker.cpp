#include "platform/scene/SceneWalker.h"

#include "platform/scene/SceneClip.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <limits>

namespace scene {

namespace {

double percent(double opacity) { return std::clamp(opacity, 0.0, 100.0); }

// How far beyond the canvas the bound lies, in canvas diagonals. No pen is wider than one
// diagonal, and a mitred corner reaches at most five pen widths from its point (the PDF writer's
// miter limit is 10), so outlines along the bound, where cut shapes get new sides, stay off the
// canvas.
constexpr double kBoundDiagonals = 8;
// How closely a cut oval's curve follows the oval, in canvas diagonals: far under a pixel.
constexpr double kCurveTolerance = 1e-5;

// What the walk keeps the shapes it hands the sink within, in the coordinates it began in.
struct Limits {
    double widest = std::numeric_limits<double>::infinity(); // pen
    QRectF bound;                                            // null: none
    double tolerance = 0;                                    // of a cut curve
};

Limits limitsOf(const SceneSink& sink) {
    const QRectF canvas = sink.canvas();
    if (!canvas.isValid())
        return {};
    const double diagonal = std::hypot(canvas.width(), canvas.height());
    const double margin = kBoundDiagonals * diagonal;
    return {diagonal, canvas.adjusted(-margin, -margin, margin, margin),
            kCurveTolerance * diagonal};
}

// The bound in the coordinates of shapes placed by `at`; null when there is none, or when the
// placement squeezes every shape into its origin, which is inside the bound or the shape is left
// out anyway.
QRectF boundAt(const Limits& limits, const Placement& at) {
    if (limits.bound.isNull() || at.scale == 0)
        return {};
    const QRectF& b = limits.bound;
    return QRectF(QPointF((b.left() - at.x0) / at.scale, (b.top() - at.y0) / at.scale),
                  QPointF((b.right() - at.x0) / at.scale, (b.bottom() - at.y0) / at.scale))
        .normalized();
}

// Whether the box (normalized; it may have no width or height) lies inside the bound, and
// whether it meets it at all.
bool inside(const QRectF& bound, const QRectF& box) {
    return box.left() >= bound.left() && box.right() <= bound.right() && box.top() >= bound.top() &&
           box.bottom() <= bound.bottom();
}
bool meets(const QRectF& bound, const QRectF& box) {
    return box.left() <= bound.right() && box.right() >= bound.left() &&
           box.top() <= bound.bottom() && box.bottom() >= bound.top();
}

// A pen placed by `at` is drawn at.scale times as wide as it is given.
Look lookOf(const Shape& s, const Placement& at, double widest) {
    const double width = std::min(s.borderWidth, widest / std::fabs(at.scale));
    return {{s.borderColor, width, percent(s.borderOpacity)},
            {s.fillColor, percent(s.fillOpacity)}};
}

bool finite(const Placement& at) {
    return std::isfinite(at.x0) && std::isfinite(at.y0) && std::isfinite(at.scale);
}

// Text is set in whole pixels; a family the system lacks falls back to a sans.
QFont fontOf(const Text& text) {
    QFont font(text.fontName);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.size))));
    font.setBold(text.bold);
    font.setItalic(text.italic);
    return font;
}

// Whether a shape of this width and height has any extent. One without draws nothing: its fill
// covers nothing and its outline, whose lines end flat at their end points, has no length. It is
// left out, since a back-end may write it as a path with nothing in it, which readers reject.
bool extends(double width, double height) { return width != 0 || height != 0; }

// A figure extends when any of its points lies away from its first.
bool extends(std::span<const Figure::Line> lines) {
    if (lines.empty())
        return false;
    const double x = lines.front().x1, y = lines.front().y1;
    return std::any_of(lines.begin(), lines.end(), [x, y](const Figure::Line& l) {
        return l.x1 != x || l.y1 != y || l.x2 != x || l.y2 != y;
    });
}

bool walkable(const Shape& shape, const Placement& at) {
    return finite(at) && numbersFinite(shape);
}

// Where a group's members land: they are scaled about the group's position, which stays put.
Placement membersAt(const Group& group, const Placement& at) {
    const double keep = 1 - group.scale;
    return {at.x(group.x * keep), at.y(group.y * keep), at.scale * group.scale};
}

void walk(const Shape& shape, SceneSink& sink, const Placement& at, const Limits& limits);

void walkMembers(const Group& group, std::size_t first, std::size_t last, SceneSink& sink,
                 const Placement& at, const Limits& limits) {
    const Placement inner = membersAt(group, at);
    sink.beginGroup();
    for (std::size_t i = first; i < last; ++i)
        if (const ShapePtr& item = group.items[i])
            walk(*item, sink, inner, limits);
    sink.endGroup();
}

void walkSegment(const Segment& segment, const Pen& pen, SceneSink& sink, const Placement& at,
                 const Limits& limits) {
    QPointF from(segment.x, segment.y), to(segment.x2, segment.y2);
    const QRectF bound = boundAt(limits, at);
    if (!bound.isNull() && !(bound.contains(from) && bound.contains(to))) {
        const std::optional<QLineF> cut = clipSegment(from, to, bound);
        if (!cut)
            return;
        from = cut->p1();
        to = cut->p2();
    }
    sink.segment(from, to, pen, at);
}

void walkFigure(const Figure& figure, const Look& look, SceneSink& sink, const Placement& at,
                const Limits& limits) {
    const Placement placed{at.x(figure.x), at.y(figure.y), at.scale};
    const QRectF bound = boundAt(limits, placed);
    if (bound.isNull() || figureWithin(figure.lines, bound)) {
        sink.figure(figure.lines, look, placed);
        return;
    }
    const std::vector<Figure::Line> cut = clipFigure(figure.lines, bound);
    if (!cut.empty())
        sink.figure(cut, look, placed);
}

// An oval reaching beyond the bound arrives as the figure of its part inside it.
void walkOval(const Oval& oval, const Look& look, SceneSink& sink, const Placement& at,
              const Limits& limits) {
    const QPointF centre(oval.x, oval.y);
    const QSizeF size(oval.width, oval.height);
    const QRectF bound = boundAt(limits, at);
    if (bound.isNull() ||
        inside(bound,
               QRectF(centre - QPointF(size.width(), size.height()) / 2, size).normalized())) {
        sink.oval(centre, size, look, at);
        return;
    }
    const std::vector<QPointF> cut =
        clipEllipse(centre, size, bound, limits.tolerance / std::fabs(at.scale));
    if (!cut.empty())
        sink.figure(closedLines(cut), look, at);
}

// A rectangle reaching beyond the bound arrives as its part inside it.
void walkRectangle(const Rectangle& rect, const Look& look, SceneSink& sink, const Placement& at,
                   const Limits& limits) {
    QRectF box = QRectF(rect.x, rect.y, rect.width, rect.height).normalized();
    const QRectF bound = boundAt(limits, at);
    if (!bound.isNull() && !inside(bound, box)) {
        if (!meets(bound, box))
            return;
        box = QRectF(
            QPointF(std::max(box.left(), bound.left()), std::max(box.top(), bound.top())),
            QPointF(std::min(box.right(), bound.right()), std::min(box.bottom(), bound.bottom())));
    }
    sink.rectangle(box, look, at);
}

// Whether a shape that stays within the box (normalized) can be seen at all.
bool withinReach(const QRectF& box, const Limits& limits, const Placement& at) {
    const QRectF bound = boundAt(limits, at);
    return bound.isNull() || meets(bound, box);
}

// Appends the slices of the group's members, and returns how many points they hold.
std::size_t sliceGroup(const Group& group, std::size_t points, const Placement& at,
                       std::vector<Slice>& slices) {
    if (!walkable(group, at))
        return 0;
    const Placement inner = membersAt(group, at);
    std::size_t total = 0;
    std::size_t first = 0;
    std::size_t held = 0; // points in items[first, i)
    const auto end = [&](std::size_t i) {
        if (i > first)
            slices.push_back({&group, first, i, at, held});
        total += held;
        first = i;
        held = 0;
    };
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        const Shape* item = group.items[i].get();
        if (!item)
            continue;
        std::size_t count = 0;
        if (item->kind() == ShapeKind::Group) {
            // Sliced at once, so that each point is counted once however deep it lies; a member
            // group small enough goes whole into this group's slice instead.
            const std::size_t mark = slices.size();
            count = sliceGroup(static_cast<const Group&>(*item), points, inner, slices);
            if (count > points) {
                // What comes before it in this group is a slice of its own, drawn before it.
                if (i > first)
                    slices.insert(slices.begin() + static_cast<std::ptrdiff_t>(mark),
                                  {&group, first, i, at, held});
                total += held + count;
                first = i + 1;
                held = 0;
                continue;
            }
            slices.resize(mark);
        } else {
            count = pointCount(*item);
        }
        if (held > 0 && held + count > points && item->kind() != ShapeKind::Segment)
            end(i);
        held += count;
    }
    end(group.items.size());
    return total;
}

void walk(const Shape& shape, SceneSink& sink, const Placement& at, const Limits& limits) {
    if (!walkable(shape, at))
        return;
    const Look look = lookOf(shape, at, limits.widest);
    const bool marks = look.pen.visible() || look.brush.visible();
    switch (shape.kind()) {
    case ShapeKind::Group: {
        const auto& group = static_cast<const Group&>(shape);
        walkMembers(group, 0, group.items.size(), sink, at, limits);
        break;
    }
    case ShapeKind::Figure: {
        const auto& figure = static_cast<const Figure&>(shape);
        if (marks && extends(figure.lines))
            walkFigure(figure, look, sink, at, limits);
        break;
    }
    case ShapeKind::Segment: {
        const auto& segment = static_cast<const Segment&>(shape);
        if (look.pen.visible() && extends(segment.x2 - segment.x, segment.y2 - segment.y))
            walkSegment(segment, look.pen, sink, at, limits);
        break;
    }
    case ShapeKind::Oval: {
        const auto& oval = static_cast<const Oval&>(shape);
        if (marks && extends(oval.width, oval.height))
            walkOval(oval, look, sink, at, limits);
        break;
    }
    case ShapeKind::Rectangle: {
        const auto& rect = static_cast<const Rectangle&>(shape);
        if (marks && extends(rect.width, rect.height))
            walkRectangle(rect, look, sink, at, limits);
        break;
    }
    // The program's plots make neither of the next two: one wholly beyond the bound is left out,
    // and one reaching into it is handed on as it is.
    case ShapeKind::RoundRectangle: {
        const auto& rect = static_cast<const RoundRectangle&>(shape);
        const QRectF box(rect.x, rect.y, rect.width, rect.height);
        if (marks && extends(rect.width, rect.height) && withinReach(box.normalized(), limits, at))
            sink.roundRectangle(box, {rect.cornerWidth, rect.cornerHeight}, look, at);
        break;
    }
    case ShapeKind::Arc: {
        const auto& arc = static_cast<const Arc&>(shape);
        const QSizeF size(arc.width, arc.height);
        const QRectF box =
            QRectF(QPointF(arc.x, arc.y) - QPointF(size.width(), size.height()) / 2, size);
        if (marks && extends(arc.width, arc.height) && arc.arcAngle != 0 &&
            withinReach(box.normalized(), limits, at))
            sink.arc({arc.x, arc.y}, size, arc.startAngle, std::clamp(arc.arcAngle, -360.0, 360.0),
                     look, at);
        break;
    }
    case ShapeKind::Pixmap: {
        const auto& pixmap = static_cast<const Pixmap&>(shape);
        const QRectF box(pixmap.x, pixmap.y, pixmap.image.width(), pixmap.image.height());
        if (!pixmap.image.isNull() && withinReach(box, limits, at))
            sink.pixmap({pixmap.x, pixmap.y}, pixmap.image, at);
        break;
    }
    case ShapeKind::Text: {
        const auto& text = static_cast<const Text&>(shape);
        // No character is wider than about its size, nor reaches further than that from the
        // baseline.
        const double reach = text.size * double(text.text.size() + 1);
        const QRectF box(text.x - reach, text.y - reach, 2 * reach, 2 * reach);
        if (text.size > 0 && !text.text.isEmpty() && look.brush.visible() &&
            withinReach(box, limits, at))
            sink.text(text, fontOf(text), look.brush, at);
        break;
    }
    }
}

} // namespace

void walkScene(const Shape& shape, SceneSink& sink, const Placement& at) {
    walk(shape, sink, at, limitsOf(sink));
}

std::vector<Slice> sliceScene(const Group& root, std::size_t points) {
    std::vector<Slice> slices;
    sliceGroup(root, std::max<std::size_t>(points, 1), {}, slices);
    return slices;
}

void walkSlice(const Slice& slice, SceneSink& sink) {
    walkMembers(*slice.group, slice.first, slice.last, sink, slice.at, limitsOf(sink));
}

Color blendOnWhite(Color c, double opacity) {
    const double keep = percent(opacity) / 100;
    const auto channel = [keep, c](int shift) {
        const double v = (c >> shift) & 0xFF;
        return Color(std::lround(255 - (255 - v) * keep)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

} // namespace scene

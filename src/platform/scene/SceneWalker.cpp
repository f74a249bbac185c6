#include "platform/scene/SceneWalker.h"

#include <QFont>
#include <algorithm>
#include <cmath>

namespace scene {

namespace {

double percent(double opacity) { return std::clamp(opacity, 0.0, 100.0); }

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

bool walkable(const Shape& shape, const Placement& at) {
    return finite(at) && numbersFinite(shape);
}

// Where a group's members land: they are scaled about the group's position, which stays put.
Placement membersAt(const Group& group, const Placement& at) {
    const double keep = 1 - group.scale;
    return {at.x(group.x * keep), at.y(group.y * keep), at.scale * group.scale};
}

void walkMembers(const Group& group, std::size_t first, std::size_t last, SceneSink& sink,
                 const Placement& at) {
    const Placement inner = membersAt(group, at);
    sink.beginGroup();
    for (std::size_t i = first; i < last; ++i)
        if (const ShapePtr& item = group.items[i])
            walkScene(*item, sink, inner);
    sink.endGroup();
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

} // namespace

void walkScene(const Shape& shape, SceneSink& sink, const Placement& at) {
    if (!walkable(shape, at))
        return;
    const Look look = lookOf(shape, at, sink.canvasDiagonal());
    const bool marks = look.pen.visible() || look.brush.visible();
    switch (shape.kind()) {
    case ShapeKind::Group: {
        const auto& group = static_cast<const Group&>(shape);
        walkMembers(group, 0, group.items.size(), sink, at);
        break;
    }
    case ShapeKind::Figure: {
        const auto& figure = static_cast<const Figure&>(shape);
        if (marks && !figure.lines.empty())
            sink.figure(figure.lines, look, {at.x(figure.x), at.y(figure.y), at.scale});
        break;
    }
    case ShapeKind::Segment: {
        const auto& segment = static_cast<const Segment&>(shape);
        if (look.pen.visible())
            sink.segment({segment.x, segment.y}, {segment.x2, segment.y2}, look.pen, at);
        break;
    }
    case ShapeKind::Oval: {
        const auto& oval = static_cast<const Oval&>(shape);
        if (marks)
            sink.oval({oval.x, oval.y}, {oval.width, oval.height}, look, at);
        break;
    }
    case ShapeKind::Rectangle: {
        const auto& rect = static_cast<const Rectangle&>(shape);
        if (marks)
            sink.rectangle({rect.x, rect.y, rect.width, rect.height}, look, at);
        break;
    }
    case ShapeKind::RoundRectangle: {
        const auto& rect = static_cast<const RoundRectangle&>(shape);
        if (marks)
            sink.roundRectangle({rect.x, rect.y, rect.width, rect.height},
                                {rect.cornerWidth, rect.cornerHeight}, look, at);
        break;
    }
    case ShapeKind::Arc: {
        const auto& arc = static_cast<const Arc&>(shape);
        if (marks)
            sink.arc({arc.x, arc.y}, {arc.width, arc.height}, arc.startAngle,
                     std::clamp(arc.arcAngle, -360.0, 360.0), look, at);
        break;
    }
    case ShapeKind::Pixmap: {
        const auto& pixmap = static_cast<const Pixmap&>(shape);
        if (!pixmap.image.isNull())
            sink.pixmap({pixmap.x, pixmap.y}, pixmap.image, at);
        break;
    }
    case ShapeKind::Text: {
        const auto& text = static_cast<const Text&>(shape);
        if (text.size > 0 && !text.text.isEmpty() && look.brush.visible())
            sink.text(text, fontOf(text), look.brush, at);
        break;
    }
    }
}

std::vector<Slice> sliceScene(const Group& root, std::size_t points) {
    std::vector<Slice> slices;
    sliceGroup(root, std::max<std::size_t>(points, 1), {}, slices);
    return slices;
}

void walkSlice(const Slice& slice, SceneSink& sink) {
    walkMembers(*slice.group, slice.first, slice.last, sink, slice.at);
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

#include "platform/SceneRenderer.h"

#include "platform/QtColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace scene;

QColor withOpacity(Color color, double percent) {
    QColor c = toQColor(color);
    c.setAlpha(static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0) * 2.55)));
    return c;
}

// What the pen is made of; a pen is only rebuilt when this changes, which matters for scenes
// of tens of thousands of short segments in a handful of styles.
struct PenStyle {
    Color color;
    double width;
    double opacity;
    bool visible() const { return width > 0 && opacity > 0; }
    bool operator==(const PenStyle&) const = default;
};

struct BrushStyle {
    Color color;
    double opacity;
    bool visible() const { return opacity > 0; }
    bool operator==(const BrushStyle&) const = default;
};

PenStyle borderOf(const Shape& s) { return {s.borderColor, s.borderWidth, s.borderOpacity}; }
BrushStyle fillOf(const Shape& s) { return {s.fillColor, s.fillOpacity}; }

// Kept for the thread's lifetime, so repeated paints allocate nothing per point.
struct Buffers {
    std::vector<QPointF> polygon;       // the figure being drawn
    std::vector<QPointF> path;          // pending segments, as runs of connected points
    std::vector<std::size_t> runStarts; // where each run begins in path
    std::vector<QLineF> lines;          // pending runs of a single segment
    void clear() {
        polygon.clear();
        path.clear();
        runStarts.clear();
        lines.clear();
    }
};

Buffers& buffers() {
    thread_local Buffers b;
    return b;
}

// Long particle paths and fine outlines have many points per device pixel, which cost time to
// draw and change nothing that can be seen. A point is left out when it lies within
// kMergeDistance pixels of the point kept before it and within kMergeDeviation pixels of the
// line that is drawn past it instead.
constexpr double kMergeDistance = 0.5;
constexpr double kMergeDeviation = 0.1;

class Renderer {
public:
    explicit Renderer(QPainter& painter) : p_(painter), b_(buffers()) {
        b_.clear();
        updateMergeDistance();
    }

    void draw(const Shape& shape, double dx, double dy) {
        if (!numbersFinite(shape))
            return;
        switch (shape.kind()) {
        case ShapeKind::Group:
            drawGroup(static_cast<const Group&>(shape), dx, dy);
            break;
        case ShapeKind::Figure:
            drawFigure(static_cast<const Figure&>(shape), dx, dy);
            break;
        case ShapeKind::Segment:
            addSegment(static_cast<const Segment&>(shape), dx, dy);
            flushSegments();
            break;
        case ShapeKind::Oval:
            drawOval(static_cast<const Oval&>(shape), dx, dy);
            break;
        case ShapeKind::Rectangle:
            drawRectangle(static_cast<const Rectangle&>(shape), dx, dy);
            break;
        case ShapeKind::RoundRectangle:
            drawRoundRectangle(static_cast<const RoundRectangle&>(shape), dx, dy);
            break;
        case ShapeKind::Arc:
            drawArc(static_cast<const Arc&>(shape), dx, dy);
            break;
        case ShapeKind::Pixmap:
            drawPixmap(static_cast<const Pixmap&>(shape), dx, dy);
            break;
        case ShapeKind::Text:
            drawText(static_cast<const Text&>(shape), dx, dy);
            break;
        }
    }

private:
    // The merge distances in the painter's coordinates, which a scaled group or a printer's
    // resolution makes differ from device pixels.
    void updateMergeDistance() {
        const double scale = std::sqrt(std::fabs(p_.combinedTransform().determinant()));
        const double pixel = scale > 0 ? 1 / scale : 0;
        const bool usable = std::isfinite(pixel);
        mergeDistance2_ = usable ? std::pow(kMergeDistance * pixel, 2) : 0;
        mergeDeviation2_ = usable ? std::pow(kMergeDeviation * pixel, 2) : 0;
    }

    // Whether b may be left out of the path a, b, q: it is near a and next to the line a-q.
    bool mergeable(const QPointF& a, const QPointF& b, const QPointF& q) const {
        const QPointF ab = b - a, aq = q - a;
        if (QPointF::dotProduct(ab, ab) >= mergeDistance2_)
            return false;
        const double length2 = QPointF::dotProduct(aq, aq);
        const double t =
            length2 > 0 ? std::clamp(QPointF::dotProduct(ab, aq) / length2, 0.0, 1.0) : 0;
        const QPointF off = ab - t * aq;
        return QPointF::dotProduct(off, off) < mergeDeviation2_;
    }

    // Appends q to the run of points that begins at runStart, or moves the run's last point to q
    // when that point may be left out; either way q ends the run exactly. The point before the
    // last is never moved, so every point left out lies within the merge distance of one that
    // is kept, however far the path runs out and comes back.
    void extendRun(std::vector<QPointF>& points, std::size_t runStart, const QPointF& q) {
        const std::size_t n = points.size();
        if (n - runStart >= 2 && mergeable(points[n - 2], points[n - 1], q))
            points.back() = q;
        else
            points.push_back(q);
    }

    void usePen(const PenStyle& style) {
        if (pen_ == style)
            return;
        pen_ = style;
        if (!style.visible()) {
            p_.setPen(Qt::NoPen);
            return;
        }
        // Lines end flat at their end points, as the PDF and SVG exports draw them; round ends
        // would also make every wide line several times dearer to draw.
        p_.setPen(QPen(withOpacity(style.color, style.opacity), style.width, Qt::SolidLine,
                       Qt::FlatCap, Qt::RoundJoin));
    }

    void useBrush(const BrushStyle& style) {
        if (brush_ == style)
            return;
        brush_ = style;
        if (style.visible())
            p_.setBrush(withOpacity(style.color, style.opacity));
        else
            p_.setBrush(Qt::NoBrush);
    }

    // Sets pen and brush for a closed shape; false when it would leave no mark.
    bool useOutlineAndFill(const Shape& s) {
        if (!borderOf(s).visible() && !fillOf(s).visible())
            return false;
        usePen(borderOf(s));
        useBrush(fillOf(s));
        return true;
    }

    void drawGroup(const Group& group, double dx, double dy) {
        const double originX = dx + group.x;
        const double originY = dy + group.y;
        const bool scaled = group.scale != 1;
        QTransform saved;
        if (scaled) {
            // Members keep their own coordinates; the group's position stays where it is.
            saved = p_.worldTransform();
            p_.translate(originX, originY);
            p_.scale(group.scale, group.scale);
            p_.translate(-group.x, -group.y);
            dx = 0;
            dy = 0;
            updateMergeDistance();
        }
        for (const ShapePtr& item : group.items) {
            if (!item)
                continue;
            if (item->kind() == ShapeKind::Segment) {
                if (numbersFinite(*item))
                    addSegment(static_cast<const Segment&>(*item), dx, dy);
                continue;
            }
            flushSegments();
            draw(*item, dx, dy);
        }
        flushSegments();
        if (scaled) {
            p_.setWorldTransform(saved);
            updateMergeDistance();
        }
    }

    // Consecutive segments of one style are collected and drawn together: a segment that starts
    // where the previous one ended extends a polyline (a particle path), the rest are drawn with
    // one drawLines call. This keeps scenes of tens of thousands of segments fast.
    void addSegment(const Segment& s, double dx, double dy) {
        const PenStyle style = borderOf(s);
        if (!style.visible())
            return;
        if (!b_.path.empty() && !(pendingStyle_ == style))
            flushSegments();
        pendingStyle_ = style;
        const QPointF start(s.x + dx, s.y + dy);
        if (b_.path.empty() || b_.path.back() != start) {
            b_.runStarts.push_back(b_.path.size());
            b_.path.push_back(start);
        }
        extendRun(b_.path, b_.runStarts.back(), QPointF(s.x2 + dx, s.y2 + dy));
    }

    void flushSegments() {
        if (b_.path.empty())
            return;
        usePen(pendingStyle_);
        b_.runStarts.push_back(b_.path.size());
        for (std::size_t r = 0; r + 1 < b_.runStarts.size(); ++r) {
            const std::size_t start = b_.runStarts[r];
            const std::size_t count = b_.runStarts[r + 1] - start;
            if (count == 2)
                b_.lines.emplace_back(b_.path[start], b_.path[start + 1]);
            else
                p_.drawPolyline(b_.path.data() + start, static_cast<int>(count));
        }
        if (!b_.lines.empty())
            p_.drawLines(b_.lines.data(), static_cast<int>(b_.lines.size()));
        b_.path.clear();
        b_.runStarts.clear();
        b_.lines.clear();
    }

    void drawFigure(const Figure& figure, double dx, double dy) {
        if (figure.lines.empty())
            return;
        const double ox = figure.x + dx;
        const double oy = figure.y + dy;
        std::vector<QPointF>& points = b_.polygon;
        points.clear();
        for (const Figure::Line& l : figure.lines) {
            const QPointF start(l.x1 + ox, l.y1 + oy);
            if (points.empty() || points.back() != start)
                points.push_back(start);
            extendRun(points, 0, QPointF(l.x2 + ox, l.y2 + oy));
        }
        if (points.size() > 1 && points.back() == points.front())
            points.pop_back(); // the closing line the builder added; the polygon closes itself
        const int count = static_cast<int>(points.size());
        const PenStyle border = borderOf(figure);
        if (fillOf(figure).visible() && border.visible() && border.opacity >= 100 &&
            border.width >= 1) {
            // An opaque outline covers the fill's edge, so the fill can skip antialiasing,
            // which for translucent fills costs several times more.
            usePen(PenStyle{0, 0, 0});
            useBrush(fillOf(figure));
            p_.setRenderHint(QPainter::Antialiasing, false);
            p_.drawPolygon(points.data(), count);
            p_.setRenderHint(QPainter::Antialiasing, true);
            usePen(border);
            useBrush(BrushStyle{0, 0});
            p_.drawPolygon(points.data(), count);
        } else if (useOutlineAndFill(figure)) {
            p_.drawPolygon(points.data(), count);
        }
    }

    void drawOval(const Oval& oval, double dx, double dy) {
        if (!useOutlineAndFill(oval))
            return;
        p_.drawEllipse(QPointF(oval.x + dx, oval.y + dy), oval.width / 2, oval.height / 2);
    }

    void drawRectangle(const Rectangle& r, double dx, double dy) {
        if (!useOutlineAndFill(r))
            return;
        p_.drawRect(QRectF(r.x + dx, r.y + dy, r.width, r.height).normalized());
    }

    // The corner sizes are the width and height of the ellipse that rounds each corner.
    void drawRoundRectangle(const RoundRectangle& r, double dx, double dy) {
        if (!useOutlineAndFill(r))
            return;
        p_.drawRoundedRect(QRectF(r.x + dx, r.y + dy, r.width, r.height).normalized(),
                           std::fabs(r.cornerWidth) / 2, std::fabs(r.cornerHeight) / 2);
    }

    // The fill is the pie slice, the outline only the curved part.
    void drawArc(const Arc& arc, double dx, double dy) {
        const QRectF bounds(arc.x + dx - arc.width / 2, arc.y + dy - arc.height / 2, arc.width,
                            arc.height);
        const int start = static_cast<int>(std::lround(std::fmod(arc.startAngle, 360.0) * 16));
        const int span =
            static_cast<int>(std::lround(std::clamp(arc.arcAngle, -360.0, 360.0) * 16));
        if (fillOf(arc).visible()) {
            usePen(PenStyle{0, 0, 0});
            useBrush(fillOf(arc));
            p_.drawPie(bounds.normalized(), start, span);
        }
        if (borderOf(arc).visible()) {
            usePen(borderOf(arc));
            p_.drawArc(bounds.normalized(), start, span);
        }
    }

    void drawPixmap(const Pixmap& pixmap, double dx, double dy) {
        if (!pixmap.image.isNull())
            p_.drawImage(QPointF(pixmap.x + dx, pixmap.y + dy), pixmap.image);
    }

    void drawText(const Text& text, double dx, double dy) {
        if (text.size <= 0 || text.text.isEmpty() || !fillOf(text).visible())
            return;
        QFont font(text.fontName);
        font.setStyleHint(QFont::SansSerif); // a family the system lacks falls back to a sans
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.size))));
        font.setBold(text.bold);
        font.setItalic(text.italic);
        const double width = QFontMetricsF(font).horizontalAdvance(text.text);
        double left = text.x + dx;
        if (text.alignment == TextAlign::Center)
            left -= width / 2;
        else if (text.alignment == TextAlign::Right)
            left -= width;
        p_.setFont(font);
        p_.setPen(withOpacity(text.fillColor, text.fillOpacity));
        pen_.reset(); // the pen now holds the text colour
        p_.drawText(QPointF(left, text.y + dy), text.text);
    }

    QPainter& p_;
    std::optional<PenStyle> pen_;
    std::optional<BrushStyle> brush_;
    PenStyle pendingStyle_{};
    Buffers& b_;
    double mergeDistance2_ = 0; // both squared
    double mergeDeviation2_ = 0;
};

} // namespace

void drawScene(QPainter& painter, const scene::Shape& shape, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Renderer(painter).draw(shape, x, y);
    painter.restore();
}

const QImage& GroundCache::image(const scene::ShapePtr& member, QSize pixels, qreal ratio,
                                 const QColor& ground) {
    if (!member_ || ground_ != ground || image_.size() != pixels ||
        image_.devicePixelRatio() != ratio || !sameShape(*member_, *member)) {
        // Opaque, so putting it down is a copy rather than a blend.
        image_ = QImage(pixels, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
        image_.fill(ground);
        QPainter painter(&image_);
        drawScene(painter, *member);
        member_ = member;
        ground_ = ground;
    }
    return image_;
}

#include "platform/scene/SceneRenderer.h"

#include "platform/scene/QtColor.h"
#include "platform/scene/SceneWalker.h"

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
    c.setAlpha(static_cast<int>(std::lround(percent * 2.55)));
    return c;
}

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

// The painter's window, the device in the painter's units before its transform, where the
// painter may draw on it: within its clip, when it has one. A picture that records has no size
// until it is drawn, and only its clip sets a limit.
QRectF canvasOf(const QPainter& painter) {
    bool invertible = false;
    const QTransform toPainter = painter.worldTransform().inverted(&invertible);
    QRectF canvas;
    if (invertible && !painter.window().isEmpty())
        canvas = toPainter.mapRect(QRectF(painter.window()));
    if (painter.hasClipping()) {
        const QRectF clip = painter.clipBoundingRect();
        canvas = canvas.isNull() ? clip : canvas.intersected(clip);
    }
    return canvas;
}

class ScreenSink : public SceneSink {
public:
    explicit ScreenSink(QPainter& painter)
        : p_(painter), base_(painter.worldTransform()), canvas_(canvasOf(painter)), b_(buffers()) {
        b_.clear();
        updateMergeDistance();
    }

    QRectF canvas() const override { return canvas_; }

    // Draws what is still pending.
    void finish() { flushSegments(); }

    void beginGroup() override { flushSegments(); }
    void endGroup() override { flushSegments(); }

    // Consecutive segments of one style are collected and drawn together: a segment that starts
    // where the previous one ended extends a polyline (a particle path), the rest are drawn with
    // one drawLines call. This keeps scenes of tens of thousands of segments fast.
    void segment(QPointF from, QPointF to, const Pen& pen, const Placement& at) override {
        const Pen placedPen = placed(pen, at);
        if (!b_.path.empty() && !(pendingPen_ == placedPen))
            flushSegments();
        unplaced();
        pendingPen_ = placedPen;
        const QPointF start = map(at, from);
        if (b_.path.empty() || b_.path.back() != start) {
            b_.runStarts.push_back(b_.path.size());
            b_.path.push_back(start);
        }
        extendRun(b_.path, b_.runStarts.back(), map(at, to));
    }

    void figure(std::span<const Figure::Line> lines, const Look& given,
                const Placement& at) override {
        startShape();
        const Look look = placed(given, at);
        std::vector<QPointF>& points = b_.polygon;
        points.clear();
        for (const Figure::Line& l : lines) {
            const QPointF start = map(at, {l.x1, l.y1});
            if (points.empty() || points.back() != start)
                points.push_back(start);
            extendRun(points, 0, map(at, {l.x2, l.y2}));
        }
        if (points.size() > 1 && points.back() == points.front())
            points.pop_back(); // the closing line the builder added; the polygon closes itself
        const int count = static_cast<int>(points.size());
        if (look.brush.visible() && look.pen.visible() && look.pen.opacity >= 100 &&
            look.pen.width >= 1) {
            // An opaque outline covers the fill's edge, so the fill can skip antialiasing,
            // which for translucent fills costs several times more.
            usePen(noPen);
            useBrush(look.brush);
            p_.setRenderHint(QPainter::Antialiasing, false);
            p_.drawPolygon(points.data(), count);
            p_.setRenderHint(QPainter::Antialiasing, true);
            usePen(look.pen);
            useBrush(noBrush);
        } else {
            useLook(look);
        }
        p_.drawPolygon(points.data(), count);
    }

    void oval(QPointF centre, QSizeF size, const Look& look, const Placement& at) override {
        startShape();
        useLook(placed(look, at));
        const double scale = std::fabs(at.scale);
        p_.drawEllipse(map(at, centre), size.width() * scale / 2, size.height() * scale / 2);
    }

    void rectangle(QRectF box, const Look& look, const Placement& at) override {
        startShape();
        useLook(placed(look, at));
        p_.drawRect(map(at, box));
    }

    // The corner sizes are the width and height of the ellipse that rounds each corner.
    void roundRectangle(QRectF box, QSizeF corner, const Look& look, const Placement& at) override {
        startShape();
        useLook(placed(look, at));
        const double scale = std::fabs(at.scale);
        p_.drawRoundedRect(map(at, box), std::fabs(corner.width()) * scale / 2,
                           std::fabs(corner.height()) * scale / 2);
    }

    void arc(QPointF centre, QSizeF size, double start, double sweep, const Look& given,
             const Placement& at) override {
        startShape();
        const Look look = placed(given, at);
        const QRectF bounds =
            map(at, QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
        // A negative scale turns the arc half round about its centre.
        if (at.scale < 0)
            start += 180;
        const int from = static_cast<int>(std::lround(std::fmod(start, 360.0) * 16));
        const int span = static_cast<int>(std::lround(sweep * 16));
        if (look.brush.visible()) {
            usePen(noPen);
            useBrush(look.brush);
            p_.drawPie(bounds, from, span);
        }
        if (look.pen.visible()) {
            usePen(look.pen);
            p_.drawArc(bounds, from, span);
        }
    }

    void pixmap(QPointF topLeft, const QImage& image, const Placement& at) override {
        startShape();
        p_.drawImage(topLeft + place(at), image);
    }

    void text(const Text& text, const QFont& font, const Brush& colour,
              const Placement& at) override {
        startShape();
        const QPointF offset = place(at);
        const double width = QFontMetricsF(font).horizontalAdvance(text.text);
        double left = text.x + offset.x();
        if (text.alignment == TextAlign::Center)
            left -= width / 2;
        else if (text.alignment == TextAlign::Right)
            left -= width;
        p_.setFont(font);
        p_.setPen(withOpacity(colour.color, colour.opacity));
        pen_.reset(); // the pen now holds the text colour
        p_.drawText(QPointF(left, text.y + offset.y()), text.text);
    }

private:
    static constexpr Pen noPen{0, 0, 0};
    static constexpr Brush noBrush{0, 0};

    // Lines and outlines are handed to the painter placed already, in the coordinates the walk
    // began in, which the walk keeps within its bound: the painter's transform is left as the
    // caller set it, and a printer's PDF engine, which writes coordinates as the painter is given
    // them, writes only numbers it can.
    static QPointF map(const Placement& at, QPointF p) { return {at.x(p.x()), at.y(p.y())}; }
    static QRectF map(const Placement& at, const QRectF& box) {
        return QRectF(map(at, box.topLeft()), map(at, box.bottomRight())).normalized();
    }
    static Pen placed(const Pen& pen, const Placement& at) {
        return {pen.color, pen.width * std::fabs(at.scale), pen.opacity};
    }
    static Look placed(const Look& look, const Placement& at) {
        return {placed(look.pen, at), look.brush};
    }
    void unplaced() { place(Placement{}); }

    // Sets the painter up for images and text placed by `at` and returns what to add to their
    // coordinates. Unscaled ones are moved by adding; scaled ones are drawn through the painter's
    // transform, so that text and images scale as well.
    QPointF place(const Placement& at) {
        if (at.scale == 1) {
            if (placed_.scale != 1)
                transform(base_, Placement{});
            return {at.x0, at.y0};
        }
        if (!(placed_ == at)) {
            QTransform t = base_;
            t.translate(at.x0, at.y0);
            t.scale(at.scale, at.scale);
            transform(t, at);
        }
        return {};
    }

    void transform(const QTransform& t, const Placement& at) {
        flushSegments();
        p_.setWorldTransform(t);
        placed_ = at;
        updateMergeDistance();
    }

    // Any shape but a segment ends the pending run of segments, which lies below it; lines and
    // outlines are drawn under the caller's transform.
    void startShape() {
        flushSegments();
        unplaced();
    }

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

    // A pen is only rebuilt when it changes, which matters for scenes of tens of thousands of
    // short segments in a handful of styles.
    void usePen(const Pen& pen) {
        if (pen_ == pen)
            return;
        pen_ = pen;
        if (!pen.visible()) {
            p_.setPen(Qt::NoPen);
            return;
        }
        // Lines end flat at their end points, as the PDF and SVG exports draw them; round ends
        // would also make every wide line several times dearer to draw.
        p_.setPen(QPen(withOpacity(pen.color, pen.opacity), pen.width, Qt::SolidLine, Qt::FlatCap,
                       Qt::RoundJoin));
    }

    void useBrush(const Brush& brush) {
        if (brush_ == brush)
            return;
        brush_ = brush;
        if (brush.visible())
            p_.setBrush(withOpacity(brush.color, brush.opacity));
        else
            p_.setBrush(Qt::NoBrush);
    }

    void useLook(const Look& look) {
        usePen(look.pen);
        useBrush(look.brush);
    }

    void flushSegments() {
        if (b_.path.empty())
            return;
        usePen(pendingPen_);
        b_.runStarts.push_back(b_.path.size());
        for (std::size_t r = 0; r + 1 < b_.runStarts.size(); ++r) {
            const std::size_t start = b_.runStarts[r];
            const std::size_t count = b_.runStarts[r + 1] - start;
            // A run merged into a single point strokes nothing, and a printer's PDF engine
            // would write it as a path with nothing in it, which readers reject.
            const QPointF* run = b_.path.data() + start;
            if (std::all_of(run + 1, run + count, [run](const QPointF& p) { return p == *run; }))
                continue;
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

    QPainter& p_;
    const QTransform base_; // the painter's transform for unscaled shapes
    const QRectF canvas_;
    Placement placed_; // what the painter's transform places, beyond base_
    std::optional<Pen> pen_;
    std::optional<Brush> brush_;
    Pen pendingPen_{};
    Buffers& b_;
    double mergeDistance2_ = 0; // both squared
    double mergeDeviation2_ = 0;
};

template <typename Walk> void drawWith(QPainter& painter, Walk walk) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    ScreenSink sink(painter);
    walk(sink);
    sink.finish();
    painter.restore();
}

} // namespace

void drawScene(QPainter& painter, const scene::Shape& shape, double x, double y, double scale) {
    drawWith(painter, [&](ScreenSink& sink) { walkScene(shape, sink, {x, y, scale}); });
}

void drawSlice(QPainter& painter, const scene::Slice& slice) {
    drawWith(painter, [&](ScreenSink& sink) { walkSlice(slice, sink); });
}

const QImage& GroundCache::image(const std::shared_ptr<const scene::Shape>& member, QSize pixels,
                                 qreal ratio, const QColor& ground) {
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

#include "platform/scene/PaintRecording.h"

#include <QPaintEngine>
#include <QPixmap>
#include <algorithm>

namespace {

QRectF boundsOf(const QPointF* points, std::size_t count) {
    if (count == 0)
        return {};
    QPointF low = points[0], high = points[0];
    for (std::size_t i = 1; i < count; ++i) {
        low = QPointF(std::min(low.x(), points[i].x()), std::min(low.y(), points[i].y()));
        high = QPointF(std::max(high.x(), points[i].x()), std::max(high.y(), points[i].y()));
    }
    return QRectF(low, high);
}

} // namespace

// Takes every call as it is given: with all features claimed, the painter hands shapes, pens and
// transforms over unchanged instead of breaking them down, so playing them onto another painter
// draws what drawing on it directly would have.
class PaintRecording::Engine : public QPaintEngine {
public:
    explicit Engine(PaintRecording& recording) : QPaintEngine(AllFeatures), r_(recording) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        r_.calls_.push_back(State{static_cast<int>(state.state()), state.pen(), state.brush(),
                                  state.transform(), state.renderHints(), state.font()});
        if (state.state() & DirtyPen)
            pen_ = state.pen();
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        draw(Polygon{r_.points_.size(), count, mode}, boundsOf(points, std::size_t(count)), true);
        r_.points_.insert(r_.points_.end(), points, points + count);
    }
    void drawLines(const QLineF* lines, int count) override {
        // A line is its two end points, one after the other.
        draw(Lines{r_.lines_.size(), count},
             boundsOf(reinterpret_cast<const QPointF*>(lines), 2 * std::size_t(count)), true);
        r_.lines_.insert(r_.lines_.end(), lines, lines + count);
    }
    void drawRects(const QRectF* rects, int count) override {
        QRectF bounds;
        for (int i = 0; i < count; ++i)
            bounds |= rects[i].normalized();
        draw(Rects{r_.rects_.size(), count}, bounds, true);
        r_.rects_.insert(r_.rects_.end(), rects, rects + count);
    }
    void drawEllipse(const QRectF& bounds) override {
        draw(Ellipse{bounds}, bounds.normalized(), true);
    }
    void drawPath(const QPainterPath& path) override {
        draw(Path{path}, path.controlPointRect(), true);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        draw(Image{target, pixmap.toImage(), source, Qt::AutoColor}, target.normalized(), false);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        draw(Image{target, image, source, flags}, target.normalized(), false);
    }
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        // A glyph may reach past the text's advance and its font's ascent and descent: the
        // text's height more on every side covers any font.
        const qreal height = item.ascent() + item.descent();
        const QRectF line(baseline.x(), baseline.y() - item.ascent(), item.width(), height);
        r_.calls_.push_back(
            Draw{Text{baseline, item.text()}, line.adjusted(-height, -height, height, height), 1});
    }

private:
    // Records a shape that lies within bounds, outlined with the pen when stroked.
    void draw(Shape shape, QRectF bounds, bool stroked) {
        // A pixel more for antialiasing, and what the pen adds around the shape: up to its
        // width at a join or an end, more at a long miter.
        qreal margin = 1;
        if (stroked && pen_.style() != Qt::NoPen) {
            const bool cosmetic = pen_.isCosmetic() || pen_.widthF() <= 0;
            const qreal width = pen_.widthF() > 0 ? pen_.widthF() : 1;
            const qreal reach = width * std::max<qreal>(1, pen_.miterLimit());
            if (cosmetic)
                margin += reach;
            else
                bounds.adjust(-reach, -reach, reach, reach);
        }
        r_.calls_.push_back(Draw{std::move(shape), bounds, margin});
    }

    PaintRecording& r_;
    QPen pen_;
};

PaintRecording::PaintRecording() : engine_(std::make_unique<Engine>(*this)) {}

PaintRecording::~PaintRecording() = default;

void PaintRecording::clear(QSize pixels, qreal ratio) {
    pixels_ = pixels;
    ratio_ = ratio;
    calls_.clear();
    points_.clear();
    lines_.clear();
    rects_.clear();
}

QPaintEngine* PaintRecording::paintEngine() const { return engine_.get(); }

int PaintRecording::metric(PaintDeviceMetric metric) const {
    // Fonts are resolved as for the images the recording is played onto.
    static const QImage image(1, 1, QImage::Format_RGB32);
    switch (metric) {
    case PdmWidth:
        return pixels_.width();
    case PdmHeight:
        return pixels_.height();
    case PdmWidthMM:
        return qRound(pixels_.width() * 1000.0 / image.dotsPerMeterX());
    case PdmHeightMM:
        return qRound(pixels_.height() * 1000.0 / image.dotsPerMeterY());
    case PdmNumColors:
        return image.colorCount();
    case PdmDepth:
        return image.depth();
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return image.logicalDpiX();
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return image.logicalDpiY();
    case PdmDevicePixelRatio:
        return static_cast<int>(ratio_);
    case PdmDevicePixelRatioScaled:
        return qRound(ratio_ * devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

void PaintRecording::play(QPainter& painter) const {
    painter.save();
    const QTransform base = painter.worldTransform();
    // A recorded transform ends in the scaling to the recording's device pixels, which the
    // painter adds itself: it is taken off before the painter's own transform is put on.
    const QTransform afterRecorded = QTransform::fromScale(1 / ratio_, 1 / ratio_) * base;
    QTransform transform = base;
    const QPaintDevice& device = *painter.device();
    const QRectF area(0, 0, device.width() / device.devicePixelRatio(),
                      device.height() / device.devicePixelRatio());
    // The font of the text to come, set only when text is drawn: fonts are dear to make.
    const QFont* font = nullptr;
    for (const Call& call : calls_) {
        if (const auto* draw = std::get_if<Draw>(&call)) {
            if (!transform.mapRect(draw->reach)
                     .adjusted(-draw->margin, -draw->margin, draw->margin, draw->margin)
                     .intersects(area))
                continue;
            if (font && std::holds_alternative<Text>(draw->shape)) {
                // A font keeps the glyphs it looked up in its shared data, so painters on
                // different threads must each have their own.
                QFont own;
                own.fromString(font->toString());
                painter.setFont(own);
                font = nullptr;
            }
            playShape(painter, draw->shape);
            continue;
        }
        const State& s = std::get<State>(call);
        if (s.dirty & QPaintEngine::DirtyPen)
            painter.setPen(s.pen);
        if (s.dirty & QPaintEngine::DirtyBrush)
            painter.setBrush(s.brush);
        if (s.dirty & QPaintEngine::DirtyTransform) {
            transform = s.transform * afterRecorded;
            painter.setWorldTransform(transform);
        }
        if (s.dirty & QPaintEngine::DirtyHints) {
            painter.setRenderHints(~s.hints, false);
            painter.setRenderHints(s.hints, true);
        }
        if (s.dirty & QPaintEngine::DirtyFont)
            font = &s.font;
    }
    painter.restore();
}

void PaintRecording::playShape(QPainter& painter, const Shape& shape) const {
    if (const auto* p = std::get_if<Polygon>(&shape)) {
        const QPointF* points = points_.data() + p->first;
        switch (p->mode) {
        case QPaintEngine::PolylineMode:
            painter.drawPolyline(points, p->count);
            break;
        case QPaintEngine::ConvexMode:
            painter.drawConvexPolygon(points, p->count);
            break;
        case QPaintEngine::WindingMode:
            painter.drawPolygon(points, p->count, Qt::WindingFill);
            break;
        default:
            painter.drawPolygon(points, p->count, Qt::OddEvenFill);
            break;
        }
    } else if (const auto* l = std::get_if<Lines>(&shape)) {
        painter.drawLines(lines_.data() + l->first, l->count);
    } else if (const auto* r = std::get_if<Rects>(&shape)) {
        painter.drawRects(rects_.data() + r->first, r->count);
    } else if (const auto* e = std::get_if<Ellipse>(&shape)) {
        painter.drawEllipse(e->bounds);
    } else if (const auto* path = std::get_if<Path>(&shape)) {
        // A path keeps what it works out for drawing in its shared data, so painters on
        // different threads must each have their own.
        QPainterPath own;
        own.setFillRule(path->path.fillRule());
        own.addPath(path->path);
        painter.drawPath(own);
    } else if (const auto* i = std::get_if<Image>(&shape)) {
        painter.drawImage(i->target, i->image, i->source, i->flags);
    } else if (const auto* t = std::get_if<Text>(&shape)) {
        painter.drawText(t->baseline, t->text);
    }
}

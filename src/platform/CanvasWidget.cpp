#include "platform/CanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <cmath>
#include <exception>

namespace {

std::int64_t px(double v) { return static_cast<std::int64_t>(std::floor(v)); }

// Runs job on one of Qt's pool threads and waits for it; what it throws is thrown here, where
// the paint was asked for.
void runOnPool(const std::function<void()>& job) {
    QSemaphore done;
    std::exception_ptr failure;
    QThreadPool::globalInstance()->start([&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        done.release();
    });
    done.acquire();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    // The paint handler fills the whole canvas itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

const QImage& CanvasWidget::renderFrame() {
    CanvasFrame frame = onPaint ? onPaint() : CanvasFrame{};

    const QSizeF area = size();
    const qreal ratio = devicePixelRatio();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (image_.size() != pixels)
        image_ = QImage(pixels, QImage::Format_RGB32); // opaque, so showing it is a copy
    image_.setDevicePixelRatio(ratio);

    const scene::Group* scene = frame.scene.get();
    const bool keep = frame.keepFirstMember && scene && scene->scale == 1 &&
                      !scene->items.empty() && scene->items.front();
    // The job takes the frame along and drops it there: a big scene takes a while to free, and
    // nothing but this drawing holds it.
    runOnPool([&, frame = std::move(frame)]() mutable {
        const QImage* kept =
            keep ? &kept_.image(scene->items.front(), pixels, ratio, frame.ground) : nullptr;
        {
            QPainter painter(&image_);
            drawFrame(painter, frame, area, kept);
        }
        frame = CanvasFrame{};
    });
    return image_;
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    const QImage& frame = renderFrame();
    QPainter(this).drawImage(0, 0, frame);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    pressTaken_ = onMouseDown && onMouseDown(px(p.x()), px(p.y()));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (event->buttons() != Qt::NoButton) {
        if (pressTaken_ && onMouseDrag)
            onMouseDrag(px(p.x()), px(p.y()));
    } else if (onMouseMove) {
        onMouseMove(px(p.x()), px(p.y()));
    }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressTaken_)
        return;
    pressTaken_ = false;
    const QPointF p = event->position();
    if (onMouseUp)
        onMouseUp(px(p.x()), px(p.y()));
}

void CanvasWidget::enterEvent(QEnterEvent*) {
    if (onMouseEnter)
        onMouseEnter();
}

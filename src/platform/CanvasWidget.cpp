#include "platform/CanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <cmath>
#include <exception>

namespace {
std::int64_t px(double v) { return static_cast<std::int64_t>(std::floor(v)); }
} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    // The paint handler fills the whole canvas itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

const QImage& CanvasWidget::renderFrame() {
    const qreal ratio = devicePixelRatio();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (frame_.size() != pixels)
        frame_ = QImage(pixels, QImage::Format_RGB32); // opaque, so showing it is a copy
    frame_.setDevicePixelRatio(ratio);
    if (!onPaint) {
        frame_.fill(Qt::white);
        return frame_;
    }

    QSemaphore done;
    std::exception_ptr failure;
    QThreadPool::globalInstance()->start([&] {
        try {
            QPainter painter(&frame_);
            onPaint(painter);
        } catch (...) {
            failure = std::current_exception();
        }
        done.release();
    });
    done.acquire();
    if (failure)
        std::rethrow_exception(failure);
    return frame_;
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

#include "platform/CanvasWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
std::int64_t px(double v) { return static_cast<std::int64_t>(std::floor(v)); }
} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    // The paint handler fills the whole canvas itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (onPaint)
        onPaint(painter);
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

/*
 * Draws a flat colour swatch with a bevelled border and passes mouse presses and releases to
 * handler functions its owner sets. Each setter stores its value and calls update(), so the next
 * paint uses it. paintEvent fills the whole rectangle first and then draws the two edge bands over
 * it. A press records whether onMouseDown accepted it, and the matching release reaches onMouseUp
 * only then.
 */
#include "inspector/ColorSwatch.h"

#include "platform/scene/QtColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

void ColorSwatch::setFillColor(Color color) {
    fill_ = color;
    update();
}

void ColorSwatch::setBorderWidth(int width) {
    borderWidth_ = width;
    update();
}

void ColorSwatch::setEdgeColors(const QColor& topLeft, const QColor& bottomRight) {
    topLeft_ = topLeft;
    bottomRight_ = bottomRight;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // Clamping keeps the bands from crossing: a 10×6 swatch with width 5 draws 3-pixel bands, and
    // a negative width draws none.
    const int b = std::clamp(borderWidth_, 0, std::min(w, h) / 2);
    painter.fillRect(rect(), toQColor(fill_));
    if (b == 0)
        return;
    painter.setPen(Qt::NoPen);
    // Each edge pair is a band of b pixels along two sides, mitred at the far corners.
    painter.setBrush(topLeft_);
    // The two polygons share the diagonals from (w,0) to (w-b,b) and from (0,h) to (b,h-b), so
    // together they cover the border ring exactly once.
    painter.drawPolygon(QPolygon({{0, 0}, {w, 0}, {w - b, b}, {b, b}, {b, h - b}, {0, h}}));
    painter.setBrush(bottomRight_);
    painter.drawPolygon(QPolygon({{w, h}, {0, h}, {b, h - b}, {w - b, h - b}, {w - b, b}, {w, 0}}));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // With no handler set, the press is not taken, and the release that follows calls nothing.
    pressTaken_ = onMouseDown && onMouseDown(p.x(), p.y());
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressTaken_)
        return;
    // Cleared before calling out, so a second release without a new press is ignored.
    pressTaken_ = false;
    const QPoint p = event->position().toPoint();
    if (onMouseUp)
        onMouseUp(p.x(), p.y());
}

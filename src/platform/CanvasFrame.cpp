#include "platform/CanvasFrame.h"

#include "platform/SceneRenderer.h"

#include <QPainter>

void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept) {
    if (kept) {
        painter.drawImage(QPointF(0, 0), *kept);
        scene::Group rest = *frame.scene;
        rest.items.erase(rest.items.begin());
        drawScene(painter, rest);
    } else {
        painter.fillRect(QRectF(QPointF(0, 0), size), frame.ground);
        if (frame.scene)
            drawScene(painter, *frame.scene);
    }
    if (frame.line) {
        painter.setPen(Qt::black);
        painter.drawLine(*frame.line);
    }
}

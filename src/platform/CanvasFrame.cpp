#include "platform/CanvasFrame.h"

#include "platform/PaintRecording.h"
#include "platform/SceneRenderer.h"

#include <QPainter>

void recordScene(PaintRecording& recording, const CanvasFrame& frame, QSizeF size,
                 bool withoutFirst) {
    recording.clear(size.toSize());
    if (!frame.scene)
        return;
    QPainter painter(&recording);
    if (withoutFirst) {
        scene::Group rest = *frame.scene;
        rest.items.erase(rest.items.begin());
        drawScene(painter, rest);
    } else {
        drawScene(painter, *frame.scene);
    }
}

void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size,
               const PaintRecording& scene, const QImage* kept) {
    if (kept)
        painter.drawImage(QPointF(0, 0), *kept);
    else
        painter.fillRect(QRectF(QPointF(0, 0), size), frame.ground);
    scene.play(painter);
    if (frame.line) {
        painter.setPen(Qt::black);
        painter.drawLine(*frame.line);
    }
}

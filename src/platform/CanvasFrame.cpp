/*
 * Draws a canvas frame with a QPainter: the ground or a kept image of it, then the scene or a
 * recording of it, then the drag line on top. walkScene is shared by direct drawing and by
 * recording. It can leave out the scene's first member when that member is already in the kept
 * image.
 */
#include "platform/CanvasFrame.h"

#include "platform/PaintRecording.h"
#include "platform/SceneRenderer.h"

#include <QPainter>

namespace {

void walkScene(QPainter& painter, const CanvasFrame& frame, bool withoutFirst) {
    if (!frame.scene)
        return;
    if (withoutFirst) {
        // The frame's scene is shared and const, so the first member is dropped from a copy.
        scene::Group rest = *frame.scene;
        rest.items.erase(rest.items.begin());
        drawScene(painter, rest);
    } else {
        drawScene(painter, *frame.scene);
    }
}

} // namespace

std::size_t pointCount(const scene::Shape& shape) {
    switch (shape.kind()) {
    case scene::ShapeKind::Group: {
        std::size_t count = 0;
        // Null members count nothing, and every kind other than groups and figures counts one
        // point.
        for (const scene::ShapePtr& item : static_cast<const scene::Group&>(shape).items)
            if (item)
                count += pointCount(*item);
        return count;
    }
    case scene::ShapeKind::Figure:
        return static_cast<const scene::Figure&>(shape).lines.size();
    default:
        return 1;
    }
}

void recordScene(PaintRecording& recording, const CanvasFrame& frame, QSizeF size,
                 bool withoutFirst) {
    recording.clear(size.toSize());
    QPainter painter(&recording);
    walkScene(painter, frame, withoutFirst);
}

void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
               const PaintRecording* recorded) {
    if (kept)
        painter.drawImage(QPointF(0, 0), *kept);
    else
        painter.fillRect(QRectF(QPointF(0, 0), size), frame.ground);
    if (recorded)
        recorded->play(painter);
    else
        walkScene(painter, frame, kept);
    if (frame.line) {
        painter.setPen(Qt::black);
        painter.drawLine(*frame.line);
    }
}

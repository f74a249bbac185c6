#include "platform/scene/CanvasFrame.h"

#include "platform/scene/PaintRecording.h"
#include "platform/scene/SceneRenderer.h"

#include <QPainter>

namespace {

// The ground (or the kept image), then the scene as `drawScene` draws it, then the line.
template <typename DrawScene>
void drawLayers(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
                DrawScene drawScene) {
    if (kept)
        painter.drawImage(QPointF(0, 0), *kept);
    else
        painter.fillRect(QRectF(QPointF(0, 0), size), frame.ground);
    drawScene();
    if (frame.line) {
        painter.setPen(Qt::black);
        painter.drawLine(*frame.line);
    }
}

} // namespace

std::vector<scene::Slice> sliceFrame(const CanvasFrame& frame, bool withoutFirst,
                                     std::size_t points) {
    if (!frame.scene)
        return {};
    return scene::sliceScene(*frame.scene, points, withoutFirst ? 1 : 0);
}

void recordSlice(PaintRecording& recording, const scene::Slice& slice, QSizeF size) {
    recording.clear(size.toSize());
    QPainter painter(&recording);
    drawSlice(painter, slice);
}

void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
               std::span<const scene::Slice> slices) {
    drawLayers(painter, frame, size, kept, [&] {
        for (const scene::Slice& slice : slices)
            drawSlice(painter, slice);
    });
}

void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
               std::span<const std::unique_ptr<PaintRecording>> slices) {
    drawLayers(painter, frame, size, kept, [&] {
        for (const std::unique_ptr<PaintRecording>& slice : slices)
            slice->play(painter);
    });
}

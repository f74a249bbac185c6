/*
 * Paints a canvas frame in layers. First comes the ground with its kept layer, or an image that
 * already holds both. Then come the scene's slices, either drawn directly or replayed from
 * recordings made by recordSlice. drawLine adds a black line on top, and sliceFrame splits the
 * scene into the slices that the two drawFrame forms take.
 */
#include "platform/scene/CanvasFrame.h"

#include "platform/scene/PaintRecording.h"
#include "platform/scene/SceneRenderer.h"

#include <QPainter>

namespace {

// The ground and the kept layer (or the kept image of both), then the scene's slices as
// `drawSlices` draws them.
template <typename DrawSlices>
void drawLayers(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
                DrawSlices drawSlices) {
    // A given image takes the place of both the ground fill and the kept layer.
    if (kept) {
        painter.drawImage(QPointF(0, 0), *kept);
    } else {
        painter.fillRect(QRectF(QPointF(0, 0), size), frame.ground);
        if (frame.kept)
            drawScene(painter, *frame.kept);
    }
    drawSlices();
}

} // namespace

std::vector<scene::Slice> sliceFrame(const CanvasFrame& frame, std::size_t points) {
    if (!frame.scene)
        return {};
    return scene::sliceScene(*frame.scene, points);
}

void recordSlice(PaintRecording& recording, const scene::Slice& slice, QSize pixels, qreal ratio) {
    // The recording is cleared to the given pixel size and ratio before the slice is drawn into
    // it.
    recording.clear(pixels, ratio);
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

void drawLine(QPainter& painter, const CanvasFrame& frame) {
    // A frame without a line draws nothing here.
    if (!frame.line)
        return;
    painter.setPen(Qt::black);
    painter.drawLine(*frame.line);
}

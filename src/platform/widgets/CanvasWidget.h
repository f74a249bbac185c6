#pragma once

#include "platform/scene/CanvasFrame.h"
#include "platform/scene/PaintRecording.h"
#include "platform/scene/SceneRenderer.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// A drawing surface whose behaviour lives in its owner's handlers: paint, a mouse press that
// says whether it takes the press, and the drag, release, move and enter that follow. Drag and
// release are delivered only after a press that was taken. Positions are canvas pixels.
//
// The paint handler runs on the GUI thread, like every other handler: it reads the model, the
// menus and the widgets and returns the frame to show. The frame is drawn into the canvas's image
// by Qt's pool threads: a small one whole by one of them; a big one's scene cut into slices that
// pool threads and the GUI thread walk at once into recordings of painter calls, which pool
// threads then play into the image, each into a band of rows, while the GUI thread frees the
// scene. The frame's line goes over the finished image, and the image on screen.
// Rasterising on the GUI thread would make Qt's raster engine split every long translucent fill
// across its own thread pool and wait for each part, which costs more than the drawing on the
// plot's many translucent shapes; on a pool thread it draws them itself.
//
// A paint handler that throws leaves the canvas showing its last picture, with the last frame's
// ground over any part the canvas has grown by since; the failure's message shows once after that
// paint, and again only after a paint that succeeded.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    std::function<CanvasFrame()> onPaint;
    std::function<bool(std::int64_t x, std::int64_t y)> onMouseDown;
    std::function<void(std::int64_t x, std::int64_t y)> onMouseDrag;
    std::function<void(std::int64_t x, std::int64_t y)> onMouseUp;
    std::function<void(std::int64_t x, std::int64_t y)> onMouseMove;
    std::function<void()> onMouseEnter;

    // Asks for a paint at the next turn of the event loop.
    void invalidate() { update(); }
    // Paints at once.
    void refresh() { repaint(); }

    // Runs the paint handler, draws its frame into the canvas's image and returns the image, as
    // a paint would show it. What the handler or the drawing throws reaches the caller.
    const QImage& renderFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    // The steps of renderFrame (see the class's comment).
    struct Recorded {
        const QImage* kept; // the kept layer on the ground, if the frame has one
        std::span<const std::unique_ptr<PaintRecording>> slices;
    };
    bool fitImage();
    int bandsFor(const CanvasFrame& frame, std::span<const scene::Slice> slices) const;
    const QImage* keptImage(const CanvasFrame& frame);
    void drawWhole(const CanvasFrame& frame, QSize canvas, std::span<const scene::Slice> slices);
    Recorded recordSlices(const CanvasFrame& frame, std::span<const scene::Slice> slices);
    void playInBands(CanvasFrame& frame, QSize canvas, const Recorded& recorded, int bands);

    bool pressTaken_ = false;
    bool failureShown_ = false;            // since the last paint that succeeded
    QColor ground_ = CanvasFrame().ground; // of the last frame the paint handler gave
    // Kept between paints, so a paint need not allocate a canvas-sized image or the room for a
    // big scene's points.
    QImage image_;
    std::vector<std::unique_ptr<PaintRecording>> recordings_; // the frame's scene, slice by slice
    GroundCache kept_; // the frame's kept layer on its ground
};

#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

class QPainter;

// A drawing surface whose behaviour lives in its owner's handlers: paint, a mouse press that
// says whether it takes the press, and the drag, release, move and enter that follow. Drag and
// release are delivered only after a press that was taken. Positions are canvas pixels.
//
// The paint handler draws into an image of the canvas on one of Qt's pool threads while the
// GUI thread waits, and the image is then put on screen. Painting on the GUI thread makes Qt's
// raster engine split every long translucent fill across its thread pool and wait for each
// part, which costs more than the drawing on the plot's many translucent shapes; on a pool
// thread it draws them itself. The handler may read the model and widgets as usual: nothing
// else runs while it does.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    std::function<bool(std::int64_t x, std::int64_t y)> onMouseDown;
    std::function<void(std::int64_t x, std::int64_t y)> onMouseDrag;
    std::function<void(std::int64_t x, std::int64_t y)> onMouseUp;
    std::function<void(std::int64_t x, std::int64_t y)> onMouseMove;
    std::function<void()> onMouseEnter;

    // Asks for a paint at the next turn of the event loop.
    void invalidate() { update(); }
    // Paints at once.
    void refresh() { repaint(); }

    // Runs the paint handler into the canvas's image and returns the image, as a paint would
    // show it.
    const QImage& renderFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool pressTaken_ = false;
    QImage frame_; // kept between paints, so a paint need not allocate a canvas-sized image
};

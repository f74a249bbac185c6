#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QPainter;

// A drawing surface whose behaviour lives in its owner's handlers: paint, a mouse press that
// says whether it takes the press, and the drag, release, move and enter that follow. Drag and
// release are delivered only after a press that was taken. Positions are canvas pixels.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool pressTaken_ = false;
};

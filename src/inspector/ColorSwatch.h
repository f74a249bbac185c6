#pragma once

#include "platform/core/Color.h"

#include <QColor>
#include <QWidget>
#include <functional>

// A small rectangle filled with one colour, with a two-pixel border whose top-left and
// bottom-right edges have colours of their own, so it can look raised or sunken like a button.
// What a press and a release do is up to the owner's handlers; the release reaches the swatch
// that took the press wherever the pointer is let go.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr) : QWidget(parent) {}

    Color fillColor() const { return fill_; }
    void setFillColor(Color color);

    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    QColor topLeftColor() const { return topLeft_; }
    QColor bottomRightColor() const { return bottomRight_; }
    void setEdgeColors(const QColor& topLeft, const QColor& bottomRight);

    // Returns whether the swatch takes the press (and so gets the release).
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Color fill_ = 0;
    int borderWidth_ = 2;
    QColor topLeft_;
    QColor bottomRight_;
    bool pressTaken_ = false;
};

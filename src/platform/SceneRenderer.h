#pragma once

#include "platform/Scene.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

class QPainter;

// Draws a shape tree with QPainter (screen, print, clipboard), antialiased, offset by (x, y).
// Positions are in the coordinates of the enclosing group: a figure's lines are offset by the
// figure's own position, a segment runs from its position to (x2, y2), and a group's scale
// scales its members about the group's position. A shape with a non-finite coordinate or size
// is left out. The painter's state is restored afterwards.
void drawScene(QPainter& painter, const scene::Shape& shape, double x = 0, double y = 0);

// Fills an area of the given size at the painter's origin with a ground colour and draws a
// scene on it, as fillRect and drawScene would. The scene's first member is kept drawn on the
// ground in an image, reused while that member stays the same shape tree and the device the
// same size: the plot's first member is the undeformed objects, which stay put while the model
// deforms and are the dearest part of a frame. Only a painter drawing untransformed over a
// whole image uses the kept image; any other simply fills and draws. The last first member is
// held for the comparison, so a tree must not be changed once painted (scenes are built afresh
// for every paint anyway).
class GroundCache {
public:
    void paint(QPainter& painter, const QSizeF& size, const scene::Group& scene,
               const QColor& ground);

private:
    scene::ShapePtr layer_; // the first member the image shows
    QColor ground_;
    QImage image_;
};

#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalker.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

class QPainter;

// Draws a shape tree with QPainter (screen, print, clipboard), antialiased, scaled by `scale` and
// then offset by (x, y). Positions are in the coordinates of the enclosing group: a figure's lines
// are offset by the figure's own position, a segment runs from its position to (x2, y2), and a
// group's scale scales its members about the group's position. A shape with a non-finite
// coordinate or size is left out. The painter's state is restored afterwards.
void drawScene(QPainter& painter, const scene::Shape& shape, double x = 0, double y = 0,
               double scale = 1);

// Draws a slice of a tree (see scene::sliceScene) as drawScene draws it within the whole tree.
void drawSlice(QPainter& painter, const scene::Slice& slice);

// A layer drawn on a ground colour, kept in an opaque image between paints and drawn afresh only
// when the layer stops being the same shape tree or the ground or the image's size changes: the
// plot's undeformed objects stay put while the model deforms. The layer last drawn is held for the
// comparison, so a tree must not be changed once drawn (scenes are built afresh for every paint
// anyway).
class GroundCache {
public:
    const QImage& image(const std::shared_ptr<const scene::Shape>& member, QSize pixels,
                        qreal ratio, const QColor& ground);

private:
    std::shared_ptr<const scene::Shape> member_; // what the image shows
    QColor ground_;
    QImage image_;
};

#pragma once

#include "platform/Scene.h"

#include <QColor>
#include <QLineF>
#include <QSizeF>
#include <cstddef>
#include <memory>
#include <optional>

class PaintRecording;
class QImage;
class QPainter;

// What one paint of a canvas shows: a scene tree on a ground colour, and a line over it (a mouse
// drag). A paint handler builds it on the GUI thread from the model, the menus and the widgets;
// nothing changes it once built and drawing it needs none of them, so it can be drawn anywhere.
struct CanvasFrame {
    QColor ground = Qt::white;
    std::shared_ptr<const scene::Group> scene; // none: the ground alone
    // The scene's first member may stay drawn on the ground between paints while it stays the
    // same tree: the plot's undeformed objects, which do not move while the model deforms.
    bool keepFirstMember = false;
    std::optional<QLineF> line; // black, one pixel wide, not antialiased
};

// How many points the shape and its members hold: a measure of the work of drawing it.
std::size_t pointCount(const scene::Shape& shape);

// Walks the frame's scene, all but its first member when withoutFirst, into recording, which
// covers an area of the given size.
void recordScene(PaintRecording& recording, const CanvasFrame& frame, QSizeF size,
                 bool withoutFirst);

// Draws the frame over the area of the given size at the painter's origin: its ground, or kept,
// the ground with the scene's first member already drawn on it; the scene, played from recorded
// (see recordScene) when given, else walked here; and the line.
void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
               const PaintRecording* recorded);

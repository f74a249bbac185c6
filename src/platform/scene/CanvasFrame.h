#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalker.h"

#include <QColor>
#include <QLineF>
#include <QSizeF>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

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

// The frame's scene, all but its first member when withoutFirst, cut into slices of about `points`
// points each, to be recorded apart (see recordSlice). They point into the frame's scene.
std::vector<scene::Slice> sliceFrame(const CanvasFrame& frame, bool withoutFirst,
                                     std::size_t points);

// Walks one slice of a frame's scene into recording, which covers an area of the given size.
void recordSlice(PaintRecording& recording, const scene::Slice& slice, QSizeF size);

// Draws the frame over the area of the given size at the painter's origin: its ground, or kept,
// the ground with the scene's first member already drawn on it; the scene, its slices (see
// sliceFrame) walked here in order; and the line.
void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
               std::span<const scene::Slice> slices);

// The same, with the scene played from the recordings of its slices, in order (see sliceFrame).
void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
               std::span<const std::unique_ptr<PaintRecording>> slices);

#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalker.h"

#include <QColor>
#include <QLineF>
#include <QSize>
#include <QSizeF>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class PaintRecording;
class QImage;
class QPainter;

// What one paint of a canvas shows, bottom to top: a ground colour, a kept layer, a scene and a
// line (a mouse drag). A paint handler builds it on the GUI thread from the model, the menus and
// the widgets; nothing changes it once built and drawing it needs none of them, so it can be
// drawn anywhere.
struct CanvasFrame {
    QColor ground = Qt::white;
    // A layer the canvas keeps drawn on the ground between paints for as long as it stays the
    // same tree, so that a paint draws only the scene over it: the plot's undeformed objects,
    // which stay put while the model deforms. None: every paint draws the scene on the ground.
    std::shared_ptr<const scene::Shape> kept;
    std::shared_ptr<const scene::Group> scene; // none: nothing over the ground and kept layer
    std::optional<QLineF> line;                // black, one pixel wide, not antialiased
};

// The frame's scene cut into slices of about `points` points each, to be recorded apart (see
// recordSlice). They point into the frame's scene.
std::vector<scene::Slice> sliceFrame(const CanvasFrame& frame, std::size_t points);

// Walks one slice of a frame's scene into recording, which covers `pixels` device pixels at
// `ratio` device pixels to a canvas pixel.
void recordSlice(PaintRecording& recording, const scene::Slice& slice, QSize pixels, qreal ratio);

// Draws the frame but its line over the area of the given size at the painter's origin: `kept`,
// the image of the ground with the kept layer on it, or without one the ground and the kept layer
// drawn here; then the scene, its slices (see sliceFrame) walked here in order.
void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
               std::span<const scene::Slice> slices);

// The same, with the scene played from the recordings of its slices, in order (see sliceFrame).
void drawFrame(QPainter& painter, const CanvasFrame& frame, QSizeF size, const QImage* kept,
               std::span<const std::unique_ptr<PaintRecording>> slices);

// Draws the frame's line, if it has one, over what the painter's device already shows. A line
// that is not antialiased steps where its own slope says, so it is drawn in one piece: drawn in
// bands, each band would start its steps afresh and the line would jog at the bands' edges.
void drawLine(QPainter& painter, const CanvasFrame& frame);

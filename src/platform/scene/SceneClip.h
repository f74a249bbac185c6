#pragma once

#include "platform/scene/Scene.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <span>
#include <vector>

// Cutting geometry to a rectangle. The scene walker keeps what it hands a back-end within a
// bound some way beyond the canvas, since the back-ends cannot write coordinates of any size (a
// far-sheared model's lines reach thousands of canvas widths). The cuts are geometric: what lies
// inside the rectangle is kept exactly, so a line is shortened, never bent.
namespace scene {

// The part of the segment from a to b inside box (edges included); none when it misses the box.
std::optional<QLineF> clipSegment(QPointF a, QPointF b, const QRectF& box);

// The closed polygon through the points cut to box, as a closed polygon: the parts beyond the
// box are replaced by runs along its edges. Empty when nothing of it lies inside.
std::vector<QPointF> clipPolygon(std::span<const QPointF> points, const QRectF& box);

// The lines of the closed polygon through the points, the last one back to the first.
std::vector<Figure::Line> closedLines(std::span<const QPointF> points);

// A figure's lines cut to box, as the lines of the one closed polygon they trace.
std::vector<Figure::Line> clipFigure(std::span<const Figure::Line> lines, const QRectF& box);

// Whether every end of the figure's lines lies in box.
bool figureWithin(std::span<const Figure::Line> lines, const QRectF& box);

// The part of the ellipse of the given size centred on centre that lies inside box, as a convex
// polygon whose curved side departs from the ellipse by no more than tolerance. Empty when
// nothing of it lies inside.
std::vector<QPointF> clipEllipse(QPointF centre, QSizeF size, const QRectF& box, double tolerance);

} // namespace scene

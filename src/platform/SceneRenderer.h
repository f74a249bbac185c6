#pragma once

#include "platform/Scene.h"

class QPainter;

// Draws a shape tree with QPainter (screen, print, clipboard), antialiased, offset by (x, y).
// Positions are in the coordinates of the enclosing group: a figure's lines are offset by the
// figure's own position, a segment runs from its position to (x2, y2), and a group's scale
// scales its members about the group's position. A shape with a non-finite coordinate or size
// is left out. The painter's state is restored afterwards.
void drawScene(QPainter& painter, const scene::Shape& shape, double x = 0, double y = 0);

#pragma once

#include <cstdint>
#include <vector>

// Add Objects on the model alone: the objects chosen in the dialog, then laid out by the
// placement drag on the plot canvas, which ends the placement once it has made a model that can
// be measured.
namespace Module_Globals {

// The objects ticked and, when Lines is ticked, the angles of the lines typed, in order. Without
// an angle the model gets two lines along the box's diagonals. A new run waits for its
// placement drag.
void chooseObjects(bool withBox, bool withCircle, bool withTriangle, bool withLines,
                   const std::vector<double>& angles);

// Lays every object out (whatever was ticked; the check marks decide what shows) in the square
// pressed at (x0, y0) and dragged to (x, y): its side is the larger of the two moves and it lies
// towards the mouse, on the positive side of an axis the mouse has not left. Returns whether the
// placement may end there: the square has a size and every triangle bisector and line is long
// enough to measure. (Without the circle, the triangle inside a 10-pixel box has all three
// corners on the centre.)
bool layOutPlacement(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y);

// Ends a placement that layOutPlacement accepted: the objects as laid out are the undeformed
// ones, a new run starts in the log and step 0 is measured.
void endPlacement();

} // namespace Module_Globals

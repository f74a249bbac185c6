#pragma once

#include <QString>

// Rotate Objects and Rescale Objects: every marker point moves about the model centre; with
// alsoUndeformed the undeformed objects move too, and a rescale then scales the stored lengths
// that extensions are measured from, so later extensions stay true. Neither adds a step.
namespace Module_Globals {

// The message that refuses the move, or an empty text when the model can take it: a number beyond
// the range of a double, a rescale of 0 % or less, or a move that would leave some point beyond the
// coordinate limit or some line or bisector (of the undeformed objects too, when they move, as a
// later revert would restore them) too short to measure.
QString rotationRefusal(double degrees, bool alsoUndeformed);
QString rescaleRefusal(double percent, bool alsoUndeformed);

// Clockwise positive, as the screen shows it; any angle turns as its remainder within one turn.
// The caller has checked the move.
void rotateModel(double degrees, bool alsoUndeformed);
void rescaleModel(double percent, bool alsoUndeformed);

} // namespace Module_Globals

#pragma once

#include "model/Records.h"

#include <functional>

// Maps of the whole model: moving every marker point by one map (a rotation or a rescale), and
// testing beforehand whether a map or one more increment leaves the model sound. Sound means
// every point that moves stays a finite number within kCoordinateLimit and every triangle bisector
// and marker line keeps a finite length of at least kShortestLength, so that no later measurement,
// extension or ellipse fit divides by zero or overflows.
namespace Module_Globals {

using PointMap = std::function<Vertex(const Vertex&)>;

// Far beyond anything that can be drawn, yet small enough that the ellipse fit's products of
// coordinates stay finite.
inline constexpr double kCoordinateLimit = 1e15;

// An extension divides a length, at most a few kCoordinateLimit, by an earlier one; down to this
// the quotient stays finite.
inline constexpr double kShortestLength = kCoordinateLimit * 1e-300;

// Moves the box corners, the fossil outlines (when entered), the circle's points, the line ends,
// every particle-path point of every step and the triangle by map; with alsoUndeformed also the
// undeformed copies of the box, outlines, lines and triangle. The centre BoxCoords(0) stays.
void moveModelPoints(const PointMap& map, bool alsoUndeformed);

// Whether moveModelPoints(map, alsoUndeformed), with the stored lengths that extensions are
// measured from scaled by lengthFactor, would leave the model sound. With alsoUndeformed the
// undeformed objects' bisectors and lines must stay measurable too.
bool mapKeepsModelSound(const PointMap& map, bool alsoUndeformed, double lengthFactor);

// Whether one more increment with these parameters would leave the model sound.
bool pureStepKeepsModelSound(double extensionX, double extensionY);
bool simpleStepKeepsModelSound(double shearStrain);
bool generalStepKeepsModelSound(double extensionX, double shearStrain);

} // namespace Module_Globals

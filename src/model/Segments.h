#pragma once

#include "model/Module_Globals.h"
#include "model/Records.h"

#include <cmath>

// How long a segment of the model is and which way it points. The step measurements, the log,
// the pointer read-outs and the colours by strain all measure with these two, so a length or an
// angle shown in one place is the one shown in every other.
namespace Module_Globals {

inline double distance(const Vertex& p, const Vertex& q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Degrees counter-clockwise from the horizontal, in (-90, 90]. Screen y grows downwards, so the
// slope is negated; a vertical segment is +90 whichever end is on top.
inline double segmentAngle(const Vertex& p, const Vertex& q) {
    return q.x != p.x ? -std::atan((q.y - p.y) / (q.x - p.x)) * kDegreesPerRadian : 90;
}

} // namespace Module_Globals

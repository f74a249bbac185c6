/*
 * Builds the undeformed markers from the box's centre and corners in BoxCoords: the 72-point
 * reference circle, the triangle with its three bisector segments, and the nlines lines. The
 * triangle and the lines also get their starting lengths and a copy in the Init arrays. LoadLines
 * sizes ParticlePaths and puts each line's ends in column 0, before any increment.
 */
#include "model/Module_Globals.h"
#include "model/Segments.h"

#include <cmath>

namespace Module_Globals {

namespace {

Vertex midpoint(const Vertex& a, const Vertex& b) {
    return Vertex{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

} // namespace

// Starts at the top of the circle (t = 0 gives y = cy − r, with screen y growing downwards) and
// runs clockwise on screen, so point 19 lies at the right.
void LoadCircle() {
    // Five degrees by the degree constant, accumulated by addition: the stored models depend on
    // these exact point positions.
    double t = 0;
    for (int i = 1; i <= 72; ++i) {
        circCoords(i).x = CircCenter.x + std::sin(t) * circRad;
        circCoords(i).y = CircCenter.y - std::cos(t) * circRad;
        t = t + 0.08726646259968955;
    }
}

void LoadTri() {
    const double cx = BoxCoords(0).x;
    const double cy = BoxCoords(0).y;
    if (circle) {
        // Inscribed in the circle, apex down at the bottom of the circle.
        TriCoords(3) = Vertex{cx, BoxCoords(3).y};
        // r is the box's half-height, and points 1 and 2 sit at distance r from the centre,
        // mirrored left and right above it.
        const double r = BoxCoords(3).y - cy;
        TriCoords(1) = Vertex{cx - std::cos(0.5235) * r, cy - std::sin(0.5235) * r};
        TriCoords(2) = Vertex{cx + std::cos(0.5235) * r, cy - std::sin(0.5235) * r};
    } else {
        // Inside the box, 5 pixels from its sides and centred vertically.
        TriCoords(1).x = BoxCoords(1).x + 5;
        const double w = (BoxCoords(2).x - 5) - TriCoords(1).x;
        // m is the margin above the base (points 1 and 2) and below the apex: half of what the box
        // height leaves after w·tan(1.047)/2.
        const double m = ((BoxCoords(3).y - BoxCoords(2).y) - w * std::tan(1.047) * 0.5) * 0.5;
        TriCoords(1).y = BoxCoords(1).y + m;
        TriCoords(2).y = TriCoords(1).y;
        TriCoords(2).x = BoxCoords(2).x - 5;
        TriCoords(3) = Vertex{cx, BoxCoords(3).y - m};
    }
    // Pairs (4,5), (6,7) and (8,9) each join a corner to the midpoint of the opposite side;
    // firstTriLength(k) measures pair (2k+2, 2k+3).
    TriCoords(4) = TriCoords(1);
    TriCoords(5) = midpoint(TriCoords(3), TriCoords(2));
    TriCoords(6) = TriCoords(2);
    TriCoords(7) = midpoint(TriCoords(3), TriCoords(1));
    TriCoords(8) = TriCoords(3);
    TriCoords(9) = midpoint(TriCoords(1), TriCoords(2));
    for (int k = 1; k <= 3; ++k)
        firstTriLength(k) = distance(TriCoords(2 * k + 2), TriCoords(2 * k + 3));
    for (int i = 1; i <= 9; ++i)
        InitTriCoords(i) = TriCoords(i);
}

void LoadLines() {
    const double cx = BoxCoords(0).x;
    const double cy = BoxCoords(0).y;
    const double top = BoxCoords(1).y;
    const double bottom = BoxCoords(3).y;
    const double h = (bottom - top) * 0.5;
    // Rows 2i − 1 and 2i are the two ends of line i.
    ParticlePaths.resize(2 * nlines, nstep);
    for (std::int64_t i = 1; i <= nlines; ++i) {
        Vertex& end1 = LnCoords(i, 1);
        Vertex& end2 = LnCoords(i, 2);
        // Exact ±90 is taken here because the tangent there is huge but finite.
        if (Langle(i) == 90 || Langle(i) == -90) {
            end1 = Vertex{cx, BoxCoords(1).y};
            end2 = Vertex{cx, BoxCoords(3).y};
        } else {
            // Slope with upwards counted positive (the screen's y grows downwards).
            const double s = std::tan(Langle(i) / kDegreesPerRadian);
            // Unless boxLines is set, a circle's lines are diameters of length 2h at the line's
            // angle.
            if (circle && !boxLines) {
                const double phi = std::atan(s);
                end1 = Vertex{cx + std::cos(phi) * h, cy - std::sin(phi) * h};
                end2 = Vertex{cx - std::cos(phi) * h, cy + std::sin(phi) * h};
            } else if (s > -1 && s < 1) {
                end1 = Vertex{BoxCoords(2).x, cy - s * h};
                end2 = Vertex{BoxCoords(1).x, cy + s * h};
            } else {
                // Steep lines end on the bottom and top at x = cx ∓ h/s: with s = 2, h = 100 and
                // cx = 200, end1 is at x 150 and end2 at x 250.
                end1 = Vertex{(h - cx * s) / (-s), BoxCoords(3).y};
                end2 = Vertex{(-h - cx * s) / (-s), BoxCoords(1).y};
            }
        }
        firstLength(i) = distance(end1, end2);
        ParticlePaths(2 * i - 1, 0) = end1;
        ParticlePaths(2 * i, 0) = end2;
    }
    for (std::int64_t i = 1; i <= nlines; ++i)
        for (int e = 1; e <= 2; ++e)
            InitLnCoords(i, e) = LnCoords(i, e);
}

} // namespace Module_Globals

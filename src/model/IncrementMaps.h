#pragma once

#include "model/Records.h"

#include <cmath>

// The deformation gradient F of each increment, as the map from a point before the increment to
// its place after it. The increments (PureT, SimpleT, GeneralT) and the checks made before one is
// applied both move points with these, so a step judged sound moves the model exactly as judged.
// Screen y grows downwards, so F acts on (x − cx, cy − y), measured up from the centre.
namespace Module_Globals {

// F = | 1+ex   0   |  about the centre `from`, the result placed about `to`: the circle is
//     |  0    1+ey |  measured from its own centre and put back about the model's.
inline auto pureShearMap(double ex, double ey, Vertex from, Vertex to) {
    const double fx = 1 + ex;
    const double fy = 1 + ey;
    return [=](const Vertex& p) {
        return Vertex{(p.x - from.x) * fx + to.x, to.y - (from.y - p.y) * fy};
    };
}

// F = | 1  γ |  about the horizontal through cy.
//     | 0  1 |
inline auto simpleShearMap(double gam, double cy) {
    return [=](const Vertex& p) { return Vertex{(cy - p.y) * gam + p.x, p.y}; };
}

// F = | k  c   |  with k = 1 + ex and c = γ (k − 1/k) / (2 ln k), about `centre`; a simple shear
//     | 0  1/k |  at k = 1, which the callers apply as such. The logarithm has no real value for
// k ≤ 0, and F is then the identity.
inline auto generalShearMap(double ex, double gam, Vertex centre) {
    const double k = 1 + ex;
    double d11 = 1, d12 = 0, d21 = 0, d22 = 1;
    if (std::isfinite(k) && k > 0) {
        const double kinv = 1 / k;
        const double c = gam * (k - kinv) / (std::log(k) * 2);
        d11 = k;
        d12 = -c;
        d21 = 0;
        d22 = kinv;
    }
    const double dx = centre.x - (d11 * centre.x + d12 * centre.y);
    const double dy = centre.y - (d21 * centre.x + d22 * centre.y);
    return [=](const Vertex& p) {
        return Vertex{(d11 * p.x + d12 * p.y) + dx, (d21 * p.x + d22 * p.y) + dy};
    };
}

} // namespace Module_Globals

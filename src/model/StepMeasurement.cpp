#include "model/Module_Globals.h"
#include "model/Segments.h"

#include "model/ModelView.h"

#include <cmath>

namespace Module_Globals {

namespace {

// Measures the object from p to q at step nstep into allLines(m, nstep).
void measure(std::int64_t m, const Vertex& p, const Vertex& q) {
    LineData& entry = allLines(m, nstep);
    entry.length = distance(p, q);
    entry.angle = segmentAngle(p, q);
    if (nstep < 1) {
        entry.finiteExt = 0;
        entry.incrExt = 0;
    } else {
        const double first = allLines(m, 0).length;
        const double previous = allLines(m, nstep - 1).length;
        entry.finiteExt = (entry.length - first) / first;
        entry.incrExt = (entry.length - previous) / previous;
    }
}

} // namespace

void AddtoAllLines() {
    allLines.resize(nlines + 3, nstep);
    for (int k = 1; k <= 3; ++k)
        measure(k, TriCoords(2 * k + 2), TriCoords(2 * k + 3));
    for (std::int64_t i = 1; i <= nlines; ++i)
        measure(3 + i, LnCoords(i, 1), LnCoords(i, 2));
    // The step table shows this step's row of the object the line selector names.
    modelView().stepMeasured();
}

} // namespace Module_Globals

#pragma once

#include "platform/scene/Scene.h"

#include <QString>
#include <functional>

class QPagedPaintDevice;

// The plot's extent in canvas pixels, as Window1::GetMinMax gives it.
struct PlotExtent {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

// Prints the plot and the Info log on printer (a printer or a PDF writer), which must be set up
// already. Page units are
// points (1/72 inch) measured from the printable area's top-left corner. The plot is scaled
// about the canvas's origin so the extent is 544 points wide (unscaled when that takes no
// finite, positive scale); the extent's left edge goes to the printable area's left edge and the
// canvas's top to its top. A printable area narrower than 544 points shrinks the plot to its
// width. The log follows in 9-point type, with the screen log's tab stops in points, 50 points
// under the lowest point the plot marks and 10 points from the left edge, and continues on
// further pages as long as it needs. Before each new page it calls goOn, when given, with how
// many of the log's characters are printed, and stops printing when that returns false. False
// when the printer could not be started.
bool printPlotAndLog(QPagedPaintDevice& printer, const scene::Shape& plot, const PlotExtent& extent,
                     const QString& log,
                     const std::function<bool(qsizetype printed)>& goOn = nullptr);

// How long File > Print runs, in milliseconds, before its window shows how far it has come: a
// short print never flashes one. Tests set 0, so the window shows whatever the machine's speed.
inline int printProgressDelay = 500;

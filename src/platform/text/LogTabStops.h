#pragma once

#include <QList>
#include <QTextOption>

// The Info log's tab stops. The screen sets them in pixels and the printed page in points, so
// both show the log's tables in the same columns; `scale` turns one such unit into the device's.
void applyLogTabStops(QTextOption& option, double scale);

// The tab stops of a list whose first entry starts at x (after its label, not at a stop): a
// column apart from there on, so the gap after the first entry is the gap after the others. x is
// in the device's units, of which `scale` make one pixel of the screen or point of the page.
QList<QTextOption::Tab> listTabStops(double x, double scale);

#pragma once

class QTextOption;

// The Info log's tab stops. The screen sets them in pixels and the printed page in points, so
// both show the log's tables in the same columns; `scale` turns one such unit into the device's.
void applyLogTabStops(QTextOption& option, double scale);

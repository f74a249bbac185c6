#include "mainwindow/LogTabStops.h"

#include <QTextOption>

void applyLogTabStops(QTextOption& option, double scale) { option.setTabStopDistance(72 * scale); }

#include "export/svg/svg_Module.h"
#include "mainwindow/Window1.h"

// File > Save Plot > SVG. Handled also when the dialog was cancelled; false when the command was
// refused or the file could not be written.
bool Window1::_SavePlotSVG_Action() { return svg_Module::SaveSVG(); }

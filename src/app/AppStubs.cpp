// Temporary bodies for application commands that are still being written, so the program links.
// Whoever writes the real handler deletes its stub from this file in the same commit; delete the
// file when it is empty.
#include "app/App.h"

bool App::_ModelAddObjects_Action() { return false; }
bool App::_PlotBox_Action() { return false; }
bool App::_PlotCircle_Action() { return false; }
bool App::_PlotLines_Action() { return false; }
bool App::_PlotLNFE_Action() { return false; }
bool App::_PlotPrincipalAxes_Action() { return false; }
bool App::_PlotTriangle_Action() { return false; }
bool App::_PlotShowOriginalObjects_Action() { return false; }
bool App::_PlotParticlePaths_Action() { return false; }
bool App::_Plotfossil_Action() { return false; }
bool App::_PlotHideDeformedObjects_Action() { return false; }

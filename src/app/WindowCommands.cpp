#include "app/App.h"

bool App::_WindowsAbout_Action() { return true; }
bool App::_WindowsPlotTab_Action() { return false; }
bool App::_WindowsMohrsCircleTab_Action() { return false; }
bool App::_WindowsInfoTab_Action() { return false; }

#include "app/App.h"

void App::Event_Open() {}

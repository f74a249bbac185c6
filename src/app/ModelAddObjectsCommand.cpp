#include "app/App.h"

#include "dialogs/objects/Window_AddObjects.h"

// No guard: this is how a model starts, also while a placement is pending.
bool App::_ModelAddObjects_Action() {
    Window_AddObjects::instance()->showAttached();
    return true;
}

#include "app/App.h"
#include "inspector/Inspector.h"

// Shows the inspector, bringing it back where it was hidden; its check mark is left alone.
bool App::_WindowsInspector_Action() {
    Inspector* inspector = Inspector::instance();
    inspector->show();
    inspector->raise();
    inspector->activateWindow();
    return true;
}

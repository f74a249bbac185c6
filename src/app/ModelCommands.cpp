#include "app/App.h"

#include "dialogs/SheetDialog.h"
#include "dialogs/deformation/AnimateDialog.h"
#include "dialogs/deformation/DefineGeneralShear.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "dialogs/deformation/DefineSimpleShear.h"
#include "dialogs/deformation/TakeStep.h"
#include "dialogs/objects/RescaleDialog.h"
#include "dialogs/objects/RotateDialog.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "mainwindow/Window1.h"
#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

#include <QTabWidget>
#include <optional>

using namespace Module_Globals;

namespace {

// No Model command may touch the model while a placement drag is pending, nor work on an empty
// model; for an empty one the Add Objects dialog opens after the message.
bool modelCommandAllowed() {
    if (draggingObjects) {
        services().showMessage(
            QStringLiteral("You must drag to add the objects before doing anything else!"));
        return false;
    }
    if (!anyObject()) {
        services().showMessage(QStringLiteral("You need to enter some objects first!"));
        App::instance()._ModelAddObjects_Action();
        return false;
    }
    return true;
}

template <typename Dialog> bool showDialog() {
    if (!modelCommandAllowed())
        return false;
    Dialog::instance()->showAttached();
    return true;
}

} // namespace

// No guard: this is how a model starts, also while a placement is pending.
bool App::_ModelAddObjects_Action() {
    Window_AddObjects::instance()->showAttached();
    return true;
}

bool App::_ModelRotateObjects_Action() { return showDialog<RotateDialog>(); }
bool App::_ModelRescaleObjects_Action() { return showDialog<RescaleDialog>(); }
bool App::_ModelPureShear_Action() { return showDialog<DefinePureShear>(); }
bool App::_ModelSimpleShear_Action() { return showDialog<DefineSimpleShear>(); }
bool App::_ModelGeneralShear_Action() { return showDialog<DefineGeneralShear>(); }
bool App::_ModelAnnimate_Action() { return showDialog<AnimateDialog>(); }

bool App::_ModelReverttoUndeformed_Action() {
    if (!modelCommandAllowed())
        return false;
    Window1* window = Window1::instance();
    window->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
    if (!services().askCaution(
            QStringLiteral("Are you sure you want to revert the model to its undeformed state?"),
            QStringLiteral("you will lose the record of line lengths in the Info Tab"),
            QStringLiteral("Yes")))
        return false;
    // A running animation would go on deforming the model it no longer belongs to.
    window->endAnimation();
    RevertModel();
    window->Canvas1()->invalidate();
    return true;
}

bool App::_ModelRepeatwithPreviousParams_Action() {
    if (!modelCommandAllowed())
        return false;
    // Without a kind of step there is nothing to repeat (and nothing to say), and the step
    // counter must not run ahead of the recorded steps.
    const std::optional<StepKind> kind = repeatedKind();
    if (!kind)
        return false;
    // A step that would leave the model unsound is not repeated either.
    if (!stepKeepsModelSound(*kind)) {
        services().showMessage(kCannotRepeat);
        return false;
    }
    takeStep(*kind);
    return true;
}

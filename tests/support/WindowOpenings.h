#pragma once

#include "app/App.h"
#include "dialogs/deformation/AnimateDialog.h"
#include "dialogs/deformation/DefineGeneralShear.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "dialogs/deformation/DefineSimpleShear.h"
#include "dialogs/objects/RescaleDialog.h"
#include "dialogs/objects/RotateDialog.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "dialogs/objects/Window_WaitingForDrag.h"

#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

// A window to look at, named for the messages, and how the user opens it.
using Opening = std::pair<const char*, std::function<QWidget*()>>;

// A window as its menu command shows it.
template <typename Window> Opening byCommand(const char* what, bool (App::*command)()) {
    return {what, [command]() -> QWidget* {
                (App::instance().*command)();
                return Window::instance();
            }};
}

// The object and deformation dialogs and the waiting prompt, opened as the user opens them (the
// Model commands need objects to work on).
inline std::vector<Opening> modelDialogs() {
    return {
        byCommand<Window_AddObjects>("Add Objects", &App::_ModelAddObjects_Action),
        {"waiting prompt", [] { return Window_WaitingForDrag::instance(); }},
        byCommand<DefinePureShear>("Pure Shear", &App::_ModelPureShear_Action),
        byCommand<DefineSimpleShear>("Simple Shear", &App::_ModelSimpleShear_Action),
        byCommand<DefineGeneralShear>("General Shear", &App::_ModelGeneralShear_Action),
        byCommand<AnimateDialog>("Animate", &App::_ModelAnnimate_Action),
        byCommand<RotateDialog>("Rotate Objects", &App::_ModelRotateObjects_Action),
        byCommand<RescaleDialog>("Rescale Objects", &App::_ModelRescaleObjects_Action),
    };
}

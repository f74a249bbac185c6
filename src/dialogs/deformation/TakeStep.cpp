/*
 * Applies one deformation step and redraws the main window's two canvases. takeCheckedStep is the
 * gate in front of it: it shows a refusal, or stores the checked parameters first.
 */
#include "dialogs/deformation/TakeStep.h"

#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

using namespace Module_Globals;

void takeStep(StepKind kind) {
    stepModel(kind);
    Window1* window = Window1::instance();
    window->RecordStep(Window1::StepLog::SingleStep);
    window->Canvas1()->invalidate();
    window->MohrCanvas()->invalidate();
}

bool takeCheckedStep(const StepCheck& step, StepKind kind) {
    if (!step.refusal.isEmpty()) {
        services().showMessage(step.refusal);
        return false;
    }
    // The parameters go in before takeStep, which deforms by what the model holds.
    setStepParameters(step);
    takeStep(kind);
    return true;
}

#include "dialogs/deformation/TakeStep.h"

#include "mainwindow/Window1.h"
#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

using namespace Module_Globals;

void takeStep(StepKind kind, const QString& logKind) {
    nstep = nstep + 1;
    switch (kind) {
    case StepKind::Pure:
        PureT();
        break;
    case StepKind::Simple:
        SimpleT();
        break;
    case StepKind::General:
        GeneralT();
        break;
    }
    pureShear = kind == StepKind::Pure;
    SimpleShear = kind == StepKind::Simple;
    GeneralShear = kind == StepKind::General;
    Window1* window = Window1::instance();
    window->RecordStep(logKind);
    window->Canvas1()->invalidate();
    window->MohrCanvas()->invalidate();
}

bool takeCheckedStep(const StepCheck& step, StepKind kind, const QString& logKind) {
    if (!step.refusal.isEmpty()) {
        services().showMessage(step.refusal);
        return false;
    }
    ex = step.ex;
    ey = step.ey;
    gam = step.gam;
    takeStep(kind, logKind);
    return true;
}

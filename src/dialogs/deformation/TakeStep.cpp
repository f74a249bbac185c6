#include "dialogs/deformation/TakeStep.h"

#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/CanvasWidget.h"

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

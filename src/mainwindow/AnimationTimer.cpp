#include "mainwindow/Window1.h"

#include "model/Module_Globals.h"
#include "model/PointMaps.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

#include <QTabWidget>
#include <QTimer>

using namespace Module_Globals;

void Window1::EndAnimation() {
    if (!Timer1()->isActive())
        return;
    Timer1()->stop();
    RecordStep(QStringLiteral("Animation"));
    kFrame = 1;
}

void Window1::Timer1_Action() {
    // A run that has grown (or shrunk) the model as far as numbers go ends there, with the
    // frames it made.
    if (!(pureShear ? PureStepKeepsModelSound(ex, ey) : SimpleStepKeepsModelSound(gam))) {
        EndAnimation();
        return;
    }
    nstep = nstep + 1;
    kFrame = kFrame + 1;
    if (pureShear)
        PureT();
    else
        SimpleT();
    switch (TabPanel1()->currentIndex()) {
    case kPlotTab:
        Canvas1()->invalidate();
        break;
    case kMohrsCircleTab:
        MohrCanvas()->invalidate();
        break;
    default:
        break;
    }
    if (services().mouseButtonDown() || kFrame >= nFrames)
        EndAnimation();
}

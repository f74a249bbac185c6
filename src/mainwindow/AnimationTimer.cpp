/*
 * Runs the animation: each Timer1 tick steps one frame and repaints the plot or Mohr's circle
 * canvas, whichever tab is shown. A run ends when the model can take no sound next frame, a mouse
 * button is pressed, or kFrame reaches nFrames.
 */
#include "mainwindow/Window1.h"

#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

#include <QEvent>
#include <QTabWidget>
#include <QTimer>
#include <utility>

using namespace Module_Globals;

void Window1::endAnimation() {
    // Returns at once when no run is going, so no step is recorded twice.
    if (!Timer1()->isActive())
        return;
    Timer1()->stop();
    RecordStep(StepLog::Animation);
    kFrame = 1;
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && Timer1()->isActive())
        pressedAtFrame_ = kFrame;
    return QMainWindow::eventFilter(watched, event);
}

void Window1::Timer1_Action() {
    // Taken and cleared on each tick; a nullopt never equals kFrame, so only a press recorded at
    // this frame counts.
    const bool pressed = std::exchange(pressedAtFrame_, std::nullopt) == kFrame;
    // A run that has grown (or shrunk) the model as far as numbers go ends there, with the
    // frames it made.
    if (!nextFrameKeepsModelSound()) {
        endAnimation();
        return;
    }
    stepFrame();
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
    if (pressed || services().mouseButtonDown() || kFrame >= nFrames)
        endAnimation();
}

/*
 * Carries out steps the model commands have accepted. setStepParameters puts a check's ex, ey and
 * gam into the shared globals that both the soundness checks and the deformations read, so it must
 * come before stepKeepsModelSound and stepModel. stepModel leaves exactly one kind flag set, and
 * repeatedKind reads it back. Animation frames take their kind from pureShear alone.
 */
#include "model/Steps.h"

#include "model/Module_Globals.h"
#include "model/PointMaps.h"

namespace Module_Globals {

namespace {

StepKind frameKind() { return pureShear ? StepKind::Pure : StepKind::Simple; }

void deform(StepKind kind) {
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
}

} // namespace

void setStepParameters(const StepCheck& step) {
    ex = step.ex;
    ey = step.ey;
    gam = step.gam;
}

bool stepKeepsModelSound(StepKind kind) {
    switch (kind) {
    case StepKind::Pure:
        return pureStepKeepsModelSound(ex, ey);
    case StepKind::Simple:
        return simpleStepKeepsModelSound(gam);
    case StepKind::General:
        break;
    }
    // General leaves the switch and is checked here, as is any value the cases do not name.
    return generalStepKeepsModelSound(ex, gam);
}

void stepModel(StepKind kind) {
    nstep = nstep + 1;
    deform(kind);
    // The flags are set after deform, so exactly one of them names this step's kind.
    pureShear = kind == StepKind::Pure;
    SimpleShear = kind == StepKind::Simple;
    GeneralShear = kind == StepKind::General;
}

std::optional<StepKind> repeatedKind() {
    if (pureShear)
        return StepKind::Pure;
    if (SimpleShear)
        return StepKind::Simple;
    if (GeneralShear)
        return StepKind::General;
    return std::nullopt;
}

void startAnimation(const StepCheck& run, bool simple) {
    nFrames = run.frames;
    setStepParameters(run);
    pureShear = !simple;
    SimpleShear = simple;
    GeneralShear = false;
    kFrame = 0;
}

bool nextFrameKeepsModelSound() { return stepKeepsModelSound(frameKind()); }

void stepFrame() {
    nstep = nstep + 1;
    kFrame = kFrame + 1;
    deform(frameKind());
}

} // namespace Module_Globals

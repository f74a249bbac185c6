#pragma once

#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "support/TestShapes.h"

// Puts every end, point and corner of the model through a pure shear that makes the model
// fx times as wide and fy times as high about its centre, as one recorded step.
inline void pureShearStep(double fx, double fy) {
    using namespace Module_Globals;
    ex = fx - 1;
    ey = fy - 1;
    stepModel(StepKind::Pure);
}

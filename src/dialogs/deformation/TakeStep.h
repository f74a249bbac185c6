#pragma once

#include "model/CommandChecks.h"
#include "model/Steps.h"

// Takes one deformation step with the increment already in the model's parameters: counts it,
// deforms the model, remembers its kind for Model > Repeat, logs it as a single step and redraws
// the plot and the Mohr diagram. The caller has checked that the step keeps the model sound.
void takeStep(Module_Globals::StepKind kind);

// A dialog's OK with its check's answer: a refused step shows why and changes nothing (false);
// an accepted one puts its parameters in the model and is taken as above.
bool takeCheckedStep(const Module_Globals::StepCheck& step, Module_Globals::StepKind kind);

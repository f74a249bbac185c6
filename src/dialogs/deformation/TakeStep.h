#pragma once

#include <QString>

enum class StepKind { Pure, Simple, General };

// Takes one deformation step with the increment already in the model's parameters: counts it,
// deforms the model, remembers its kind for Model > Repeat, logs it under logKind and redraws
// the plot and the Mohr diagram. The caller has checked that the step keeps the model sound.
void takeStep(StepKind kind, const QString& logKind);

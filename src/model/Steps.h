#pragma once

#include "model/CommandChecks.h"

#include <optional>

// The steps the Model commands take once their checks have accepted them, on the model alone: a
// dialog's single step, Repeat with Previous Params and the frames of an animation. The main
// window logs and draws them; whatever drives the model as the commands do takes them here.
namespace Module_Globals {

enum class StepKind { Pure, Simple, General };

// Puts an accepted check's step parameters in force: the extensions and the shear strain.
void setStepParameters(const StepCheck& step);

// Whether one more step of kind, with the step parameters in force, keeps the model sound.
bool stepKeepsModelSound(StepKind kind);

// Counts one more step of kind and deforms the model with the step parameters in force; the
// kind is remembered for Repeat with Previous Params.
void stepModel(StepKind kind);

// The kind Repeat with Previous Params takes: the first the kind flags name; none without one.
std::optional<StepKind> repeatedKind();

// Starts an animation its dialog has checked (run, of simple or pure shear): its frame count and
// increment take effect, and Repeat afterwards repeats its kind.
void startAnimation(const StepCheck& run, bool simple);

// Each frame of a running animation is a pure shear step while the pure-shear flag is set and a
// simple shear step otherwise, whatever kind a dialog's step has flagged since the run began.
// Whether the next frame keeps the model sound, and that frame, counted as a step and a frame.
bool nextFrameKeepsModelSound();
void stepFrame();

} // namespace Module_Globals

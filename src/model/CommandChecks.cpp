/*
 * Turns the numbers a deformation dialog read into the increment's ex, ey and gam, or into one of
 * the header's refusal messages. Each check runs its tests in a fixed order: non-finite input, a
 * right-angle shear, sign or range, and last the model's sound-step predicate on the resulting
 * increment. Simple and pure shear return the model's current values for the terms they leave
 * alone, and checkAnimation reuses those two checks for one frame.
 */
#include "model/CommandChecks.h"

#include "model/Module_Globals.h"
#include "model/PointMaps.h"

#include <algorithm>
#include <cmath>

namespace Module_Globals {

// Exact comparison after the sign is dropped: 270 and -90 both give 90 and are caught; 90.0001 is
// not.
bool isRightAngleShear(double degrees) { return std::fmod(std::abs(degrees), 180.0) == 90.0; }

double strainFromAngle(double degrees) { return std::tan(degrees / kDegreesPerRadian); }

// 5 or -3 gets kSmallerNumber; 0.5 or -0.2 gets kGreaterThanZero.
const QString& refusalFor(double value) {
    return std::abs(value) > 1 ? kSmallerNumber : kGreaterThanZero;
}

// NaN fails std::isfinite as infinity does, so it is refused with kSmallerNumber too.
bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

StepCheck checkSimpleShear(bool angleChosen, double value) {
    if (!allFinite({value}))
        return {kSmallerNumber};
    if (angleChosen && isRightAngleShear(value))
        return {kNinetyDegrees};
    const double strain = angleChosen ? strainFromAngle(value) : value;
    if (!simpleStepKeepsModelSound(strain))
        return {refusalFor(value)};
    return {{}, ex, ey, strain};
}

// Rows 1–2 add 1 to the extension, rows 3–4 take the stretch as typed, and rows 5–6 take the root,
// so a negative quadratic elongation gives NaN, which the 1 + own > 0 test refuses with
// kGreaterThanZero.
double ownStretch(int row, double value) {
    switch (rowForm(row)) {
    case 0:
        return value + 1;
    case 1:
        return value;
    default:
        return std::sqrt(value);
    }
}

StepCheck checkPureShear(int row, double value) {
    if (!allFinite({value}))
        return {kSmallerNumber};
    // The extension along the chosen axis (an extension field's own number as typed), then the
    // other one at constant area.
    const double own = row <= 2 ? value : ownStretch(row, value) - 1;
    if (!(1 + own > 0))
        return {kGreaterThanZero};
    // Keeps (1 + own)(1 + other) = 1: a stretch of 2 in row 3 gives own 1 and other -0.5, and odd
    // rows put own on x.
    const double other = 1 / (1 + own) - 1;
    const double newEx = isHorizontalRow(row) ? own : other;
    const double newEy = isHorizontalRow(row) ? other : own;
    if (!pureStepKeepsModelSound(newEx, newEy))
        return {refusalFor(value)};
    return {{}, newEx, newEy, gam};
}

// Every case keeps ps = sx·ef = sx²·sp. PureFirst, shear 3, sx 2: ps 3, ef 1.5, sp 0.75, step
// 2·ln2·3/3 ≈ 1.386.
GeneralShears generalShears(double shear, double sx, ShearType type) {
    GeneralShears g;
    switch (type) {
    case ShearType::PureFirst:
        g.ps = shear;
        g.ef = shear / sx;
        g.sp = g.ps / (sx * sx);
        break;
    case ShearType::SimpleFirst:
        g.sp = shear;
        g.ps = sx * sx * g.sp;
        g.ef = g.ps / sx;
        break;
    case ShearType::Effective:
        g.ef = shear;
        g.ps = shear * sx;
        g.sp = shear / sx;
        break;
    }
    // The increment rebuilds the shear term from this steady-rate strain.
    g.step = sx == 1 ? shear : 2 * std::log(sx) * g.ps / (sx * sx - 1);
    return g;
}

StepCheck checkGeneralShear(bool stretchGiven, bool angleChosen, double shear, double sx, double sy,
                            ShearType type) {
    // An empty stretch field is refused before any number is tested.
    if (!stretchGiven)
        return {kGreaterThanZero};
    if (!allFinite({shear, sx, sy}))
        return {kSmallerNumber};
    if (angleChosen && isRightAngleShear(shear))
        return {kNinetyDegrees};
    // This also keeps log(sx) in generalShears real.
    if (!(sx > 0))
        return {kGreaterThanZero};
    const double strain = angleChosen ? strainFromAngle(shear) : shear;
    const double stepGam = generalShears(strain, sx, type).step;
    if (!generalStepKeepsModelSound(sx - 1, stepGam))
        return {refusalFor(std::abs(shear) > 1 ? shear : sx)};
    return {{}, sx - 1, sy - 1, stepGam};
}

StepCheck checkAnimation(bool simple, double frames, double increment) {
    if (!allFinite({frames, increment}))
        return {kSmallerNumber};
    if (simple && isRightAngleShear(increment))
        return {kNinetyDegrees};
    // A fractional count such as 2.7 passes and is truncated to 2 below.
    if (!(frames >= 1))
        return {kGreaterThanZero};
    if (frames > kMostFrames)
        return {kSmallerNumber};
    // Every frame is one step of its kind: an angular shear, or a horizontal extension.
    StepCheck step = simple ? checkSimpleShear(true, increment) : checkPureShear(1, increment);
    step.frames = static_cast<std::int64_t>(frames);
    return step;
}

} // namespace Module_Globals

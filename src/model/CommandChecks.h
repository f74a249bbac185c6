#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

// What the deformation commands check on OK before they change the model, from the numbers their
// fields read as: the parameters of the step they take, or the message that refuses it. The
// dialogs call these, and so does anything else that drives the model as the dialogs do.
namespace Module_Globals {

// For a value that would collapse the model or turn it inside out, or a field left empty.
inline const QString kGreaterThanZero = QStringLiteral("Enter a number greater than zero.");
// For a value so large that the model or a count would grow beyond what numbers hold, and for a
// typed number beyond the range of a double.
inline const QString kSmallerNumber = QStringLiteral("Enter a smaller number.");
// For an angular shear of 90 degrees (or any odd multiple).
inline const QString kNinetyDegrees =
    QStringLiteral("90 degrees will give you infinite shear. Enter a different number.");

// For Repeat with Previous Params, which has no number to correct, when the step it would take
// again fails the same check.
inline const QString kCannotRepeat =
    QStringLiteral("The last step cannot be repeated: it would make the model too large or too "
                   "small to measure.");

// The largest frame count a model file keeps.
inline constexpr double kMostFrames = 2147483647;

// Whether an angle in degrees is an odd multiple of 90, where the tangent has no value.
bool isRightAngleShear(double degrees);
// The shear strain gamma = tan(psi) of the angular shear psi in degrees.
double strainFromAngle(double degrees);

// The message for a value whose step, rotation or rescale the model cannot take: one above 1 in
// size grows the model too far, anything else shrinks it to nothing.
const QString& refusalFor(double value);

// Whether every number typed is a double at all. A field reads a number beyond the range of a
// double as infinity, and every check refuses it with kSmallerNumber before anything else.
bool allFinite(std::initializer_list<double> values);

// The parameters of an accepted step, or the message that refuses it.
struct StepCheck {
    QString refusal; // empty when accepted
    double ex = 0, ey = 0, gam = 0;
    std::int64_t frames = 0; // an animation's frame count
};

// Simple shear: the angle field (degrees) when angleChosen, else the shear strain field.
StepCheck checkSimpleShear(bool angleChosen, double value);

// Pure shear: the chosen row (1 and 2 extensions, 3 and 4 stretches, 5 and 6 quadratic
// elongations; odd rows horizontal) and its field's value. The other axis keeps the area.
StepCheck checkPureShear(int row, double value);
// A pure-shear row's axis, and the form of its number: 0 extension, 1 stretch, 2 quadratic
// elongation.
inline bool isHorizontalRow(int row) { return row % 2 == 1; }
inline int rowForm(int row) { return (row - 1) / 2; }
// The stretch along the chosen row's own axis when its field reads value.
double ownStretch(int row, double value);

// The four readings of a general shear's shear term: with the pure shear first (ps), the simple
// shear first (sp), or the effective one (ef); and the simple shear strain that, acting at a
// steady rate together with the pure shear of horizontal stretch sx, gives the same deformation.
enum class ShearType { PureFirst, SimpleFirst, Effective };
struct GeneralShears {
    double ps = 0, sp = 0, ef = 0, step = 0;
};
GeneralShears generalShears(double shear, double sx, ShearType type);

// General shear: whether the stretch field holds text, the angle (degrees) or shear strain as
// the buttons choose, the horizontal and vertical stretch fields and the shear type.
StepCheck checkGeneralShear(bool stretchGiven, bool angleChosen, double shear, double sx, double sy,
                            ShearType type);

// An animation of simple shear (the angle field, in degrees, per frame) or pure shear (the
// horizontal extension per frame); the other kind's parameters stay as the model holds them.
StepCheck checkAnimation(bool simple, double frames, double increment);

} // namespace Module_Globals

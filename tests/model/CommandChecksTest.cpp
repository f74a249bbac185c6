/*
 * Runs every Model dialog check on one placed model through a single table of cases: simple, pure
 * and general shear, animation, rotation and rescale. Each case calls its check and compares the
 * refusal text with the one expected. For accepted cases it also compares the returned step in ex,
 * ey, gam and frames. Rotation and rescale return only a refusal string, so they are wrapped into
 * a StepCheck and the table expects a zero step from them. The refused cases show the bounds the
 * checks keep: ninety degrees, zero or less, and values too large, infinities included.
 */
#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "model/MoveObjects.h"
#include "support/ModelFixture.h"
#include "support/PlaceModel.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace Module_Globals;

namespace {

// Stands for input beyond any double. Every case that feeds it, signed either way, expects the
// kSmallerNumber refusal rather than acceptance.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The checks the Model dialogs make on Okay, on a placed model without any window: what each
// accepts, with the step it takes, and what it refuses, with why.
using CommandChecksTest = ModelTest;

TEST_F(CommandChecksTest, TheCommandChecksAcceptSoundStepsAndSayWhyTheyRefuseTheRest) {
    // The checks run against this placed model with two lines, and the next line switches every
    // object on.
    placeModel(600, 300, 100, {30, -45});
    box = circle = triangle = lines = true;
    // An empty refusal means acceptance. The loop at the end compares the step only when the
    // expected refusal is empty.
    const QString accepted;
    const auto move = [](const QString& refusal) { return StepCheck{refusal}; };
    struct Case {
        const char* name;
        std::function<StepCheck()> check;
        QString refusal;
        // These default to zero, so refused cases and the rotation and rescale cases need not give
        // a step.
        double ex = 0, ey = 0, gam = 0; // the accepted step
        std::int64_t frames = 0;
    };
    // Worked steps: extension 0.25 gives ey = 1/1.25 - 1 = -0.2, which keeps the area (1.25 × 0.8
    // = 1). A vertical stretch of 2, or a quadratic elongation of 4, gives ey = 1 and ex = 1/2 - 1
    // = -0.5. -270 degrees is refused like 90. General shear with stretches 2 and 0.5 turns the
    // entered shear 1 into 2·ln 2/3. 2.5 frames become 2, and 3e9 frames exceed a 32-bit signed
    // count. A rotation of 1e300 is accepted, while a rescale of 1e-300 counts as not above zero.
    const Case cases[] = {
        {"simple, angle", [] { return checkSimpleShear(true, 45); }, accepted, 0, 0,
         std::tan(45 / kDegreesPerRadian)},
        {"simple, strain", [] { return checkSimpleShear(false, -3); }, accepted, 0, 0, -3},
        {"simple, 90 degrees", [] { return checkSimpleShear(true, 90); }, kNinetyDegrees},
        {"simple, -270 degrees", [] { return checkSimpleShear(true, -270); }, kNinetyDegrees},
        {"simple, huge strain", [] { return checkSimpleShear(false, 1e300); }, kSmallerNumber},
        {"simple, strain beyond a double", [] { return checkSimpleShear(false, -kInf); },
         kSmallerNumber},
        {"simple, angle beyond a double", [] { return checkSimpleShear(true, kInf); },
         kSmallerNumber},

        {"pure, extension", [] { return checkPureShear(1, 0.25); }, accepted, 0.25, 1 / 1.25 - 1},
        {"pure, vertical stretch", [] { return checkPureShear(4, 2); }, accepted, -0.5, 1},
        {"pure, vertical quadratic elongation", [] { return checkPureShear(6, 4); }, accepted, -0.5,
         1},
        {"pure, extension -1", [] { return checkPureShear(1, -1); }, kGreaterThanZero},
        {"pure, stretch 0", [] { return checkPureShear(3, 0); }, kGreaterThanZero},
        {"pure, negative quadratic elongation", [] { return checkPureShear(5, -4); },
         kGreaterThanZero},
        {"pure, huge extension", [] { return checkPureShear(1, 1e300); }, kSmallerNumber},
        {"pure, extension beyond a double", [] { return checkPureShear(2, -kInf); },
         kSmallerNumber},

        {"general, no stretch", [] { return checkGeneralShear(false, false, 1, 1, 1, {}); },
         kGreaterThanZero},
        {"general, 90 degrees",
         [] { return checkGeneralShear(true, true, 90, 2, 0.5, ShearType::Effective); },
         kNinetyDegrees},
        {"general, stretch 0",
         [] { return checkGeneralShear(true, false, 1, 0, 1, ShearType::PureFirst); },
         kGreaterThanZero},
        {"general, no stretch change",
         [] { return checkGeneralShear(true, false, 1, 1, 1, ShearType::PureFirst); }, accepted, 0,
         0, 1},
        {"general, stretch 2",
         [] { return checkGeneralShear(true, false, 1, 2, 0.5, ShearType::PureFirst); }, accepted,
         1, -0.5, 2 * std::log(2.0) / 3},
        {"general, huge shear",
         [] { return checkGeneralShear(true, false, 1e300, 1, 1, ShearType::PureFirst); },
         kSmallerNumber},
        {"general, vertical stretch beyond a double",
         [] { return checkGeneralShear(true, false, 1, 2, kInf, ShearType::PureFirst); },
         kSmallerNumber},
        {"general, horizontal stretch beyond a double",
         [] { return checkGeneralShear(true, false, 1, kInf, 1, ShearType::SimpleFirst); },
         kSmallerNumber},

        {"animation, simple", [] { return checkAnimation(true, 10, 45); }, accepted, 0, 0,
         std::tan(45 / kDegreesPerRadian), 10},
        {"animation, part frames", [] { return checkAnimation(false, 2.5, 0.1); }, accepted, 0.1,
         1 / 1.1 - 1, 0, 2},
        {"animation, no frames", [] { return checkAnimation(true, 0, 1); }, kGreaterThanZero},
        {"animation, more frames than a file keeps", [] { return checkAnimation(true, 3e9, 1); },
         kSmallerNumber},
        {"animation, 90 degrees", [] { return checkAnimation(true, 5, 90); }, kNinetyDegrees},
        {"animation, collapsing", [] { return checkAnimation(false, 5, -1); }, kGreaterThanZero},
        {"animation, frames beyond a double", [] { return checkAnimation(false, -kInf, 0.1); },
         kSmallerNumber},
        {"animation, increment beyond a double", [] { return checkAnimation(true, 5, kInf); },
         kSmallerNumber},

        {"rotation", [&] { return move(rotationRefusal(30, true)); }, accepted},
        {"rotation by a huge angle", [&] { return move(rotationRefusal(1e300, true)); }, accepted},
        {"rotation beyond a double", [&] { return move(rotationRefusal(-kInf, false)); },
         kSmallerNumber},
        {"rescale", [&] { return move(rescaleRefusal(50, true)); }, accepted},
        {"rescale to 0", [&] { return move(rescaleRefusal(0, false)); }, kGreaterThanZero},
        {"rescale to nothing", [&] { return move(rescaleRefusal(1e-300, true)); },
         kGreaterThanZero},
        {"huge rescale", [&] { return move(rescaleRefusal(1e300, false)); }, kSmallerNumber},
        {"rescale beyond a double", [&] { return move(rescaleRefusal(kInf, true)); },
         kSmallerNumber},
    };
    // Each case is named in the trace. Step fields are checked only for accepted cases, since a
    // refused step is not specified. Frames must match exactly, while the doubles only need to
    // agree to within a few units in the last place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StepCheck step = c.check();
        EXPECT_EQ(step.refusal, c.refusal);
        if (!c.refusal.isEmpty())
            continue;
        EXPECT_DOUBLE_EQ(step.ex, c.ex);
        EXPECT_DOUBLE_EQ(step.ey, c.ey);
        EXPECT_DOUBLE_EQ(step.gam, c.gam);
        EXPECT_EQ(step.frames, c.frames);
    }
}

} // namespace

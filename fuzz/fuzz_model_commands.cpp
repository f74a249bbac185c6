// Any bytes read as a sequence of the commands a user gives a placed model: the three shears,
// an animation, rotating and rescaling (with or without the undeformed objects), reverting and
// importing an outline. Each command is checked exactly as its dialog checks it on OK, and
// whatever the checks accept must leave a model that saves and opens again to the same bytes.
#include "ModelFuzzSupport.h"

#include "model/CommandChecks.h"
#include "model/MoveObjects.h"
#include "model/OutlineImport.h"
#include "model/PointMaps.h"
#include "support/PlaceModel.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

using namespace Module_Globals;

// The input, taken from the front a little at a time; past its end every read gives 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool more() const { return at_ < size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool flag() { return byte() & 1; }

    // Mostly the numbers a user types at the edges of what the model takes, sometimes any
    // double at all; a field never reads as a number that is not finite.
    double number() {
        static constexpr std::array<double, 24> typical = {
            0,     1,          -1,    0.5,    -0.5,   2,     10,     45,
            -45,   89.9999999, 90,    100,    1e-3,   1e-14, 1e-300, 1e12,
            -1e12, 1e15,       1e300, -1e300, 1e-320, 1000,  3e9,    2147483647};
        const std::uint8_t pick = byte();
        if (pick < 2 * typical.size())
            return typical[pick % typical.size()] * (pick < typical.size() ? 1 : 1.37);
        double raw = 0;
        for (std::size_t i = 0; i < sizeof raw; ++i)
            reinterpret_cast<std::uint8_t*>(&raw)[i] = byte();
        return std::isfinite(raw) ? raw : 0;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// One more increment, as a dialog's OK takes it once its check has accepted it.
void takeStep(const StepCheck& step, void (*increment)()) {
    ex = step.ex;
    ey = step.ey;
    gam = step.gam;
    nstep = nstep + 1;
    increment();
}

void simpleShearStep(Input& in) {
    const bool angle = in.flag();
    const StepCheck step = checkSimpleShear(angle, in.number());
    if (step.refusal.isEmpty())
        takeStep(step, SimpleT);
}

void pureShearStep(Input& in) {
    const int row = 1 + in.byte() % 6;
    const StepCheck step = checkPureShear(row, in.number());
    if (step.refusal.isEmpty())
        takeStep(step, PureT);
}

void generalShearStep(Input& in) {
    const bool stretchGiven = in.flag(), angle = in.flag();
    const double shear = in.number(), sx = in.number();
    // The vertical stretch field follows the horizontal one unless typed over.
    const double sy = in.flag() ? in.number() : 1 / sx;
    const auto type = static_cast<ShearType>(in.byte() % 3);
    const StepCheck step = checkGeneralShear(stretchGiven, angle, shear, sx, sy, type);
    if (step.refusal.isEmpty())
        takeStep(step, GeneralT);
}

// The animation runs a few frames at most, each checked as the timer checks it.
void animation(Input& in) {
    const bool simple = in.flag();
    const double frames = in.number(), increment = in.number();
    const StepCheck step = checkAnimation(simple, frames, increment);
    if (!step.refusal.isEmpty())
        return;
    nFrames = step.frames;
    pureShear = !simple;
    SimpleShear = simple;
    GeneralShear = false;
    for (std::int64_t frame = 0; frame < std::min<std::int64_t>(nFrames, 8); ++frame) {
        if (!nextStepKeepsModelSound())
            break;
        takeStep(step, simple ? SimpleT : PureT);
    }
}

void rotate(Input& in) {
    const double degrees = in.number();
    const bool alsoUndeformed = in.flag();
    if (rotationRefusal(degrees, alsoUndeformed).isEmpty())
        rotateModel(degrees, alsoUndeformed);
}

void rescale(Input& in) {
    const double percent = in.number();
    const bool alsoUndeformed = in.flag();
    if (rescaleRefusal(percent, alsoUndeformed).isEmpty())
        rescaleModel(percent, alsoUndeformed);
}

// A small outline file: up to 15 vertices at one scale, an empty line now and then.
void importOutline(Input& in) {
    const int count = 1 + in.byte() % 15;
    const double scale = in.number();
    QByteArray text;
    for (int v = 0; v < count; ++v) {
        if (in.byte() % 8 == 0)
            text += '\n';
        text += QByteArray::number(scale * (in.byte() - 128), 'g', 17) + ',' +
                QByteArray::number(scale * (in.byte() - 128), 'g', 17) + '\n';
    }
    auto read = outline_import::parse(text);
    if (auto* outlines = std::get_if<outline_import::Outlines>(&read)) {
        outline_import::store(std::move(*outlines));
        Rescalefossil();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshModel();
    Input in(data, size);
    // The user first places the objects: the box, circle and triangle, and up to four lines.
    std::vector<double> angles = {30, -45, 80, 0};
    angles.resize(in.byte() % 5);
    placeModel(600, 300, 100, angles);
    box = circle = triangle = true;
    lines = !angles.empty();
    while (in.more()) {
        switch (in.byte() % 9) {
        case 0:
            simpleShearStep(in);
            break;
        case 1:
            pureShearStep(in);
            break;
        case 2:
            generalShearStep(in);
            break;
        case 3:
            animation(in);
            break;
        case 4:
            rotate(in);
            break;
        case 5:
            rescale(in);
            break;
        case 6:
            RevertModel();
            break;
        default:
            importOutline(in);
            break;
        }
    }
    const QByteArray saved = model_file::toBytes();
    fuzz::keepingView().clear();
    if (!model_file::fromBytes(saved) || model_file::toBytes() != saved)
        std::abort();
    return 0;
}

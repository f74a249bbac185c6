// Any bytes read as a session with the Model commands: Add Objects with any objects ticked and a
// placement drag of any whole-pixel size and position (a placement stays pending until a drag
// makes a model that can be measured, and the user drags again), the three shears, Repeat with
// Previous Params, an animation whose frames run between the other commands (so a General Shear
// can come during a run), rotating and rescaling (with or without the undeformed objects),
// reverting, importing an outline and Add Objects again. Each command is checked exactly as its
// dialog checks it on OK, and whatever the checks accept must leave a model that saves and opens
// again to the same bytes.
#include "ModelFuzzSupport.h"

#include "model/CommandChecks.h"
#include "model/MoveObjects.h"
#include "model/Placement.h"
#include "model/Steps.h"
#include "model/outline/OutlineImport.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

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
    // double at all. A field reads a number beyond a double ("1e400") as infinity, never as
    // not-a-number.
    double number() {
        static constexpr double kBeyond = std::numeric_limits<double>::infinity();
        static constexpr std::array<double, 32> typical = {
            0,    1,     -1,         0.5,   -0.5,   2,    10,    45,     -45,    90,     100,
            1e-3, 1e-14, 89.9999999, 1e12,  -1e12,  1e15, 1e300, -1e300, 1e-8,   1000,   2147483647,
            1e16, 1e20,  -1e20,      1e308, -1e308, 360,  3e9,   1e-300, 1e-320, kBeyond};
        const std::uint8_t pick = byte();
        if (pick < 2 * typical.size())
            return typical[pick % typical.size()] * (pick < typical.size() ? 1 : -1.37);
        double raw = 0;
        for (std::size_t i = 0; i < sizeof raw; ++i)
            reinterpret_cast<std::uint8_t*>(&raw)[i] = byte();
        return std::isnan(raw) ? 0 : raw;
    }

    // A mouse position in pixels, anywhere the mouse can go while it drags.
    std::int64_t position() {
        const std::uint8_t low = byte(), high = byte();
        return static_cast<std::int16_t>(low | high << 8);
    }

    // How far a drag goes along one axis: mostly a few pixels either way, sometimes anything.
    std::int64_t move() {
        const std::uint8_t b = byte();
        return b & 1 ? position() : (b >> 1) - 64;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Add Objects' OK with any objects ticked and up to four line angles, then placement drags until
// one ends the placement. False when the input ends with the placement still pending.
bool addObjects(Input& in) {
    const std::uint8_t ticks = in.byte();
    std::vector<double> angles((ticks >> 4) % 5);
    for (double& angle : angles)
        angle = in.number();
    chooseObjects(ticks & 1, ticks & 2, ticks & 4, ticks & 8, angles);
    for (;;) {
        const std::int64_t x0 = in.position(), y0 = in.position();
        const std::int64_t x = x0 + in.move(), y = y0 + in.move();
        if (layOutPlacement(x0, y0, x, y)) {
            endPlacement();
            return true;
        }
        if (!in.more())
            return false;
    }
}

// A dialog's OK: the step its check accepts.
void checkedStep(const StepCheck& step, StepKind kind) {
    if (!step.refusal.isEmpty())
        return;
    setStepParameters(step);
    stepModel(kind);
}

void simpleShearStep(Input& in) {
    const bool angle = in.flag();
    checkedStep(checkSimpleShear(angle, in.number()), StepKind::Simple);
}

void pureShearStep(Input& in) {
    const int row = 1 + in.byte() % 6;
    checkedStep(checkPureShear(row, in.number()), StepKind::Pure);
}

void generalShearStep(Input& in) {
    const bool stretchGiven = in.flag(), angle = in.flag();
    const double shear = in.number(), sx = in.number();
    // The vertical stretch field follows the horizontal one unless typed over.
    const double sy = in.flag() ? in.number() : 1 / sx;
    const auto type = static_cast<ShearType>(in.byte() % 3);
    checkedStep(checkGeneralShear(stretchGiven, angle, shear, sx, sy, type), StepKind::General);
}

void repeat() {
    if (const auto kind = repeatedKind(); kind && stepKeepsModelSound(*kind))
        stepModel(*kind);
}

// The Animate dialog's OK starts a run (again); its frames come as ticks between the other
// commands.
bool startRun(Input& in) {
    const bool simple = in.flag();
    const double frames = in.number(), increment = in.number();
    const StepCheck run = checkAnimation(simple, frames, increment);
    if (!run.refusal.isEmpty())
        return false;
    startAnimation(run, simple);
    return true;
}

// One tick of the animation timer; false once the run has ended.
bool tick() {
    if (!nextFrameKeepsModelSound())
        return false;
    stepFrame();
    return kFrame < nFrames;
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
    // The program saves no model while a placement is pending.
    if (!addObjects(in))
        return 0;
    bool running = false;
    while (in.more()) {
        switch (in.byte() % 13) {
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
            repeat();
            break;
        case 4:
            running = startRun(in) || running;
            break;
        case 5:
        case 6:
            running = running && tick();
            break;
        case 7:
            running = false; // a click on the canvas ends the run
            break;
        case 8:
            rotate(in);
            break;
        case 9:
            rescale(in);
            break;
        // A new model ends a run first.
        case 10:
            running = false;
            RevertModel();
            break;
        case 11:
            running = false;
            importOutline(in);
            break;
        default:
            running = false;
            if (!addObjects(in))
                return 0;
            break;
        }
    }
    const QByteArray saved = model_file::toBytes();
    fuzz::keepingView().clear();
    if (!model_file::fromBytes(saved) || model_file::toBytes() != saved)
        std::abort();
    return 0;
}

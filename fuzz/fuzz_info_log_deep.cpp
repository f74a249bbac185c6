// Sequences of keys, clicks, copies, pastes and Undo read from the input, given to the Info log and
// to a plain editor holding each line whole (tests/support/InfoLogDifferential.h, the test's own
// comparison): the first difference between the two is printed with the actions up to it, and
// ends the run as a crash does. The test's table of seeds runs a few hundred sequences; this runs
// as many as it is given time for, a few a second, steered by what the log's code reaches.
#include "support/InfoLogDifferential.h"

#include <QApplication>
#include <QRandomGenerator>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Each choice of what the user does takes the input's next bytes, as many as its range needs, so
// that a change to a byte changes one choice; past the input's end each choice is the first.
class InputChoices {
public:
    InputChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    int operator()(int from, int to) {
        unsigned value = 0;
        for (unsigned range = unsigned(to - from - 1); range > 0 && size_ > 0; range >>= 8) {
            value = value << 8 | *data_++;
            --size_;
        }
        return from + int(value % unsigned(to - from));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace

// The application lives until the process ends, never destroyed: the pointing device that Qt's
// test clicks bring in would be deleted with it after the list of devices Qt keeps has gone.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_info_log_deep";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputChoices input(data, size);
    QRandomGenerator random(1);
    const log_differential::Choices choices{
        [&input](int from, int to) { return input(from, to); },
        [&random](int from, int to) { return int(random.bounded(from, to)); }};
    // An action takes about four bytes of input.
    const int actions = int(std::min<std::size_t>(size / 4, 40));
    log_differential::LogBesidePlainEditor editors;
    const std::string difference = editors.run(choices, actions);
    if (!difference.empty()) {
        std::fprintf(stderr, "The Info log differs from a plain editor at %s\n",
                     difference.c_str());
        std::abort();
    }
    return 0;
}

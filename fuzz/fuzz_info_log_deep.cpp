// Sequences of every kind of event a plain editor takes, and the program's reports, read from the
// input, given to the Info log and to a plain editor holding each line whole
// (tests/support/InfoLogDifferential.h, the test's own comparison): the first difference between
// the two is printed with the sequence up to it, and shortened as a row of the test's Found table,
// and ends the run as a crash does. The test's tables run a few hundred sequences; this runs as
// many as it is given time for, a few a second, steered by what the log's code reaches. An input
// makes as many actions as its bytes last for, a few bytes each: give it room with -max_len
// (README).
#include "support/InfoLogChoices.h"
#include "support/InfoLogDifferential.h"
#include "support/InfoLogShrink.h"

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
    log_differential::InputChoices input(data, size);
    log_differential::LogBesidePlainEditor editors;
    const std::string difference =
        editors.run([&input](int from, int to) { return input(from, to); },
                    log_differential::kMostActionsFromInput, [&input] { return !input.atEnd(); });
    if (!difference.empty()) {
        std::fprintf(stderr, "The Info log differs from a plain editor at %s\n",
                     difference.c_str());
        std::fprintf(
            stderr, "shortened, as a row of the Found table:\n    %s\n",
            log_differential::shortestRow(editors.initial(), editors.capacity(), editors.played())
                .c_str());
        std::abort();
    }
    return 0;
}

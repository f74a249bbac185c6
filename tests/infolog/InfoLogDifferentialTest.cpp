// The Info log against a plain editor holding each line whole, over random sequences of keys,
// clicks, copies, pastes and Undo (support/InfoLogDifferential.h). Each seed is one sequence and
// names its row, so that a failure replays with --gtest_filter='*InfoLogDifferential*/<seed>';
// fuzz_info_log_deep runs the same comparison on sequences read from its input.
#include "support/InfoLogDifferential.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

class InfoLogDifferentialTest : public ::testing::TestWithParam<int> {};

TEST_P(InfoLogDifferentialTest, ActsAsAPlainEditorHoldingEachLineWhole) {
    QRandomGenerator random(GetParam());
    const log_differential::Choose draw = [&random](int from, int to) {
        return int(random.bounded(from, to));
    };
    log_differential::LogBesidePlainEditor editors;
    const std::string difference = editors.run({draw, draw}, draw(20, 41));
    EXPECT_TRUE(difference.empty()) << "seed " << GetParam() << ", " << difference;
}

std::string seedName(const ::testing::TestParamInfo<int>& row) { return std::to_string(row.param); }

// Tables of fifty seeds, which ctest runs side by side: each stays well within ctest's timeout in
// the sanitized build too, while the suite's other tests run beside it.
INSTANTIATE_TEST_SUITE_P(Seeds0, InfoLogDifferentialTest, ::testing::Range(0, 50), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds50, InfoLogDifferentialTest, ::testing::Range(50, 100), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds100, InfoLogDifferentialTest, ::testing::Range(100, 150), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds150, InfoLogDifferentialTest, ::testing::Range(150, 200), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds200, InfoLogDifferentialTest, ::testing::Range(200, 250), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds250, InfoLogDifferentialTest, ::testing::Range(250, 300), seedName);

} // namespace

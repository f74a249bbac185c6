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

using log_differential::Action;

// A short text and the actions that once set the log apart from the plain editor on it.
struct ListedCase {
    std::string name;
    QString text;
    std::vector<Action> actions;
};

void PrintTo(const ListedCase& listed, std::ostream* out) { *out << listed.name; }

Action click(Action::Kind kind, qsizetype at) {
    static const char* const names[] = {"Click", "S+Click", "DClick", "TClick"};
    return {
        .kind = kind, .at = at, .label = names[kind - Action::Click] + ('@' + std::to_string(at))};
}

Action key(const char* label, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return {.kind = Action::Key, .key = key, .modifiers = modifiers, .label = label};
}

// Words of four letters, a blank after each.
QString wordsOfFour(int words) { return QStringLiteral("abcd ").repeated(words); }

const ListedCase kListed[] = {
    // The point is right of the word's end by less than a pixel: a plain editor measures that
    // exactly and keeps the word double-clicked.
    {"ShiftClickJustRightOfAWordKeepsTheDoubleClickedWord",
     QStringLiteral("jvic jtvninlru faitf kj"),
     {click(Action::DoubleClick, 21), click(Action::ShiftClick, 14)}},
    // Typed at the end of a piece, "zz" makes a piece of its own (the piece before cannot grow),
    // and a word across the break: a plain editor sets the word on one row.
    {"ShiftClickOnAWordThatAPieceBreakCuts",
     wordsOfFour(2100),
     {click(Action::Click, 10000),
      {.kind = Action::Type, .text = "zz", .label = "T\"zz\""},
      click(Action::DoubleClick, 9990),
      click(Action::ShiftClick, 10004)}},
    // Undo puts back what Delete took after the caret after a plain editor's cursors there: the
    // word double-clicked does not take it in.
    {"UndoOfADeleteAfterTheDoubleClickedWord",
     QStringLiteral("abc def ghi jkl"),
     {click(Action::DoubleClick, 4), key("Right", Qt::Key_Right), key("Del", Qt::Key_Delete),
      key("Undo", Qt::Key_Z, Qt::ControlModifier), click(Action::ShiftClick, 7)}},
    // What Ctrl+Backspace took before the line triple-clicked (the line break before it) comes
    // back inside it: the cursor at its start stays before the text put back.
    {"UndoOfACtrlBackspaceBeforeTheTripleClickedLine",
     QStringLiteral("abc def\nghi jkl\nmno"),
     {click(Action::TripleClick, 9), key("Left", Qt::Key_Left),
      key("C+BS", Qt::Key_Backspace, Qt::ControlModifier),
      key("Undo", Qt::Key_Z, Qt::ControlModifier), click(Action::ShiftClick, 7)}},
    // Right of a line's last blank: the next line's word would not fit on the row, yet it is
    // another line, not a piece of the same one.
    {"DoubleClickRightOfALineEndingInABlank",
     QStringLiteral("abc def \n") + QString(80, u'w'),
     {click(Action::DoubleClick, 8)}},
    // Blanks end the last row of a piece, more than the row can show; the plain editor ends
    // its row there as well, the caret before the last blank, also where the click comes
    // inside the selection.
    {"ClickOnTheBlanksThatEndAPiece",
     wordsOfFour(1800) + QString(1000, u' ') + wordsOfFour(100),
     {click(Action::Click, 9990), key("SelectAll", Qt::Key_A, Qt::ControlModifier),
      click(Action::Click, 9990)}},
};

class InfoLogListedTest : public ::testing::TestWithParam<ListedCase> {};

TEST_P(InfoLogListedTest, ActsAsAPlainEditorHoldingEachLineWhole) {
    log_differential::LogBesidePlainEditor editors;
    const std::string difference = editors.run(GetParam().text, GetParam().actions);
    EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoLogListedTest, ::testing::ValuesIn(kListed),
                         [](const ::testing::TestParamInfo<ListedCase>& row) {
                             return row.param.name;
                         });

} // namespace

// The Info log against a plain editor holding each line whole (support/InfoLogDifferential.h): over
// random sequences of every kind of event, each seed one sequence naming its row, so that a failure
// replays with --gtest_filter='*InfoLogDifferential*/<seed>'; and over the sequences that once told
// the two apart, each a row named for what it found, its actions listed as a failure lists them.
// fuzz_info_log_deep runs the same comparison on sequences read from its input.
#include "support/InfoLogDifferential.h"
#include "support/InfoLogShrink.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

// What a table's runs judged, printed once it is through.
log_differential::Tally& tableTally() {
    static log_differential::Tally tally;
    return tally;
}

void printTally(const std::string& table) {
    std::cout << table << ": " << tableTally().summary() << std::endl;
}

class InfoLogDifferentialTest : public ::testing::TestWithParam<int> {
public:
    static void SetUpTestSuite() { tableTally() = {}; }
    // A table of seeds fails where more of its sequences ended early than the bound allows: what
    // the rest of each would have judged no seed judged.
    static void TearDownTestSuite() {
        printTally("the seeds");
        if (log_differential::tooManyEarlyEnds(tableTally()))
            ADD_FAILURE() << "more sequences ended early than one in fifty, or one in a table of "
                             "fewer";
    }
};

TEST_P(InfoLogDifferentialTest, ActsAsAPlainEditorHoldingEachLineWhole) {
    QRandomGenerator random(GetParam());
    const log_differential::Choose draw = [&random](int from, int to) {
        return int(random.bounded(from, to));
    };
    log_differential::LogBesidePlainEditor editors;
    const std::string difference = editors.run(draw, draw(20, 41));
    tableTally().add(editors.tally());
    if (difference.empty())
        return;
    ADD_FAILURE() << "seed " << GetParam() << ", " << difference << "\nshortened, as a row of "
                  << "the Found table:\n    "
                  << log_differential::shortestRow(editors.initial(), editors.capacity(),
                                                   editors.played());
}

std::string seedName(const ::testing::TestParamInfo<int>& row) { return std::to_string(row.param); }

// Tables of twenty-five seeds, which ctest runs side by side: each stays well within ctest's
// timeout in the sanitized build too, on a machine busy with four times as much other work as it
// has cores, while the suite's other tests run beside it.
INSTANTIATE_TEST_SUITE_P(Seeds0, InfoLogDifferentialTest, ::testing::Range(0, 25), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds25, InfoLogDifferentialTest, ::testing::Range(25, 50), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds50, InfoLogDifferentialTest, ::testing::Range(50, 75), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds75, InfoLogDifferentialTest, ::testing::Range(75, 100), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds100, InfoLogDifferentialTest, ::testing::Range(100, 125), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds125, InfoLogDifferentialTest, ::testing::Range(125, 150), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds150, InfoLogDifferentialTest, ::testing::Range(150, 175), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds175, InfoLogDifferentialTest, ::testing::Range(175, 200), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds200, InfoLogDifferentialTest, ::testing::Range(200, 225), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds225, InfoLogDifferentialTest, ::testing::Range(225, 250), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds250, InfoLogDifferentialTest, ::testing::Range(250, 275), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds275, InfoLogDifferentialTest, ::testing::Range(275, 300), seedName);

// More seeds by hand: QUORVALIN_LOG_SEEDS=300-10300 runs seeds 300 to 10,299 (README).
int seedsByHand(bool last) {
    const QStringList range = qEnvironmentVariable("QUORVALIN_LOG_SEEDS").split(u'-');
    return range.size() == 2 ? range[last ? 1 : 0].toInt() : 0;
}
INSTANTIATE_TEST_SUITE_P(SeedsByHand, InfoLogDifferentialTest,
                         ::testing::Range(seedsByHand(false), seedsByHand(true)), seedName);

// A sequence that once told the log from the plain editor: the text's recipe (InfoLogActions.h),
// the log's capacity and the actions, as a failure lists them.
struct Sequence {
    const char* name;
    const char* text;
    qsizetype capacity;
    const char* actions;
};

void PrintTo(const Sequence& s, std::ostream* out) {
    *out << "text " << s.text << ", capacity " << s.capacity << ", actions: " << s.actions;
}

class InfoLogSequenceTest : public ::testing::TestWithParam<Sequence> {
public:
    static void SetUpTestSuite() { tableTally() = {}; }
    static void TearDownTestSuite() { printTally("the rows"); }
};

TEST_P(InfoLogSequenceTest, ActsAsAPlainEditorHoldingEachLineWhole) {
    const Sequence& s = GetParam();
    log_differential::LogBesidePlainEditor editors;
    const std::string difference = editors.run(s.text, s.capacity, s.actions);
    tableTally().add(editors.tally());
    EXPECT_TRUE(difference.empty()) << difference;
}

// The text of most rows: a short line, then a line of 25,000 characters of words, which the log
// holds in three pieces, cut at characters 10,000 and 19,999 of the text.
#define LONG_LINE "W12.3\"\\n\"W25000.0"

// Blanks end the first piece, more than its last row can show.
const std::string kBlanksEndingAPiece = "W9000.0\"" + std::string(1000, ' ') + "\"W500.0";

const Sequence kSequences[] = {
    // Keys, clicks and Undo where a long line is broken into pieces.
    {"BackspacesAcrossABreakUndone", LONG_LINE, kLogCapacity,
     "Click@10002> Backspace*4 Ctrl+Z Ctrl+Y Ctrl+C"},
    {"ThreeDeletesBeforeAPieceEndUndone", LONG_LINE, kLogCapacity,
     "Click@9998> Del*3 Ctrl+Z Ctrl+Z Ctrl+C"},
    {"BreakSelectedDeletedUndone", LONG_LINE, kLogCapacity,
     "Click@9999> Right Shift+Right Shift+Left Del Ctrl+Z Ctrl+C"},
    {"BreakSelectedDeletedUndoneAtCapacity", LONG_LINE, 25'013,
     "Click@9999> Right Shift+Right Shift+Left Del Ctrl+Z Ctrl+C"},
    {"TripleClickInALongLine", LONG_LINE, kLogCapacity, "TClick@10000> Ctrl+C"},
    {"WordKeysInALongRun", "R20500.0", kLogCapacity,
     "DClick@20002> Ctrl+Left Ctrl+Backspace Ctrl+Del Ctrl+Shift+Right Ctrl+C"},
    {"TypingAfterALongPasteUndone", "W30.2\"\\n\"W12.5", kLogCapacity,
     "Ctrl+End Paste(W11000.0) T\"ae\" Ctrl+Z Ctrl+Y Ctrl+C"},
    // Typing joins the step of what was typed just before it only where nothing came into the
    // text between the two: a paste taken back still ends the step.
    {"TypingAfterAPasteTakenBackUndone", "W40.3", kLogCapacity,
     "Ctrl+End T\"ab\" Paste(\"cd\") Ctrl+Z T\"e\" Ctrl+Z"},
    // The program's text runs on into what is typed after it, as a text document counts it.
    {"BackspacesIntoTheTextBeforeTypingUndone", LONG_LINE, kLogCapacity,
     "Ctrl+End T\"k\" Backspace*4 Ctrl+Z Ctrl+Z Ctrl+Y*3"},
    // The program's report stands between the user's steps as a plain editor's change would:
    // Redo has nothing left to bring again, and the Delete after it joins no Backspace before.
    {"RedoAfterAReport", "W40.3", kLogCapacity, "T\"ab\" Ctrl+Z Report(\"x\") Ctrl+Y"},
    {"DeleteAfterAReportUndone", "W40.3", kLogCapacity,
     "Click@10 Backspace Report(\"x\") Del Ctrl+Z"},
    // Drops, which Qt's editor made in the document itself: the log grew by line breaks at
    // piece breaks, its length went wrong, and Undo forgot what came before.
    {"ADropOfALongLine", "W100.30", kLogCapacity, "Drop@50(R11448.9)"},
    {"ADropInALongLine", LONG_LINE, kLogCapacity, "Drop@10002>(W20.3)"},
    {"TheSelectionDroppedElsewhere", LONG_LINE, kLogCapacity,
     "Click@9998 Ctrl+Shift+Right SelDrop@20>"},
    {"UndoAfterADrop", "W100.30", kLogCapacity, "T\"ab\" Drop@50(W20.3) Ctrl+Z"},
    // The selection dragged elsewhere in the log leaves its place, as in Qt's editor, within a
    // line, across lines and across a break, and into itself.
    {"AMoveWithinALine", "\"alpha beta gamma\\ndelta\"", kLogCapacity, "DClick@7 SelDrop@16>"},
    {"AMoveAcrossLines", "\"alpha beta gamma\\ndelta\"", kLogCapacity, "DClick@7 SelDrop@22>"},
    {"AMoveAcrossABreak", LONG_LINE, kLogCapacity, "DClick@9990 SelDrop@10020"},
    {"AMoveIntoItself", "\"alpha beta gamma\\ndelta\"", kLogCapacity, "DClick@7 SelDrop@8"},
    // Undo of a move puts the caret where a plain editor's goes, at the place the text fell.
    {"AMoveAcrossLinesUndone", "\"alpha beta gamma\\ndelta\"", kLogCapacity,
     "DClick@7 SelDrop@22> Ctrl+Z"},
    {"AMoveBackUndone", "\"alpha beta gamma\\ndelta\"", kLogCapacity, "DClick@19 SelDrop@7 Ctrl+Z"},
    {"AMoveAcrossABreakUndone", LONG_LINE, kLogCapacity, "DClick@9990 SelDrop@10020 Ctrl+Z"},
    // What is typed just after a drop of lines joins its step, as after a paste: Qt's drop
    // inserts a fragment, whose last line follows on in the document's buffer.
    {"TypingAfterADropOfLinesUndone", "W100.30", kLogCapacity,
     "Drop@50(W20.3\"\\n\"W10.2) T\"ab\" Ctrl+Z"},
    // Input methods, whose text Qt's editor put in the document itself: a commit or a preedit
    // alone in a long line broke it, and Undo after a preedit forgot the typing before it.
    {"ACommitInALongLine", LONG_LINE, kLogCapacity, "Click@10002> Im\"ab\""},
    {"APreeditInALongLine", LONG_LINE, kLogCapacity, "Click@10002> Pre\"ab\""},
    {"UndoAfterAPreedit", "W41.2", kLogCapacity, "T\"Q(\" Pre\"7\" T\"aQQ7\" Ctrl+Z"},
    // An input method's commit of lines goes in as a text cursor's lines: it joins no typing
    // before it, and typing after it is a step of its own, in a short line and at a break.
    {"TypingAroundACommitOfLinesUndone", "W40.3\"\\n\"W40.4", kLogCapacity,
     "Click@20 T\"ab\" Im\"x\\ny\" T\"k\" Ctrl+Z Ctrl+Z Ctrl+Shift+Z Ctrl+Shift+Z"},
    {"TypingAroundACommitOfLinesAtABreakUndone", LONG_LINE, kLogCapacity,
     "Click@10000 T\"ab\" Im\"\\u{2029}x\" T\"k\" Ctrl+Z Ctrl+Z Ctrl+Shift+Z"},
    // A commit of lines while the input method composes: what it composed is then gone from view.
    {"ACommitOfLinesWhileComposing", "W40.3", kLogCapacity, "Pre\"(\" Im\"7\\n e-\""},
    // An assistive tool's reads at each place about a break inside a run without blanks, of
    // words joined by punctuation and of letters alone.
    {"ReadsAtEachPlaceAboutABreakInARun", "P10500.0\"\\n\"R10500.0", kLogCapacity,
     "AxEach@9992~10008 AxEach@20493~20509"},
    // Double and triple clicks, and a Shift+click after them. The point right of a word's end by
    // less than a pixel: a plain editor measures that exactly and keeps the word double-clicked.
    {"ShiftClickJustRightOfAWordKeepsTheDoubleClickedWord", "\"jvic jtvninlru faitf kj\"",
     kLogCapacity, "DClick@21 S+Click@14"},
    // Typed where a piece ends, "zz" joins the word after the break, and the line is cut again
    // so that the word stays on one row, where a plain editor sets it.
    {"ShiftClickOnAWordThatAPieceBreakCuts", "W10500.0", kLogCapacity,
     "Click@10000 T\"zz\" DClick@9990 S+Click@10004"},
    // Undo puts back what Delete took after the caret after a plain editor's cursors there: the
    // word double-clicked does not take it in.
    {"UndoOfADeleteAfterTheDoubleClickedWord", "\"abc def ghi jkl\"", kLogCapacity,
     "DClick@4 Right Del Ctrl+Z S+Click@7"},
    // What Ctrl+Backspace took before the line triple-clicked (the line break before it) comes
    // back inside it: the cursor at its start stays before the text put back.
    {"UndoOfACtrlBackspaceBeforeTheTripleClickedLine", "\"abc def\\nghi jkl\\nmno\"", kLogCapacity,
     "TClick@9 Left Ctrl+Backspace Ctrl+Z S+Click@7"},
    // Right of a line's last blank: the next line's word would not fit on the row, yet it is
    // another line, not a piece of the same one.
    {"DoubleClickRightOfALineEndingInABlank", "\"abc def \\n\"R80.0", kLogCapacity, "DClick@8"},
    // A plain editor ends the row at the blanks too, the caret before the last one, also where
    // the click comes inside the selection.
    {"ClickOnTheBlanksThatEndAPiece", kBlanksEndingAPiece.c_str(), kLogCapacity,
     "Click@9990 Ctrl+A Click@9990"},
    // A Shift+click after a double click, after edits or a drag since: Qt's editor extends
    // nothing, where the log extended from what the double click had selected.
    {"ShiftClickAfterADoubleClickAndEdits",
     "W79.10\"\\n\"W47.4\"\\n\"W67.12\"\\n\"W68.21\"\\n\"W11394.28", kLogCapacity,
     "DClick@250 Left*4 Del S+Click@224"},
    {"ShiftClickAfterADoubleClickAndADrag", "W21690.11", 21'691,
     "DClick@19978 Drag@19986~19972 S+Click@16848"},
    // A copy hands over a line separator (Shift+Return) as a line break, as Qt's editor does.
    {"ACopyOfALineSeparator", "\"ab cd\"", kLogCapacity, "Click@2 Shift+Return Ctrl+A Ctrl+C"},
    // A press inside the selection, then a move too short to start a drag: Qt's editor moves
    // nothing until the drag starts, where the log went on extending what a triple click had
    // selected, and put the caret where the button went up in the view it had scrolled.
    {"APressInATripleClickedLineMovedLessThanADrag", "W64.18\"\\n\"R20279.17", kLogCapacity,
     "TClick@436> Shift+End Drag@10063>~10063"},
    {"ADragOutOfALongLine", "R11357.3", 11'390, "TClick@9999 Drag@7012~10001>"},
    // A press at the selection's end where a piece ends, then a drag: Qt's editor starts a drag
    // of the selection, which ends at once offscreen, and selects nothing.
    {"ADragFromTheSelectionsEndAtABreak", "R10178.1", 10'211, "Drag@9999~9999> Drag@10000~5445"},
    // A click on the left part of the blank that ends a piece: the log put the caret after it.
    {"ClickOnAPiecesLastBlank",
     "W9.24\"\\n\"W40.24\"\\n\"W5.11\"\\n\"W76.15\"\\n\"W62.16\"\\n\"W21662.1", kLogCapacity,
     "Click@20180"},
    // A composition over a selection across a piece break, then a key: the commit before it
    // left the caret in another block than the one showing the composition, which stayed.
    {"ACompositionOverASelectionAcrossABreak", "R12153.22", kLogCapacity,
     "Drag@9350~10083 Pre\" \" Shift+PgUp T\" \""},
    // A drop, whose end the oldest lines took with them under the note: Up goes by the column
    // the caret stands in, as Qt's editor measures none inside the drop's edit block.
    {"UpAfterADropTheCapacityCut", "W30.0\"\\n\"W30.1", 90, "Drop@10(W60.3) Up"},
    // A paste that passed the capacity, which took the start of the caret's line: the column
    // Up and Down keep had been measured in the log's rows of a line held in pieces.
    {"ShiftUpAfterAPasteTheCapacityCut",
     "W43.25\"\\n\"W55.15\"\\n\"W73.20\"\\n\"R10500.30\"\\n\"W67.15\"\\n\"W61.18\"\\n\"W31."
     "26\"\\n\"W53.12\"\\n\"W71.0",
     10'962,
     "T\"a\" TClick@1099 "
     "Paste(W72.16\"\\n\"W60.15\"\\n\"W26.8\"\\n\"W33.15\"\\n\"W42.7\"\\n\"R10640.20) Shift+Up"},
    // A triple click in the piece after a break measures the column Up and Down keep on its
    // rows, and a report then drops the whole line: Shift+Up goes by that column, which the plain
    // editor measured on rows of its own (kExceptions).
    {"ShiftUpByAColumnMeasuredInAPieceAfterTheLineWent", "R11992.15", 12'004,
     "TClick@10042> Report(W69.21\"\\n\"W40.24\"\\n\"W3.29\"\\n\"W75.12\"\\n\"W72.16\"\\n\") "
     "Shift+Up"},
    // A click far from the composition ends it without the view going back to the caret.
    {"AClickFarFromTheComposition", "R12303.18", kLogCapacity, "Pre\"k \" Click@9999>"},
    // A report moves the caret at the log's end along, and Up then goes by the column the caret
    // stood in before, as a plain editor's caret does when another cursor appends.
    {"UpAfterAReportKeepsTheCaretsColumn", "\"abcdefghijkl\"", kLogCapacity,
     "Ctrl+End Report(\"\\nxxxxxxxxxxxxxxxxxxxx\\n\") Up"},
    // Qt's editor selects the break between two pieces alone where a click puts its caret at the
    // end of one piece and a Shift+click at the start of the next: its Copy copied an empty text
    // over the clipboard, and its menu offered Cut, Copy and Delete for no character selected.
    {"CopyOfAPieceBreakAloneSelected", "R10500.0", kLogCapacity,
     "Click@9999> S+Click@10000 Ctrl+C"},
    {"MenuOfAPieceBreakAloneSelected", "R10500.0", kLogCapacity,
     "Click@9999> S+Click@10000 Menu:edit-copy"},
    {"APreeditOverAPieceBreakAloneSelected", "R10500.0", kLogCapacity,
     "Click@9999> S+Click@10000 Pre\".\""},
    // What an input method composes stays in view at the caret while the program appends a report
    // or cuts the oldest lines, and no longer once it is committed.
    {"ACompositionThroughTheCapacitysCut", "W10926.9", 10949, "Pre\" a \" Report(W57.26)"},
    {"ACompositionPastAReport", "\"abc\"", kLogCapacity, "Pre\"x\" Report(\"\\n\"W20.3) Click@0"},
    // A drag from the composition ends it and selects nothing, also after a triple click.
    {"ADragFromTheCompositionAfterATripleClick", "W60.0\"\\n\"W40.3", kLogCapacity,
     "TClick@5 Ctrl+Home Pre\"xy\" Drag@0~80"},
    // Up after a page key, which the judge does not compare, goes by the column the caret kept.
    {"UpAfterAPageDown", "W58.18\"\\n\"W71.17\"\\n\"W17.26", kLogCapacity, "Click@50 PgDown Up"},
    // A click away from the composition has the input method commit it first.
    {"AShiftClickWhileComposingBesideABreak", "R11182.12", kLogCapacity,
     "Click@10002 Pre\"  Qa\" S+Click@10002>"},
    // Typing just after a report joins the report's step in a plain editor's document, whose
    // menu then offers Undo for the typing, as the log's does.
    {"MenuAfterTypingJustAfterAReport", "W40.3", kLogCapacity,
     "Report(\"x\") T\"ab\" Menu:select-all"},
    // A drag that ends on the blank that ends a piece's last row: the log's caret goes to the
    // side of it a plain editor takes, as a click's does.
    {"ADragToTheBlankThatEndsAPiece", "W20846.1", kLogCapacity, "Drag@19900~19983"},
    // Return on the empty line a paste leaves, taken back by a key held down: each press takes
    // back a step, where Qt's editor keeps one that changes nothing (kExceptions).
    {"AnUndoThatChangesNothingInARepeatedKey", "\"abc\"", kLogCapacity,
     "Paste(\"ab\\n\") Return Ctrl+Z*2"},
    // Delete with nothing after the caret still takes the caret's column for Up and Down, as
    // Qt's editor measures it after any Delete or Backspace.
    {"UpAfterADeleteAtTheEnd", "\"abcdef\\nabcdefghijkl\"", kLogCapacity, "Del Up"},
    // A double click and a drop have the input method commit first, wherever they are, and meet
    // the text committed where the user aimed: the composition taken out instead would have the
    // rows of a piece close up otherwise than the whole line's.
    {"ADoubleClickWhileComposingBesideABreak",
     "W24.22\"\\n\"W17.19\"\\n\"W36.26\"\\n\"W25.10\"\\n\"W41.9\"\\n\"W12187.3", kLogCapacity,
     "Click@10141 T\"(Q\" Pre\"7.\" DClick@10142>"},
    {"ADropWhileComposingBeforeABreak", "R10500.0", kLogCapacity,
     "Click@9900 Pre\"abc\" Drop@9998>(W20.0)"},
    // A Shift+click from one side of a piece break to the other selects no character: a press
    // there then starts no drag, but a selection of its own.
    {"ADragFromABreakShiftClickedAcross", "W19.5\"\\n\"W73.3\"\\n\"W21.5\"\\n\"R12256.13",
     kLogCapacity, "Click@10116 S+Click@10115> Drag@10116~10119"},
    // Ctrl+Z right after a report takes back the user's last change, the report kept, also from
    // the menu.
    {"CtrlZJustAfterAReport", "W2.6\"\\n\"W28.11\"\\n\"W50.28\"\\n\"W37.8", kLogCapacity,
     "T\")0)-\" Report(W30.29\"\\n\"W3.24\"\\n\"W31.20\"\\n\"W11.0\"\\n\"W12.19) Ctrl+Z"},
    {"UndoFromTheMenuJustAfterAReport", "W35.17\"\\n\"W42.28", kLogCapacity,
     "Drop@59(R20553.4) Report(W68.13\"\\n\"W22.2\"\\n\"W24.12\"\\n\"W45.15\"\\n\") "
     "Menu:edit-undo"},
    // A press on what an input method composes is the input method's: nothing is committed, and
    // the caret stays.
    {"AShiftClickOnTheComposition", "W26.27\"\\n\"W13.8\"\\n\"W45.7", 110,
     "Ctrl+A Pre\"(\" S+Click@0"},
    // Qt's hit test counts what is composed as characters of the text, also past its end: a
    // press there is the input method's, where a text cursor's position would stop at the start.
    {"AClickOnTheCompositionAtTheTextsEnd", "W5.29", kLogCapacity,
     "T\",k,\" TClick@6 T\",\" Pre\"k\\u{1F600}e\" Click@0>"},
    {"ADragJustAfterTheCompositionAtTheTextsEnd", "R10042.20", 10077,
     "TClick@10000 T\" e  \" Left Pre\"k-7\" Drag@3~3"},
    {"AShiftClickOnTheCompositionAtTheTextsEnd", "R20519.33", kLogCapacity,
     "TClick@20000 Im\"e)\" Pre\" -\" S+Click@1>"},
    {"AClickOnTheCompositionAfterBackspaces", "W25.8\"\\n\"W52.10\"\\n\"W40.29", kLogCapacity,
     "S+Click@2> Backspace Backspace Pre\"k,\" Click@1>"},
    // Undo of a paste into the emptied log, past a report since: the caret goes after the first
    // line's break of what the step left, never into the report.
    {"UndoOfAPasteAtTheStartPastAReport", "W10290.4", kLogCapacity,
     "TClick@9973 Backspace "
     "Paste(W25.18\"\\n\"W47.23\"\\n\"W6.14\"\\n\"W73.17\"\\n\"W11923.11\"\\n\"W7.16) "
     "Report(W57.7\"\\n\"W17.8\"\\n\"W52.8\"\\n\"W33.29\"\\n\"W40.13\"\\n\") Menu:edit-undo"},
    // The same for a drop there, from another program or moved.
    {"UndoesOfADropAtTheStartPastAReport", "W10947.9", kLogCapacity,
     "Drop@0(W12.19) Report(W28.9\"\\n\"W21.11\"\\n\"W55.18) Ctrl+Z*4"},
    {"UndoOfADropOfLinesAtTheStartPastAReport", "R10714.27", kLogCapacity,
     "Drop@0(W51.10\"\\n\"W56.24\"\\n\"W62.8\"\\n\"W15.20\"\\n\"W16.0) "
     "Report(W75.19\"\\n\"W73.13\"\\n\"W27.16\"\\n\"W71.0\"\\n\") Ctrl+Z"},
    {"UndoOfAMoveDropAtTheStartPastAReport", "W1.8", kLogCapacity,
     "MDrop@0(R10203.23) Report(W23.28\"\\n\"W77.14\"\\n\"W55.24\"\\n\"W8.14\"\\n\"W74.0\"\\n\") "
     "Alt+Backspace*4"},
    // The selection moved to a point inside it, so to the log's start: Undo takes the caret back
    // to the point, where the drop's cursor stood.
    {"UndoOfTheSelectionDroppedInsideItself", "W15.20", kLogCapacity,
     "DClick@0> SelDrop@10 Ctrl+Z"},
    {"UndoOfALineDroppedInsideItself", "R10898.33", kLogCapacity,
     "TClick@9999 SelDrop@10000> Alt+Backspace"},
    {"UndoOfARunDroppedInsideItself", "R10223.12", kLogCapacity,
     "DClick@8723 SelDrop@6668> Alt+Backspace"},
    // Undo past a report that a triple-clicked line runs on into (kExceptions).
    {"UndoPastAReportThatATripleClickedLineRunsInto",
     "W9.3\"\\n\"W51.5\"\\n\"W37.11\"\\n\"W54.18\"\\n\"W10721.4", kLogCapacity,
     "T\"a\\u{1F600}a\" Report(W5.10\"\\n\"W19.22\"\\n\") TClick@4258> Ctrl+Z*2 S+Click@10156>"},
    // The same where the step taken back brings the end of a triple-clicked line to the reports'
    // start, a double click since.
    {"UndoPastAReportThatATripleClickedLineEndsBefore", "R10672.30", kLogCapacity,
     "T\"\\u{1F600} 7\" TClick@10003 DClick@8964 Del Ctrl+Z Report(W7.16) Ctrl+Z S+Click@9999"},
    // The menu opened for Undo past a report offers Redo for the step taken back before.
    {"TheMenuForUndoPastAReportOffersRedo",
     "W10.21\"\\n\"W52.13\"\\n\"W2.22\"\\n\"W45.24\"\\n\"W63.15\"\\n\"W11456.7\"\\n\"W41."
     "12\"\\n\"W51.13\"\\n\"W18.4\"\\n\"W77.5\"\\n\"W35.18",
     kLogCapacity,
     "DClick@6191 Pre\"Q\" Report(W44.24\"\\n\"W9.7\"\\n\"W11.14\"\\n\"W43.24\"\\n\"W34.6) "
     "Alt+Backspace Menu:edit-undo"},
    // It shows the selection as it stands before the press, also where it lies in the report.
    {"TheMenuForUndoPastAReportShowsTheSelectionBeforeIt",
     "W75.22\"\\n\"W14.14\"\\n\"W16.1\"\\n\"W33.26\"\\n\"W8.20", 173,
     "S+Click@9> Pre\"-\\u{1F600}0)\" Report(W17.22\"\\n\"W55.13\"\\n\"W48.28\"\\n\") "
     "Alt+Backspace Menu:edit-undo"},
    {"TheMenuForUndoPastAReportWithTheReportSelected",
     "W43.21\"\\n\"W71.11\"\\n\"W46.10\"\\n\"W26.11\"\\n\"W67.22\"\\n\"W11099.32\"\\n\"W2."
     "10\"\\n\"W17.19\"\\n\"W72.9\"\\n\"W6.13\"\\n\"W19.19",
     kLogCapacity,
     "T\"7\\u{1F600}\" Report(W77.17\"\\n\"W41.17\"\\n\"W29.25\"\\n\") Shift+Left Menu:edit-undo"},
    // Undo past a report that runs on the caret's line: Down goes by the column the caret stands
    // in with the report there.
    {"DownAfterUndoPastAReportOnTheCaretsLine", "W58.23\"\\n\"W28.17\"\\n\"W74.18", kLogCapacity,
     "Paste(R11161.34) Report(W47.29\"\\n\"W14.12\"\\n\"W22.11\"\\n\"W73.4) Ctrl+Z*4 Down"},
    // A Shift+click inside what a double or triple click selected selects it again with the column
    // Up and Down keep that the click measured, whatever changed since.
    {"ShiftUpAfterAShiftClickInTheTripleClickedLine", "W14.21", 86,
     "TClick@3> MDrop@9(W44.3\"\\n\"W10870.2) S+Click@54 Shift+Up"},
    {"UpAfterAShiftClickInTheTripleClickedLineAfterADrop", "W10413.24", kLogCapacity,
     "TClick@9979 Shift+Left Del Drop@0(W31.5\"\\n\"W63.11\"\\n\"W70.4\"\\n\"W58.26\"\\n\"W46.7) "
     "Im\"7e(\"-1 S+Click@274> Up"},
    // Typing just after a paste or a drop whose last line ends in CR or U+2029 is a step of its
    // own, as after one that ends in LF: each is a line end to the document.
    {"APasteEndingInCRThenTypingUndone", "W100.3", kLogCapacity,
     "Click@50 Paste(W8.21\"\\u{D}\"W28.20\"\\u{D}\") T\"ab\" Ctrl+Z"},
    {"ADropEndingInAParagraphSeparatorThenTypingUndone", "W100.3", kLogCapacity,
     "Drop@50(W8.21\"\\u{2029}\"W28.20\"\\u{2029}\") T\"ab\" Ctrl+Z"},
    // An assistive tool's reads and edits about the piece breaks: a replacement is one step,
    // which typing after it does not join, and a new value is one too.
    {"AssistiveEditsAcrossABreakUndone", LONG_LINE, kLogCapacity,
     "Click@9990 AxRead@10000~10020 AxRep@10005~9995(\"XY\") T\"pq\" Ctrl+Z Ctrl+Z Ctrl+Y "
     "AxDel@10010~9990 AxIns@10000(\"a\\nb\") Ctrl+Z AxRead@9999~10001 AxSet(W30.0) Ctrl+Z "
     "Ctrl+Z"},
    // An assistive tool's lines go in as a text cursor inserts them, after which a text document
    // keeps a block break: typing after them is a step of its own, and so are the characters
    // deleted on either side.
    {"TypingAfterAnAssistiveToolsLinesUndone", "W30.0\"\\n\"W30.1", kLogCapacity,
     "Click@20 AxIns@20(\"A\\nXYZW\") T\".ke \" Backspace*6 Ctrl+Z Ctrl+Z Ctrl+Z"},
    // What an input method composes stays in view at the caret through an assistive tool's
    // edits, also those that take away the line it was composed in.
    {"AssistiveEditsWhileComposing", "W62.29\"\\n\"W78.22\"\\n\"W51.14\"\\n\"W48.9", kLogCapacity,
     "DClick@83 Pre\"7\\u{1F600}  \" AxDel@50~70 "
     "AxSet(W11.3\"\\n\"W34.1\"\\n\"W38.27\"\\n\"W44.14\"\\n\"W1.26\"\\n\"R12054.28\"\\n\"W48.9)"},
    // Qt's editor's slots called on the log's editor: what they write with the document's
    // history on is taken back, setPlainText and clear are taken in, a paste is the user's.
    {"QtsSlotsOnTheLog", LONG_LINE, kLogCapacity,
     "Click@9998 Shift+Right*3 Slot:cut Slot:insertPlainText(\"x\") Slot:appendPlainText(W3.0) "
     "Slot:appendHtml(\"<b>b</b>\") Slot:undo Ctrl+Z Slot:paste Ctrl+Z Slot:redo Ctrl+Y "
     "Slot:setPlainText(W25000.1) Ctrl+Z Slot:clear"},
    // Return on the empty line clear() leaves is one step: once it is taken back the menu offers
    // no Undo, where Qt's editor keeps a step that changes nothing.
    {"TheMenuAfterReturnOnAnEmptyLineIsUndone",
     "W61.23\"\\n\"R11649.24\"\\n\"W61.21\"\\n\"W47.12\"\\n\"W23.27\"\\n\"W24.20\"\\n\"W52.1",
     11944, "Slot:clear Return Menu:edit-undo Menu:select-all"},
    // An assistive tool's text of lines inserted where typing ends is a step of its own: Undo
    // takes it back and leaves the typing.
    {"AnAssistiveToolsLinesAfterTypingUndoneAlone",
     "W15.3\"\\n\"W70.9\"\\n\"W61.21\"\\n\"W20288.2\"\\n\"W68.24\"\\n\"W26.27\"\\n\""
     "W69.5\"\\n\"W32.13\"\\n\"W48.11",
     kLogCapacity,
     "Slot:clear T\" k0\" Backspace*2 T\"7ae\" T\"0-\" "
     "AxRep@6~6(W19.3\"\\n\"W14.2\"\\n\"W21.23\"\\n\"W74.21) Menu:edit-undo"},
    // A Shift+click on the side of a narrow character, at the start of a word in a line held in
    // pieces, after a double click: the word stands at other fractions of a pixel in the log's
    // rows than in the plain editor's, and a point on the whole pixel nearest its start fell
    // outside it in one and inside in the other (kExceptions), in the middle of a row and at a
    // row's start.
    {"ShiftClickAtTheStartOfANarrowWordInAPiece",
     "W35.11\"\\n\"W28.25\"\\n\"W40.2\"\\n\"W10.28\"\\n\"W44.7\"\\n\"W12136.13\"\\n\"W26."
     "2\"\\n\"W12.29\"\\n\"W56.16\"\\n\"W23.14",
     kLogCapacity, "Click@10154 Pre\" \\u{1F600}\" Paste(W11514.1) DClick@20145> S+Click@20156"},
    {"ShiftClickOnAWordStartingAPiecesRow", "W15.25\"\\n\"W2.25\"\\n\"W5.16\"\\n\"W30.20",
     kLogCapacity,
     "Paste(W27.0\"\\u{2028}\"W25.20\"\\u{2028}\"W5.9\"\\u{2028}\"W69.26\"\\u{2028}\"W11614."
     "13\"\\u{2028}\"W42.22) "
     "DClick@2779> S+Click@10023"},
    // Undo pressed again and again by a key held down, past a report at its second press, since a
    // triple click: the plain editor moves the line the click selected there too, and the
    // Shift+click after it is left out (kExceptions).
    {"ShiftClickAfterUndoesPastAReportByAKeyHeldDown", "W19.7\"\\n\"W56.28\"\\n\"W38.29",
     kLogCapacity,
     "Shift+Up Paste(W10098.19) Report(W59.12\"\\n\") TClick@9986 Drop@1805>(W11479.22) Ctrl+Z*4 "
     "S+Click@42"},
    // The caret at a line's end after an assistive tool's insertion at a piece break, drawn a
    // pixel apart on the same row of the two editors.
    {"ACaretARowsSameStretchDrawsToAPixel", "W12295.28", kLogCapacity, "AxIns@9995(\"0Q\")"},
    // A Shift+click on a word that two of the log's rows split and one of the plain editor's
    // holds: left out.
    {"ShiftClickOnAWordTheLogsRowsSplit", "R10929.18", kLogCapacity,
     "MDrop@10000>(P11260.10) DClick@12420 Ctrl+Shift+Left Shift+Return S+Click@19652"},
    // The caret on a short line's row after a typed emoji, which Qt measures apart in the two
    // editors: compared less.
    {"ACaretAfterAnEmojiOnItsRow", "W77.28\"\\n\"W52.9\"\\n\"W12185.12\"\\n\"W13.9", 12346,
     "Pre\"\" T\"\\u{1F600}7)7\" Paste(W55.19) TClick@10019 T\" \" Ctrl+Z*4 Del Left "
     "Paste(W77.22\"\\n\"W21.3) Click@110>"},
    // The caret after an emoji typed on a short line's row, which both editors draw whole: drawn
    // at the same spot.
    {"ACaretAfterAnEmojiTypedOnItsRow", "W77.28\"\\n\"W52.9", kLogCapacity,
     "Click@40 T\"\\u{1F600}7\" Left Left"},
    // A drag that ends what an input method composes: Qt tells the composition's end as its
    // block changed, and the changes told are not compared.
    {"ADragThatEndsAComposition", "W1.4\"\\n\"P11877.18\"\\n\"W46.8", kLogCapacity,
     "TClick@2704> Pre\" , (\" T\"7\" Im\" \"-3 Pre\"(-Q\" Drag@4~1"},
    // A paste past a small capacity, whose oldest lines then go and whose first line kept is cut
    // afresh, a break coming where the caret stands: the caret stays where typing shows.
    {"ACaretWhereTheFirstLineKeptIsCutAfresh",
     "W56.18\"\\n\"W17.23\"\\n\"W7.11\"\\n\"W20.12\"\\n\"W69.21\"\\n\"W11825.32\"\\n\"W68.19",
     12091,
     "Menu:select-all T\")  \" MDrop@3(P21407.35) Drag@10043~10044> AxIns@6014(\")Q\") Home "
     "Paste(W68.5\"\\n\"W58.3\"\\n\"W59.28\"\\n\"W68.20\"\\n\"P21313.3)"},
    // Shift+Up while an input method composes at a piece break, where the composition takes room
    // at the start of a piece in the log and inside a row in the plain editor: compared less.
    {"ShiftUpWhileComposingAtABreak", "P10558.30", kLogCapacity,
     "S+Click@9999> Pre\" kak\" Shift+Up"},
    // The word Shift+clicked ends where the plain editor's row wraps, and at a piece break in the
    // log: left out, as Qt takes the word for one its rows split.
    {"ShiftClickOnAWordThePlainEditorsRowEndsAt",
     "W7.10\"\\n\"W20.1\"\\n\"R21629.26\"\\n\"W56.29\"\\n\"W48.13\"\\n\"W14.0\"\\n\"W19.6\"\\n\"W1."
     "19",
     kLogCapacity, "T\"k 0.\" Paste(P11807.30) DClick@10026> S+Click@31801"},
    // A word that a piece break cuts inside a run without blanks, set whole on one of a plain
    // editor's rows: a Shift+click on it extends to its nearer end.
    {"ShiftClickOnAWordThatAPieceBreakCutsInARun", "\"alpha beta\\n\"R9995.0\",defgh,\"R500.0",
     kLogCapacity, "DClick@2 S+Click@10009"},
    // A blank after a tab that Qt gives no room at a wrapped row's end, the piece ending after it:
    // a press aimed at its left side lands after it in a plain editor, and is left out.
    {"DragFromTheBlankAfterATabAtAPieceEnd", "W9978.4\"\\t -\"R40.0", kLogCapacity,
     "Drag@9979~9980 Click@9980 Click@9978> Shift+Right"},
    // An assistive tool's lines put in before the caret, which then passed the capacity: the
    // caret follows them with the column Up and Down keep, as a plain editor's caret follows
    // another cursor's edit, and the capacity's cut just before its line keeps it too.
    {"UpAfterAnAssistiveInsertBeforeTheCaret", "W60.4", 117, "AxIns@46(W78.20\"\\n\"W25.0) Up"},
    // A paste through Qt's paste slot while an input method composes keeps the composition in
    // view at the caret: left in the piece it was composed in, or on the line the pasted break
    // left, it stayed in view after its commit, and Qt's editor moved its caret over it as text.
    {"ACommitAfterAPasteSlotWhileComposing", "W23.1\"\\n\"W20224.0", kLogCapacity,
     "TClick@30> Ctrl+C Pre\"()(\" Slot:paste Drop@6(R10754.1)"},
    {"KeysAfterAPasteSlotOfABreakWhileComposing", "W23.1\"\\n\"W20224.0", kLogCapacity,
     "TClick@30> Shift+Return Shift+Left*2 Ctrl+C Pre\"()(\" Slot:paste Drop@6(R10754.1) "
     "T\"( k\\u{1F600}\" Left*4"},
    // End on a piece's last row inside a run without blanks, of letters and of punctuated words,
    // goes to the break, the end of the log's row, as a plain editor's End goes to a wrapped row's
    // end after a run.
    {"EndOnAPiecesLastRowInARun", "R10500.0\"\\n\"P10500.0", kLogCapacity,
     "Click@9999 End T\"Q\" Click@20499 Shift+End"},
    // The first edit into a full piece of a long line of words, which cuts the piece anew: the
    // view holds still as the plain editor's does, with its top row three quarters into the first
    // piece and the caret three rows below it, with the top row in the first piece's first half
    // and the caret in the middle, at the first piece's last row, and with the top row in the
    // second piece and the caret at the bottom; and so do Undo and Redo.
    {"AKeyIntoAFullPieceKeepsTheView", "N30000.0", kLogCapacity,
     "Ctrl+Home Down*134 Up*24 T\"Q\" Ctrl+Z Ctrl+Shift+Z"},
    {"APasteIntoAFullPieceKeepsTheView", "N30000.0", kLogCapacity,
     "Ctrl+Home Down*67 Up*14 Paste(\"hello world \") Ctrl+Z Ctrl+Shift+Z"},
    {"EndAndTypingOnAFullPiecesLastRowKeepTheView", "N30000.0", kLogCapacity,
     "Ctrl+Home Down*142 End T\"XYZ\" Ctrl+Z"},
    {"ADeadKeyIntoAFullPieceKeepsTheView", "N30000.0", kLogCapacity,
     "Ctrl+Home Down*250 Pre\"\\u{B4}\" Im\"\\u{E9}\" Ctrl+Z Ctrl+Shift+Z"},
    // A drag from what an input method composes at a piece break in a run of words joined by
    // punctuation: its move ends the composition, and the rows laid out again are the log's own,
    // not the plain editor's (left out).
    {"ADragThatEndsACompositionAtABreakInARun",
     "W8.24\"\\n\"W18.16\"\\n\"W34.26\"\\n\"W49.7\"\\n\"P11056.30\"\\n\"W69.23\"\\n\"W61."
     "2\"\\n\"W68.1\"\\n\"W27.24",
     kLogCapacity, "DClick@10113> Pre\"\\u{1F600}. \" Drag@10114~10116"},
    // A Shift+click after a double click in a run of words joined by punctuation held in pieces,
    // a selection moved before: it selects from the word double-clicked to the word clicked.
    {"AShiftClickAfterADoubleClickInARunAfterAMove",
     "W75.4\"\\n\"W38.13\"\\n\"W27.21\"\\n\"W22.4\"\\n\"P21977.35\"\\n\"W74.29", 22230,
     "Paste(W4.16\"\\u{2028}\"W71.4) Paste(W26.13\"\\n\"W21.23\"\\n\"W33.14\"\\n\"W12.22) "
     "Shift+Ins Drop@144(W23.24\"\\u{D}\"W3.1\"\\u{D}\"W33.18) "
     "Report(W48.26\"\\n\"W36.9\"\\n\"W46.10\"\\n\"W79.9\"\\n\"W66.14\"\\n\") Drag@51~690 "
     "Paste(W75.16\"\\u{D}\"W58.13\"\\u{D}\"W51.22\"\\u{D}\"P20585.5\"\\u{D}\"W16.11\"\\u{D}\"W21."
     "19\"\\u{D}\"W60.9\"\\u{D}\"W52.23\"\\u{D}\"W57.4) "
     "DClick@10243> SelDrop@6127> DClick@13728> S+Click@20241>"},
};

std::string sequenceName(const ::testing::TestParamInfo<Sequence>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(Found, InfoLogSequenceTest, ::testing::ValuesIn(kSequences), sequenceName);

} // namespace

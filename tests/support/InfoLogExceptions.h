/*
 * Keeps one table that gives each Exception a Leniency, a short name and a long reason, and checks
 * at compile time that the table's positions follow the enum's declaration order, so entryOf can
 * fetch an entry by index alone. A Tally is the running count kept while sequences are judged. Its
 * meet records each exception as it is met, add merges one tally into another, and earlyEnds looks
 * up each met exception's leniency in the table to count the ends of sequences. summary prints the
 * totals and one line per exception met. tooManyEarlyEnds turns the early-end count into a pass or
 * fail for a table of seeds.
 */
#pragma once

// Every place where the Info log's judge (InfoLogDifferential.h) does not hold the log to the plain
// editor action for action, in one table with its reason, and the tally a run keeps of them: what
// it judged, what it left out, where it compared less and why sequences ended before their
// actions did. A run prints the tally, and a table of seeds fails when too many of its sequences
// ended early: each such end hides whatever the rest of its sequence would have shown.

#include <array>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>

namespace log_differential {

// Each enumerator's value, counted from 0 in declaration order, is also its index in kExceptions.
// A new enumerator needs an entry at the same position, and the array's size must be raised to
// match. The static_assert checks only the positions the table holds, and entryOf relies on every
// enumerator having one.
enum class Exception {
    // The drop helper meets this whenever the plain editor takes a drop through its own text
    // cursor rather than through Qt's drop events. That covers a drop whose line would reach 1,000
    // characters, and every move of the plain editor's own selection.
    DropIntoLongLine,
    DropWhileComposing,
    CompositionThroughProgram,
    ClickElsewhere,
    PressBesideComposition,
    RowKeysBesideBreaks,
    PageKeys,
    // One of the two entries whose leniency is EndsSequence, TextTooLong being the other. Only
    // these two add to earlyEnds and so to tooManyEarlyEnds.
    RedoPastReport,
    WordClickInReport,
    TextTooLong,
    // Of the five accessibility entries, the replacement and the new value are driven around, the
    // reads by rows and while composing are compared less, and an offset past the text is left
    // out.
    AccessibleReplacement,
    AccessibleNewValue,
    AccessibleRowsBesideBreaks,
    AccessibleReadsWhileComposing,
    AccessibleOffsetOutside,
    SlotWriteTakenBack,
    SlotUndoReachesNoStep,
    ReturnOnEmptyLine,
    ShiftClickBesideAWordsEnd,
    CaretAfterATabOrAnEmoji,
    InputMethodToldAsItsBlock,
    CommitOfLinesWhileComposing,
    ShiftClickOnAWordRowsSplit,
    CaretEventsUnsettled,
    ChangesAtTheStartUnsettled,
    // All seven view entries from here to the end are LessCompared: in each, the view is not
    // judged after the action, while the text, caret and selection still are.
    ViewFollowsTheEnd,
    ViewWhereOldestLinesDrop,
    LogScrolledToItsCaret,
    ViewAcrossABreak,
    EditOnTheTopRow,
    ViewUnsettled,
    WheelScrollsEachView,
};

// What an exception does to the comparison: how the plain editor is driven around a fault of
// Qt's or a difference the log makes by design, an action not given to either editor, a part of the
// state not compared after an action, or the sequence ended as passed.
enum class Leniency { DrivenAround, LeftOut, LessCompared, EndsSequence };

// One row of kExceptions. Its exception must equal its position in the table, and its leniency
// picks the word summary prints for it.
struct ExceptionEntry {
    Exception exception;
    Leniency leniency;
    // The short phrase summary prints after the count and the leniency's word. It reads as a case,
    // not as a reason.
    const char* name;
    // The full explanation, with an example sequence where the table gives one. summary does not
    // print it.
    const char* reason;
};

// It is constexpr so the static_assert below can walk it during compilation. Its size of 32 equals
// the number of enumerators, and the doubled braces are the aggregate initialisation std::array
// takes.
inline constexpr std::array<ExceptionEntry, 32> kExceptions{{
    {Exception::DropIntoLongLine, Leniency::DrivenAround,
     "a drop into a long wrapped line crashes Qt's plain editor",
     "Qt's editor inserts what is dropped inside an edit block and then asks where the caret "
     "stands, from rows not laid out again yet: dropped into a wrapped line of some ten thousand "
     "characters (Drop@9990(R2000.9) on W10325.30) it crashes in QTextLine::naturalTextRect. "
     "Where the line with the text dropped would pass 1,000 characters, and for a move of its own "
     "selection (which offscreen Qt cannot tell from a drop from elsewhere), the plain editor "
     "takes a drop instead through a text cursor at the drop's place, as Qt's drop makes it in "
     "its document but without asking for the caret inside the edit block: the text inserted "
     "there as a pasted fragment, in one edit block. Shorter lines take Qt's own drop"},
    {Exception::DropWhileComposing, Leniency::DrivenAround,
     "a drop while an input method composes lands past its point",
     "Qt's editor reads a drop's point as if what an input method composes in the row were text, "
     "and leaves the composition standing: text dropped after it lands as many characters further "
     "on as it holds (Drop@74>(W21.0) on W40.18 after Click@69 Pre\"-,\" goes in at 77). The log "
     "asks the input method to commit first, as Qt's editor asks before a click, and then takes "
     "the drop; the judge's input method commits then in both editors, and the plain editor "
     "takes the drop with nothing composed"},
    {Exception::CompositionThroughProgram, Leniency::DrivenAround,
     "a composition stays in the block it was composed in",
     "Qt's editor shows what an input method composes in the layout of the block it was composed "
     "in, also once the program's change, or a paste through its paste slot, has removed that "
     "block or moved the caret out of it, and even after it is committed; the log keeps it in "
     "view at the caret, where it will be committed. The judge's input method, told of the "
     "change, takes its composition out of the plain editor's view before it and shows it again "
     "after it"},
    {Exception::ClickElsewhere, Leniency::LeftOut, "a click Qt puts elsewhere than aimed",
     "a click aims a quarter of a character in from the side the caret is to go; where the view "
     "cannot show the character, where Qt's hit test in either editor puts the caret elsewhere "
     "(after a tab at a wrapped row's end, or on either side of a blank after a tab there, which "
     "Qt gives no room), or where an input method composes and the aim stands "
     "otherwise in the two rows, or a drag's move ends the composition in a line the log holds in "
     "pieces (its rows, laid out again, are not the plain editor's: DClick@10113> Pre\"\\u{1F600}. "
     "\" Drag@10114~10116 in a run of words), the click shows nothing of the log"},
    {Exception::PressBesideComposition, Leniency::LeftOut,
     "a press beside a composition where the rows differ",
     "where the log's rows differ from the plain editor's (beside a piece break), a press may "
     "land on what is composed in one editor and beside it in the other: Qt's plain editor, "
     "asked at both spots, takes one for the input method's and the other not"},
    {Exception::RowKeysBesideBreaks, Leniency::LessCompared,
     "a key that moves by rows while a line is held in pieces",
     "the log's rows differ from the plain editor's where it breaks a long line: Up, Down, Home "
     "and End are judged on the text only while a line is held in pieces, or while they go by a "
     "column measured on a row of a piece after a break, and the plain editor then takes the "
     "log's caret and selection"},
    {Exception::PageKeys, Leniency::LessCompared, "a page key",
     "a page runs from where the view stands, and the log's view follows what is appended: Page "
     "Up and Page Down are judged on the text only, not on the view, and the plain editor then "
     "takes the log's caret and selection"},
    {Exception::RedoPastReport, Leniency::EndsSequence, "Redo of a step taken back past a report",
     "the plain editor's reports stand in its history, taken off before its Undo and appended "
     "again after it, which leaves its Redo nothing: Redo pressed then, or its menu opened, "
     "would show that and not the log"},
    {Exception::WordClickInReport, Leniency::LeftOut,
     "a Shift+click after an Undo past a report since a double or triple click",
     "Qt's editor keeps the word or line a double or triple click selected for a Shift+click to "
     "extend, out of reach: the plain editor, taking the reports off its history for a press of "
     "Undo (each press of a key held down) and appending them again, moves it wherever one of its "
     "ends meets the reports' start on the way (an end in the reports or at their start, or one "
     "the step taken back brings there), where the log's Undo leaves it; until the next double or "
     "triple click a Shift+click is left out"},
    {Exception::TextTooLong, Leniency::EndsSequence, "the text grew past a few long lines",
     "Qt lays a long run out in time that grows with the square of its length: past eight "
     "pieces' worth of text (the whole text copied and pasted or dropped again and again) both "
     "editors would take minutes an action"},
    {Exception::AccessibleReplacement, Leniency::DrivenAround,
     "a replacement through the accessible interface is two steps in Qt's editor",
     "Qt's interface replaces a stretch by removing it and then inserting the text, two steps of "
     "Undo, where the log makes an assistive tool's edit as the user's one edit, one step that "
     "typing after it does not join. The plain editor takes the replacement through Qt's "
     "interface inside one edit block, one step for Undo and Redo"},
    {Exception::AccessibleNewValue, Leniency::DrivenAround,
     "a new value through the accessible interface forgets Qt's history",
     "Qt's interface sets a new value as setPlainText does, forgetting all Undo could take back; "
     "the log makes it the user's edit, one step. The plain editor takes it as Qt's interface "
     "replaces the whole text, in one edit block, and then puts the caret at the start, where "
     "setPlainText leaves it"},
    {Exception::AccessibleRowsBesideBreaks, Leniency::LessCompared,
     "an accessible read by rows while a line is held in pieces",
     "a line for the accessible interface is a row of the view, and the log's rows differ from "
     "the plain editor's where it breaks a long line: reads by rows are compared only while the "
     "log holds every line whole, the other reads always"},
    {Exception::AccessibleReadsWhileComposing, Leniency::LessCompared,
     "an accessible read by characters, words or rows while an input method composes",
     "Qt's interface finds characters, words and rows with its text cursor's moves, which count "
     "what an input method composes in the block's layout as characters of the text; the log "
     "reads its text alone. While the plain editor shows a composition those reads are left out, "
     "the others compared"},
    {Exception::AccessibleOffsetOutside, Leniency::LeftOut,
     "an assistive tool's offset past the text",
     "only a shortened sequence's edit can stand past the text it meets: Qt's interface then "
     "acts from wherever its cursor stood (a text cursor refuses the offset), the log refuses the "
     "edit"},
    {Exception::SlotWriteTakenBack, Leniency::DrivenAround,
     "a slot of Qt's editor that writes through the document's history",
     "insertPlainText, appendPlainText, appendHtml and cut's removal write into the document with "
     "its history on, behind the log's back: the log takes such a change back at once, counted "
     "as one it did not make, and keeps its text, caret and history; the selection that Qt's "
     "write replaced is gone with it. The plain editor is given nothing (for cut, its copy) but "
     "the selection's end, and the log is held to it"},
    {Exception::SlotUndoReachesNoStep, Leniency::DrivenAround, "Qt's editor's undo and redo slots",
     "they reach the document's own history, which holds none of the log's steps (the log makes "
     "them with that history off): called on the log's editor they change nothing, and the plain "
     "editor is given nothing. The user's Undo and Redo, by key and menu, are the log's own"},
    {Exception::ReturnOnEmptyLine, Leniency::DrivenAround, "Return on an empty line",
     "Qt's editor, asked to break an empty line, first sets that line's formats back to plain as "
     "a step of its own, then breaks it: its second Undo changes nothing, and with no other step "
     "its menu offers Undo still after the first (Slot:clear Return Menu:edit-undo). The plain "
     "editor breaks an empty line as Qt's editor does after that reset, from a text cursor at "
     "the caret, one step"},
    {Exception::ShiftClickBesideAWordsEnd, Leniency::DrivenAround,
     "a Shift+click after a double click aims a whole pixel in while a line is held in pieces",
     "Qt's editor extends a double-clicked word to the word a Shift+click points at only where the "
     "point lies within that word, to a fraction of a pixel. A quarter of a narrow character is "
     "less than a pixel, so the point stands on the whole pixel nearest the character's side, "
     "which may lie a fraction outside it; where the log's rows differ from the plain editor's, "
     "the word stands at other fractions in the two (after DClick@20145> on a line of 12,000 "
     "characters pasted into, the word at 51.08 in the log and 419.67 in the plain editor, the "
     "points at 51 and 420), and the one keeps the double-clicked word where the other extends. "
     "Such a Shift+click aims at least a whole pixel in from the side in both editors"},
    {Exception::CaretAfterATabOrAnEmoji, Leniency::LessCompared,
     "a caret after a tab or a character of two UTF-16 units on its row",
     "where the log's row about the caret is the plain editor's, the caret is drawn at the same "
     "spot of it in both, but not after a tab or an emoji: on the last row of a line's last "
     "piece, after a tab typed at the line's end (Tab on W12429.29), Qt measures the caret in the "
     "log before the tab's width (354 pixels against 376), and on a short line's row holding a "
     "typed U+1F600 (Click@110> after a paste of W77.22 in seed 34,632) 12 pixels short (289 "
     "against 301), the rows, their characters and their formats alike in both; why Qt measures "
     "them apart is not known"},
    {Exception::InputMethodToldAsItsBlock, Leniency::LessCompared,
     "the changes an input method makes, as Qt's editor tells them",
     "Qt's editor lays the caret's block out anew for what an input method composes or commits, "
     "and tells that as a change of the whole block merged with what a commit changed, in counts "
     "that need not match the text (Pre\"x\" in a line of 10,000 characters is told as 10,000 "
     "blanks replaced by the line; Im\"ae-\"@2,2 as an insertion of the next line and more); the "
     "log tells only what the commit changed. The changes told of an input method's event, and "
     "of an action that ends what it composes (Drag@4~1 while Pre\"(-Q\" composes: update@2 "
     "\"    \" to \" , \" told by the plain editor alone), are not compared; its caret and "
     "selection are"},
    {Exception::CommitOfLinesWhileComposing, Leniency::DrivenAround,
     "an input method commits lines while it composes",
     "Qt's editor takes what an input method composes out of view where the commit comes only "
     "in the block the commit ends in, unless the commit ends in a line feed: a commit with a "
     "line break elsewhere (Im\"7\\n e-\" after Pre\"(\") leaves the composition shown in the "
     "block it was composed in, where nothing is composed any more; the log shows none. The "
     "judge's input method takes its composition out of the plain editor's view before it "
     "commits lines"},
    {Exception::ShiftClickOnAWordRowsSplit, Leniency::LeftOut,
     "a Shift+click after a double click on a word either editor's rows split",
     "Qt's editor extends a double-clicked word to the word a Shift+click points at only where "
     "that word stands whole on one row, and a word that ends where its row wraps counts as "
     "split (its end stands at the next row's start). Where a long line is held in pieces and "
     "wraps anywhere (a run without blanks), the log's rows fall elsewhere than the plain "
     "editor's: after DClick@10026> on a line of punctuated words pasted into, the word at "
     "31792 to 31805 ends at a row's end in the plain editor and at a piece break in the log, "
     "which extends to it as a plain editor does to a word on one row; and the other way about "
     "(S+Click@19652 after DClick@12420 in a line of punctuated words dropped into a run, the "
     "word on two of the log's rows and one of the plain editor's). Such a Shift+click is left "
     "out; one on a word that a piece break cuts, which the log measures itself, is judged"},
    {Exception::CaretEventsUnsettled, Leniency::LessCompared,
     "the caret's and the selection's events before the last caret",
     "the log tells its caret once after each event of the user's where it went elsewhere, and "
     "its selection once where Qt's editor told it changed; a plain editor tells them as its "
     "control's signals fire, and offscreen they differ in ways not yet settled: Qt tells the "
     "selection on a plain click (10236~10236 on Click@10236), twice on a triple click or a "
     "drag that sets and extends it, the caret twice on Ctrl+Z, at the text's end and then its "
     "start for an assistive tool's new value (132 0), and the judge's drop, standing in for "
     "Qt's, tells the caret moved with the text before it is set (11724 10311). Compared, they "
     "differed in every sequence of seeds 0-299 and in 83 of the 103 found rows, most often as "
     "Qt repeats an event (the selection's last step of a triple click or a drag, the caret on "
     "Ctrl+Z, an input method's commit, a double click, Alt+Backspace: 72 72), tells the "
     "selection on every Shift+key move even where it stays (Shift+Right at the text's end), or "
     "tells where the caret stands inside a paste (406 189 231) or the judge's report (0 258 "
     "300). The last caret the log tells in an action must be where its caret stands, in its "
     "positions; the rest is heard, and not compared"},
    {Exception::ChangesAtTheStartUnsettled, Leniency::LessCompared,
     "the changes told at the text's start",
     "where the log drops its oldest lines under the note, or its text is replaced whole (Qt's "
     "setPlainText and clear called on the editor, a paste into an empty text), what it tells "
     "differs from a plain editor's in ways not yet settled: Qt tells a paste into an empty "
     "text as its one blank replaced (update@0 \" \" to ...), its clear as an empty insertion "
     "before the removal, and the log an empty insertion before the note. An action either "
     "editor tells a change at position 0 of is judged without its changes"},
    {Exception::ViewFollowsTheEnd, Leniency::LessCompared, "the log's view following its end",
     "the log's view follows the end while it stands there, so that a view the user left at the "
     "end keeps showing the newest lines as the program reports them, and so do the rows an edit "
     "adds (Pre\"  Qa\" after Click@10002 on R11182.12, the view at its end, scrolls it by a row; "
     "a paste of five lines there by four): a plain editor's view holds still as its document "
     "grows. Whether the user's edits are to move it so is not settled. A report, and a write by "
     "code through Qt's editor's slots, are not judged on the view, nor is an action after which "
     "the log's view stands at its end, as it stood before, or one that sends the caret to the "
     "log's end, which takes the view there (Ctrl+End on P11850.6 at the full capacity, after "
     "TClick@10001 Drag@9997>~10002, scrolls the log by 12 rows where the plain editor's end "
     "shows already)"},
    {Exception::ViewWhereOldestLinesDrop, Leniency::LessCompared,
     "an action after which the log holds itself to its capacity",
     "the log drops its oldest lines under the note (a single line longer than the whole log loses "
     "its start) and keeps the view on the lines it showed as it does for a report, the first "
     "line kept being cut anew: its rows are not those it had, and the view is not judged then "
     "(MClick@10001 Shift+Left T\"e \" on P12230.1 at a capacity of 12,231 moves the log's top "
     "row by a row)"},
    {Exception::LogScrolledToItsCaret, Leniency::LessCompared,
     "the log scrolling toward a caret its own rows put out of view",
     "a piece's last row may end short of where the plain editor wraps the line whole, so the log "
     "may hold more rows than the plain editor does for the same text, and a caret sent a long "
     "way (a triple click's line end, Ctrl+A, End on the last row shown) may stand past the "
     "log's view alone: the log then scrolls toward it as a plain editor does, just far enough to "
     "show it on the first or the last row, and its view is not judged (TClick@11004 after "
     "Paste(N22923.629) Ctrl+Home Down*158 on W12026.9)"},
    {Exception::ViewAcrossABreak, Leniency::LessCompared,
     "an action with a break between pieces in view above the caret",
     "below a break the log wraps the piece from its own start, where the plain editor wraps the "
     "line whole, so the rows between the break and the caret are not alike, and an edit or a "
     "move there shifts the log's rows otherwise than the plain editor's (T\"a\" over a line "
     "separator and an emoji typed at Click@9999> on P12230.1 moves the log's caret row up a row "
     "and the plain editor's down one): the view is judged only where no break stands between "
     "the log's top row and its caret before the action, as in the first piece of a line and "
     "wherever the view shows one piece"},
    {Exception::EditOnTheTopRow, Leniency::LessCompared, "an edit on the log's top row",
     "an edit on the row at the top of the view wraps that row anew, and the start of a word "
     "may go up to the row above it, as it would in a plain editor whose top row it were; the two "
     "editors' rows differ where the log breaks a line, so the log's top row may start a few "
     "characters on where the plain editor's holds still (T\"-Q,\" inside w1241abcd, which "
     "starts the log's top row, leaves \"w12-\" on the row above), and the view is not judged"},
    {Exception::ViewUnsettled, Leniency::LessCompared,
     "Select All, typing or a paste over a selection, or an action with the note on the top row",
     "in three cases of seeds 0 to 299 the log's view moves where the plain editor's holds still, "
     "and the cause is not yet found: Ctrl+A after T\"7\" scrolls the log a row toward its end "
     "(Paste(N23836.605) Ctrl+Home Down*182 T\"7\" Ctrl+A on W18.1\"\\n\"W23.14...); typing "
     "over a selection of 433 characters up to a break scrolls it 14 rows, the caret then on "
     "its top row (Click@10148> Shift+Return Drag@19764~20197> T\"e ka\" on ...P21272.31...); "
     "and a paste of four lines with the note on the log's top row scrolls it a row, its Undo back "
     "(seed 208). These actions are not judged on the view until then"},
    {Exception::WheelScrollsEachView, Leniency::LessCompared, "a turn of the wheel",
     "the wheel scrolls each view by rows from where it stands, and the log, which may hold more "
     "rows than the plain editor for the same text, may still scroll where the plain editor's view "
     "stands at its start or its end and holds (DClick@1319 Wheel+1 on W11046.29): a turn of the "
     "wheel is not judged on the view"},
}};

// An exception's entry is looked up by its value: the table lists them in their order.
static_assert(
    [] {
        // Compares each entry with the enumerator cast from its position. For example, index 7
        // must hold RedoPastReport and index 9 TextTooLong. A single entry moved out of place
        // makes the lambda return false and stops compilation with the message below.
        for (std::size_t index = 0; index < kExceptions.size(); ++index)
            if (kExceptions[index].exception != static_cast<Exception>(index))
                return false;
        // Reached only when every position matched. The lambda is called at once inside the
        // static_assert, so the whole check runs during compilation and costs nothing at run time.
        return true;
    }(),
    "kExceptions lists the exceptions in the order they are declared");

// A constant-time lookup that relies on the static_assert's ordering rather than searching the
// table. For instance, entryOf(Exception::TextTooLong) returns kExceptions[9], whose leniency is
// EndsSequence. The value passed must lie within the table's 32 entries.
inline const ExceptionEntry& entryOf(Exception exception) {
    return kExceptions[static_cast<std::size_t>(exception)];
}

// What runs judged, and which exceptions they met.
struct Tally {
    // Counted by whoever drives the runs. It is the denominator for tooManyEarlyEnds, and add sums
    // it across tallies.
    int sequences = 0;
    int actions = 0; // given to both editors and compared
    // Keyed by enumerator, so iterating the std::map goes in declaration order, the same order as
    // the table. Only exceptions met at least once have a key, which keeps summary to the cases
    // that happened.
    std::map<Exception, int> met;

    // operator[] creates a missing key at zero before the increment, so the first meeting yields
    // 1. Each call counts once: a drop helper called twice for long lines leaves DropIntoLongLine
    // at 2.
    void meet(Exception exception) { ++met[exception]; }
    // Sums the counts of met exceptions whose table entry is EndsSequence, which in the table are
    // RedoPastReport and TextTooLong. For example, met holding RedoPastReport 2, TextTooLong 1 and
    // PageKeys 5 gives 3, since PageKeys is only LessCompared.
    int earlyEnds() const {
        int ends = 0;
        for (const auto& [exception, count] : met)
            ends += entryOf(exception).leniency == Leniency::EndsSequence ? count : 0;
        return ends;
    }
    // Adds the other tally's totals into this one, and its exceptions key by key, creating any
    // this tally lacks. For example, {DropIntoLongLine 2} merged with {DropIntoLongLine 1,
    // PageKeys 4} becomes {DropIntoLongLine 3, PageKeys 4}. earlyEnds needs no merging because it
    // is derived from met.
    void add(const Tally& other) {
        sequences += other.sequences;
        actions += other.actions;
        for (const auto& [exception, count] : other.met)
            met[exception] += count;
    }
    // Builds a multi-line report. The first line holds the sequence, action and early-end totals,
    // followed by one indented line per met exception in enum order, giving its count, how it
    // eased the comparison, and its name.
    std::string summary() const {
        // Indexed by the Leniency's underlying value, so the four words must stay in the enum's
        // order: DrivenAround, LeftOut, LessCompared, EndsSequence. A leniency added to the enum
        // needs a word here too, or the index runs past the array.
        static const char* const kinds[] = {"driven around", "left out", "compared less",
                                            "ended the sequence"};
        std::ostringstream out;
        // A run of 12 sequences and 340 actions that met TextTooLong once starts "12 sequences,
        // 340 actions judged, 1 sequences ended early". Its next line is "  1 x ended the
        // sequence: the text grew past a few long lines".
        out << sequences << " sequences, " << actions << " actions judged, " << earlyEnds()
            << " sequences ended early";
        for (const auto& [exception, count] : met)
            out << "\n  " << count << " x " << kinds[int(entryOf(exception).leniency)] << ": "
                << entryOf(exception).name;
        return out.str();
    }
};

// The most sequences of a table that may end early: one in fifty, or one in a table of fewer.
inline bool tooManyEarlyEnds(const Tally& tally) {
    // (sequences + 49) / 50 rounds the fiftieth up. For example, 1 to 50 sequences allow one early
    // end, 51 to 100 allow two, and 101 allow three. With no sequences counted the limit is 0, so
    // any early end at all fails.
    return tally.earlyEnds() > (tally.sequences + 49) / 50;
}

} // namespace log_differential

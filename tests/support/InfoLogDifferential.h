#pragma once

// The Info log holds a line longer than a piece as several blocks, yet every event Qt's editor
// takes must act on it as a plain editor acts on the line whole. Here the log and a plain
// QPlainTextEdit of the same width, font and wrapping get the same text and then the same actions
// (InfoLogActions.h), as real events; after each action they must agree on the text, the caret,
// the selection, the log's length, the clipboard and X11's selection, and the log must have taken
// back no change of its document that it did not make. A sequence comes from a random generator in
// the test, from the input in the fuzzer, or from a list of labels in a table's row; any of them
// replays exactly. The plain editor is Qt's own, driven only by events and its public interface:
// what it would show of Qt's faults is driven around, and every place where the two are not held
// alike action for action is named in InfoLogExceptions.h.
//
// Here stand the two editors side by side and the loop that gives each action to both and judges
// them; the rest has a header of its own: where a click aims (InfoLogAim.h), what the two must
// agree on (InfoLogState.h), the plain editor's stand-ins for the program's reports and the log's
// capacity (InfoLogPlainReports.h) and for Qt's own writes (InfoLogPlainWrites.h), the input method
// (InfoLogInputMethod.h), drops and drags (InfoLogDrops.h), an assistive tool's reads and writes
// (InfoLogAccessibleTool.h), what assistive technology is told (InfoLogEvents.h) and where the
// caret is drawn (InfoLogCaretCheck.h).

#include "infolog/InfoLog.h"
#include "platform/text/LogTabStops.h"
#include "support/InfoLogAccessibleTool.h"
#include "support/InfoLogActions.h"
#include "support/InfoLogAim.h"
#include "support/InfoLogCaretCheck.h"
#include "support/InfoLogDrops.h"
#include "support/InfoLogEvents.h"
#include "support/InfoLogExceptions.h"
#include "support/InfoLogInputMethod.h"
#include "support/InfoLogPieceCheck.h"
#include "support/InfoLogPlainReports.h"
#include "support/InfoLogPlainWrites.h"
#include "support/InfoLogState.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace log_differential {

// The longest text a sequence goes on with.
inline constexpr qsizetype kLongestText = 8 * kLongestPiece;

// The log and the plain editor side by side in a window of their own, shown and active, with a
// field beside them to take the focus away.
class LogBesidePlainEditor {
public:
    LogBesidePlainEditor() {
        // A press at the place of a double click is a triple click while Qt's timer for it runs.
        // At an interval of zero the timer runs until events are next processed: the press that
        // follows within the same action is a triple click, and no later click ever is one,
        // however long the steps take.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
        const QSize size(600, 400);
        log_ = new InfoLogArea(size.width(), &window_);
        log_->setGeometry(QRect(QPoint(0, 0), size));
        logView_ = log_->findChild<QPlainTextEdit*>();
        plain_ = new QPlainTextEdit(&window_);
        plain_->setGeometry(QRect(QPoint(size.width(), 0), size));
        plain_->setFont(logView_->font());
        plain_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        plain_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QTextOption option = plain_->document()->defaultTextOption();
        applyLogTabStops(option, 1);
        plain_->document()->setDefaultTextOption(option);
        elsewhere_ = new QLineEdit(&window_);
        elsewhere_->setGeometry(0, size.height(), size.width(), 30);
        window_.resize(2 * size.width(), size.height() + 30);
        window_.show();
        window_.activateWindow();
        reports_.emplace(*plain_);
        inputMethod_.emplace(*log_, *plain_, tally_);
        ready_ = QTest::qWaitForWindowActive(&window_) &&
                 logView_->viewport()->width() == plain_->viewport()->width();
    }

    ~LogBesidePlainEditor() {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval_);
    }

    // The window, the log, the editor that shows it and the plain editor, for tests that drive
    // them otherwise.
    QWidget& window() { return window_; }
    InfoLogArea& log() { return *log_; }
    QPlainTextEdit& logView() { return *logView_; }
    QPlainTextEdit& plain() { return *plain_; }
    // Whether the window came up active, with the two editors equally wide.
    bool ready() const { return ready_; }

    // The two editors as the user reaches them.
    Editor logEditor() const {
        return {log_, logView_, [this](qsizetype position) { return log_->cursorRect(position); }};
    }

    Editor plainEditor() const {
        return {plain_, plain_, [this](qsizetype position) {
                    QTextCursor at(plain_->document());
                    at.setPosition(int(position));
                    return plain_->cursorRect(at);
                }};
    }

    // Both editors take a text chosen, the log at a small capacity in a third of the sequences,
    // and then up to `actions` chosen actions, fewer where more() says the choices have run out.
    // Returns how the log first differed from the plain editor, with the sequence up to there as
    // a table's row names it, or nothing when it never did.
    std::string run(
        const Choose& choose, int actions,
        const std::function<bool()>& more = [] { return true; }) {
        const std::string initial = choose(0, 3) == 0 ? shortLines(choose) : longText(choose);
        const QString text = textOf(initial);
        // A small capacity still holds the note the log puts first when it drops lines, and some
        // text after it: the program's never comes near.
        const qsizetype capacity = choose(0, 3) == 0
                                       ? std::max(text.size(), 2 * kDropNote.size()) + choose(0, 40)
                                       : qsizetype(kLogCapacity);
        int left = actions;
        std::deque<Action> planned;
        return judge(
            initial, capacity,
            [&](const QString& now, qsizetype caret, qsizetype anchor) -> std::optional<Action> {
                if (left-- <= 0 || !more())
                    return std::nullopt;
                if (planned.empty())
                    for (Action& a : nextActions(choose, now, caret, anchor))
                        planned.push_back(std::move(a));
                const Action next = planned.front();
                planned.pop_front();
                return next;
            });
    }

    // The same for a row of a table: a text's recipe, a capacity and a list of labels.
    std::string run(const std::string& initial, qsizetype capacity, std::string_view actions) {
        std::vector<Action> list;
        for (const std::string& label : splitLabels(actions)) {
            const std::optional<Action> action = parseAction(label);
            if (!action)
                return "no action is labelled " + label;
            list.push_back(*action);
        }
        return run(initial, capacity, list);
    }

    std::string run(const std::string& initial, qsizetype capacity,
                    const std::vector<Action>& actions) {
        std::size_t next = 0;
        return judge(initial, capacity, [&](const QString&, qsizetype, qsizetype) {
            return next < actions.size() ? std::optional(actions[next++]) : std::nullopt;
        });
    }

    // The last run's text, capacity and the actions it gave, up to the first difference: what
    // a shorter sequence that fails alike is cut from (InfoLogShrink.h).
    const std::string& initial() const { return initial_; }
    qsizetype capacity() const { return reports_->capacity(); }
    const std::vector<Action>& played() const { return played_; }
    // What the runs judged and the exceptions they met.
    const Tally& tally() const { return tally_; }

private:
    using Next = std::function<std::optional<Action>(const QString&, qsizetype, qsizetype)>;

    std::string judge(const std::string& initial, qsizetype capacity, const Next& next) {
        if (!ready_)
            return "the window with the two editors did not come up";
        ++tally_.sequences;
        initial_ = initial;
        played_.clear();
        reports_->setCapacity(capacity);
        inputMethod_->clear();
        wordClicked_ = false;
        caretColumn_ = -1;
        columnInPieces_ = false;
        refusalsAllowed_ = log_->refusedChanges();
        clickedLost_ = false;
        reports_->forgetHistory();

        log_->setCapacity(capacity);
        const QString text = textOf(initial);
        log_->appendReport(text, QTextCharFormat());
        plain_->document()->setPlainText(text);

        // Both editors share the clipboard and X11's selection: each is put back before each
        // one's turn.
        QString clipboard = QStringLiteral("on the clipboard before");
        QString selection = QStringLiteral("selected before");
        std::ostringstream done;
        done << "text " << initial << ", capacity " << capacity << ", actions:";
        int step = 0;
        const auto failure = [&](const std::string& what) {
            return "step " + std::to_string(step) + ", " + done.str() + what;
        };
        const auto endEarly = [&](Exception why) {
            tally_.meet(why);
            return std::string();
        };
        putBack(clipboard, selection);
        State before = plainState(*plain_, refusalsAllowed_);
        if (const std::string differs = difference(logState(*log_, *logView_), before);
            !differs.empty())
            return failure(differs);
        for (;;) {
            const std::optional<Action> action = next(before.text, before.caret, before.anchor);
            if (!action)
                break;
            // A sequence ends where its text has grown past a few long lines.
            if (before.text.size() > kLongestText)
                return endEarly(Exception::TextTooLong);
            ++step;
            done << ' ' << label(*action);
            played_.push_back(*action);

            const InputMethod::BeforePress press = inputMethod_->commitBeforePress(
                *action, plainEditor(), logEditor(), [&](const Editor& editor) {
                    return aim(editor, before.text, action->place, *action);
                });
            if (press == InputMethod::BeforePress::Committed) {
                reports_->holdToCapacity(0);
                const State committed = plainState(*plain_, refusalsAllowed_);
                if (const std::string differs = difference(logState(*log_, *logView_), committed);
                    !differs.empty())
                    return failure(" (the input method committing first)" + differs);
                before = committed;
            }
            if (press == InputMethod::BeforePress::LeftOut) {
                tally_.meet(Exception::PressBesideComposition);
                done << "(left out)";
                continue;
            }
            if (aimsWholePixelIn(*action, before.text))
                tally_.meet(Exception::ShiftClickBesideAWordsEnd);
            if (rowsSplitTheWord(*action, before.text)) {
                tally_.meet(Exception::ShiftClickOnAWordRowsSplit);
                done << "(left out)";
                continue;
            }
            if (leftOut(*action, before.text)) {
                tally_.meet(Exception::ClickElsewhere);
                done << "(left out)";
                continue;
            }
            if (action->kind == Action::Accessible && !inText(*action, before.text)) {
                tally_.meet(Exception::AccessibleOffsetOutside);
                done << "(left out)";
                continue;
            }
            // The plain editor cannot bring again what it took back past a report.
            if (reports_->redoLost() && isRedo(*action))
                return endEarly(Exception::RedoPastReport);
            // Nor keep the word or line a double or triple click selected, for a Shift+click to
            // extend, where taking the reports off and appending them again moves it: until the
            // next double or triple click selects another, a Shift+click is left out.
            if (clickedLost_ && action->kind == Action::ShiftClick) {
                tally_.meet(Exception::WordClickInReport);
                done << "(left out)";
                continue;
            }
            const bool rowKey = action->kind == Action::Key && movesByRows(action->key);
            // A key held down meets other rows at each press, where a break may stand.
            const bool rowsAgree = rowKey && action->count == 1 &&
                                   log_caret::rowsAgreeAboutCaret(*logView_, *plain_, before.text);
            // Where the two views stand, and where End is to take the log's caret on its own
            // rows, which the plain editor's need not share.
            const log_caret::View logViewBefore = log_caret::viewOf(*logView_, before.text);
            const log_caret::View plainViewBefore = log_caret::viewOf(*plain_, before.text);
            const qsizetype rowEnd =
                action->kind == Action::Key && action->count == 1 && before.composed.isEmpty() &&
                        boundTo(action->key,
                                {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine})
                    ? log_caret::endOfRow(*logView_, before.text).value_or(-1)
                    : -1;
            putBack(clipboard, selection);
            State expected;
            if (const std::string problem = apply(*action, plainEditor(), before.text, expected);
                !problem.empty())
                return failure("\n  the plain editor: " + problem);
            putBack(clipboard, selection);
            State got;
            const std::string problem = apply(*action, logEditor(), before.text, got);
            if (!problem.empty())
                return failure("\n  the log: " + problem);
            // Every slot of Qt's editor but paste writes behind the log's back, which the log
            // counts as it takes each change back or in.
            if (action->kind == Action::Slot && action->entry != "paste")
                refusalsAllowed_ = std::max(refusalsAllowed_, got.refused);
            expected.refused = refusalsAllowed_;
            inputMethod_->followComposition(*action);
            ++tally_.actions;
            if (action->kind == Action::DoubleClick || action->kind == Action::TripleClick) {
                wordClicked_ = true;
                clickedLost_ = false;
            }
            if (const std::string fault = log_pieces::pieceFault(*log_); !fault.empty())
                return failure("\n  the log's pieces: " + fault);
            // Rows differ where the log breaks a long line: a key that moves by rows is judged on
            // its caret only while the log holds every line whole (as many blocks as lines; a
            // line that shrank may still be held in pieces) or the rows about the caret are the
            // plain editor's, and a page key never. Elsewhere the plain editor takes the log's
            // caret and selection, so that the sequence goes on alike; the text and the log's
            // length are judged all the same.
            std::optional<Exception> lessCompared;
            if (action->kind == Action::Key && movesByPages(action->key))
                lessCompared = Exception::PageKeys;
            else if (rowKey && (columnInPieces_ || (!rowsAgree && rowsDiffer(expected.text))))
                lessCompared = Exception::RowKeysBesideBreaks;
            if (lessCompared)
                tally_.meet(*lessCompared);
            const std::string differs = difference(got, expected, !lessCompared);
            if (!differs.empty())
                return failure(differs);
            if (rowEnd >= 0 && got.caret != rowEnd)
                return failure("\n  End took the log's caret to " + std::to_string(got.caret) +
                               ", and its row ends at " + std::to_string(rowEnd) +
                               "\n    log caret: " + around(got.text, got.caret));
            // The log's view follows the program's reports from its end, code's writes are no
            // edit of the user's, and a page runs from where each view stands (kExceptions).
            if (action->kind == Action::Report || action->kind == Action::Slot)
                tally_.meet(Exception::ViewFollowsTheEnd);
            else if (lessCompared == Exception::PageKeys)
                tally_.meet(Exception::PageKeys);
            else if (droppedOldest_)
                tally_.meet(Exception::ViewWhereOldestLinesDrop);
            else if (action->kind == Action::Wheel)
                tally_.meet(Exception::WheelScrollsEachView);
            else if ((action->kind == Action::Key &&
                      boundTo(action->key, {QKeySequence::SelectAll})) ||
                     (action->kind == Action::Menu && action->entry == "select-all") ||
                     (before.anchor != before.caret &&
                      (action->kind == Action::Type || action->kind == Action::Paste)) ||
                     (before.text.startsWith(kDropNote) &&
                      (logViewBefore.top.start == 0 ||
                       log_caret::viewOf(*logView_, got.text).top.start == 0)))
                tally_.meet(Exception::ViewUnsettled);
            else if (got.caret == got.text.size() && got.anchor == got.caret &&
                     before.caret != got.caret)
                tally_.meet(Exception::ViewFollowsTheEnd); // the caret sent to the end takes it
            else if (const std::string moved = log_caret::viewFault(
                         logViewBefore, log_caret::viewOf(*logView_, got.text), plainViewBefore,
                         log_caret::viewOf(*plain_, expected.text), before.text, got.text, tally_);
                     !moved.empty())
                return failure(moved);
            if (lessCompared)
                selectInPlain(got.anchor, got.caret);
            followCaretColumn(expected.text);
            if (const std::string fault =
                    log_caret::caretFault(*log_, *logView_, *plain_, got.text, tally_);
                !fault.empty())
                return failure(fault);
            clipboard = expected.clipboard;
            selection = expected.selection;
            before = plainState(*plain_, refusalsAllowed_);
        }
        return {};
    }

    // Notes whether the column Up and Down keep was measured on a row of a piece after a break,
    // which starts where none of the plain editor's rows does: as the rows, the column may then
    // differ, also once the line is whole again (a cut of the capacity took its start).
    void followCaretColumn(const QString& text) {
        const QTextCursor caret = logView_->textCursor();
        const qreal column = caret.verticalMovementX();
        if (column == caretColumn_)
            return;
        caretColumn_ = column;
        const qsizetype pieceStart = log_->caret() - caret.positionInBlock();
        columnInPieces_ = column >= 0 && pieceStart > 0 && text[pieceStart - 1] != u'\n';
    }

    // Whether the log holds a line of `text` in pieces, its rows there not the plain editor's.
    bool rowsDiffer(const QString& text) const {
        return logView_->document()->blockCount() != text.count(u'\n') + 1;
    }

    // A Shift+click that may extend a double-clicked word, while the log's rows differ from the
    // plain editor's, aims a whole pixel in (kExceptions).
    bool aimsWholePixelIn(const Action& action, const QString& text) const {
        return action.kind == Action::ShiftClick && wordClicked_ && rowsDiffer(text);
    }

    // A Shift+click that may extend a double-clicked word to a word that either editor's rows
    // split, or end at a row's end, while the log's rows differ from the plain editor's
    // (kExceptions). A word that a piece break cuts the log measures itself, and is judged.
    bool rowsSplitTheWord(const Action& action, const QString& text) const {
        if (action.kind != Action::ShiftClick || !wordClicked_ || !rowsDiffer(text))
            return false;
        QTextCursor word(plain_->document());
        word.setPosition(int(std::min(action.place.at, text.size())));
        if (!word.movePosition(QTextCursor::StartOfWord))
            return false;
        const int start = word.position();
        if (!word.movePosition(QTextCursor::EndOfWord))
            return false;
        const int end = word.position();
        const auto split = [](const QTextDocument& document, int from, int to) {
            const QTextBlock block = document.findBlock(from);
            if (document.findBlock(to) != block)
                return false;
            const QTextLine first = block.layout()->lineForTextPosition(from - block.position());
            const QTextLine last = block.layout()->lineForTextPosition(to - block.position());
            return first.isValid() && last.isValid() && first.lineNumber() != last.lineNumber();
        };
        const log_caret::Breaks breaks(*logView_->document(), text);
        return split(*plain_->document(), start, end) ||
               split(*logView_->document(), breaks.documentPosition(start, true),
                     breaks.documentPosition(end, false));
    }

    std::optional<Aim> aim(const Editor& editor, const QString& text, Place place,
                           const Action& action) const {
        return aimAt(editor, text, place, aimsWholePixelIn(action, text));
    }

    // A click that Qt would put elsewhere than aimed, which shows nothing of the log, is left out.
    bool leftOut(const Action& action, const QString& text) {
        if (!action.clicks())
            return false;
        // While an input method composes (a press on the composition, a middle click), its text
        // stands in the row beside the caret, which Qt's hit test counts as characters of the
        // text, and a drag's move may end it before its point is read, the row then laid out
        // again: the click is judged wherever Qt puts it, where it aims at the same spot of the
        // row in both editors, whose rows then change alike.
        const bool composing = !plain_->textCursor().block().layout()->preeditAreaText().isEmpty();
        // A drag starts where the button goes down: a drag of the selection on its first character.
        std::vector<Place> places = {action.place};
        if (action.kind == Action::Drag)
            places.push_back(action.to);
        if (action.kind == Action::SelectionDrop)
            places.push_back({std::min(log_->caret(), log_->anchor()), false});
        for (const Place& place : places) {
            const std::optional<Aim> plainAim = aim(plainEditor(), text, place, action);
            const std::optional<Aim> logAim = aim(logEditor(), text, place, action);
            if (!plainAim || !logAim ||
                (composing ? plainAim->point.x() != logAim->point.x()
                           : !plainAim->landsThere || !logAim->landsThere))
                return true;
        }
        // Where the log holds the caret's line in pieces, the caret's row and the next are not the
        // plain editor's once a drag's move has ended the composition and they are laid out again.
        const bool endsComposing =
            composing && action.kind == Action::Drag &&
            (action.place.at != action.to.at || action.place.after != action.to.after);
        return endsComposing && caretsLineInPieces(text);
    }

    bool caretsLineInPieces(const QString& text) const {
        const qsizetype caret = log_->caret();
        const qsizetype start = caret == 0 ? 0 : text.lastIndexOf(u'\n', caret - 1) + 1;
        const qsizetype newline = text.indexOf(u'\n', caret);
        const qsizetype end = newline < 0 ? text.size() : newline;
        return logView_->textCursor().block().length() - 1 != end - start;
    }

    // Whether an assistive tool's offsets stand in the text.
    static bool inText(const Action& action, const QString& text) {
        const auto in = [&text](qsizetype at) { return at >= 0 && at <= text.size(); };
        return in(action.place.at) && in(action.to.at);
    }

    // Gives action to editor, whose text is `text`, and reads its state after it; returns what
    // kept it from doing so, if anything.
    std::string apply(const Action& action, const Editor& editor, const QString& text,
                      State& after) {
        QWidget* viewport = editor.view->viewport();
        const bool composedBefore = !shownComposition(*editor.view->document()).isEmpty();
        const auto at = [&](Place place) {
            const std::optional<Aim> aimed = aim(editor, text, place, action);
            return aimed ? aimed->point : QPoint(-1, -1);
        };
        // A popup menu closed may leave the window inactive, where no widget takes the focus.
        if (!window_.isActiveWindow()) {
            window_.activateWindow();
            if (!QTest::qWaitForWindowActive(&window_))
                return "the window did not come back active";
        }
        if (!action.clicks())
            editor.focus->setFocus(Qt::OtherFocusReason);
        QWidget* focus = QApplication::focusWidget();
        if (!focus && !action.clicks())
            return "the editor did not take the focus";
        // An input method that composes commits what it composed before it lets a key that is
        // not its own through, or loses the focus, as the common ones do: Qt's editor would
        // otherwise show the composition where the caret stood, wherever the caret went since.
        if (action.reachesInputMethod() && focus)
            inputMethod_->commitComposition(focus);
        // A press of Undo in the plain editor goes past the reports since the step it takes back,
        // also each of several presses of a key held down.
        const auto pressPastReports = [&](const std::function<void()>& press) {
            if (editor.view != plain_ || !isUndo(action))
                press();
            else if (reports_->undoPastReports(action.kind == Action::Key, press))
                // Checked at each press, as the reports come on top after a press of a key held
                // down.
                clickedLost_ = clickedLost_ || wordClicked_;
        };
        std::string menu;
        Reads reads;
        Told told;
        const Hearing hearing(editor.view, told);
        switch (action.kind) {
        case Action::Type:
            for (qsizetype i = 0; i < action.text.size(); ++i) {
                const qsizetype length = action.text[i].isHighSurrogate() ? 2 : 1;
                const char ascii = length == 1 ? action.text[i].toLatin1() : 0;
                if (ascii >= ' ' && ascii < 127)
                    QTest::keyClick(focus, ascii);
                else
                    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown,
                                        action.text.mid(i, length), {});
                i += length - 1;
            }
            break;
        case Action::Key:
            for (int press = 0; press < action.count; ++press)
                pressPastReports([&] {
                    if (editor.view == plain_ && breaksEmptyLine(*plain_, action.key))
                        breakEmptyLineInPlain(*plain_, tally_);
                    else
                        QTest::keyClick(focus, action.key.key(), action.key.keyboardModifiers());
                });
            break;
        case Action::Paste:
            QApplication::clipboard()->setText(action.text);
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
            break;
        case Action::Click:
        case Action::ShiftClick:
            QTest::mouseClick(viewport, Qt::LeftButton,
                              action.kind == Action::ShiftClick ? Qt::ShiftModifier
                                                                : Qt::NoModifier,
                              at(action.place));
            break;
        case Action::DoubleClick:
        case Action::TripleClick: {
            // The second press of a double click comes as a double-click event.
            const QPoint point = at(action.place);
            QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
            if (action.kind == Action::TripleClick)
                QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
            break;
        }
        case Action::MiddleClick:
            QTest::mouseClick(viewport, Qt::MiddleButton, {}, at(action.place));
            break;
        case Action::Drag: {
            // Offscreen, a drag of the selection out of the editor ends at once as if dropped
            // nowhere: a press in the selection and a move start one, and both editors must end
            // it alike.
            const QPoint from = at(action.place);
            QTest::mousePress(viewport, Qt::LeftButton, {}, from);
            const QPoint to = at(action.to);
            QTest::mouseMove(viewport, (from + to) / 2);
            QTest::mouseMove(viewport, to);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
            break;
        }
        case Action::Wheel: {
            const QPoint middle = viewport->rect().center();
            QWheelEvent wheel(middle, viewport->mapToGlobal(middle), {}, {0, 120 * action.count},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            break;
        }
        case Action::Menu:
            // The menu the user chooses Undo from shows the plain editor as it stands, before the
            // press takes the reports off its history.
            if (editor.view == plain_ && isUndo(action) && reports_->reportsOnTop())
                menu = chooseFromMenu(viewport, {});
            pressPastReports([&] {
                const std::string entries = chooseFromMenu(viewport, action.entry);
                menu = menu.empty() ? entries : menu;
            });
            break;
        case Action::Drop:
        case Action::MoveDrop:
        case Action::SelectionDrop:
            drop(action, editor, at, *log_, *plain_, tally_);
            break;
        case Action::Commit:
        case Action::Preedit:
        case Action::Selecting: {
            if (action.kind == Action::Preedit) {
                InputMethod::compose(focus, action.text);
                break;
            }
            QList<QInputMethodEvent::Attribute> attributes;
            if (action.kind == Action::Selecting) {
                // The stretch is counted from the caret's line; an input method counts it from
                // the surrounding text the editor gave it, as the editor told it where the caret
                // stands there.
                const int caret = focus->inputMethodQuery(Qt::ImAbsolutePosition).toInt();
                const int lineStart = caret == 0 ? 0 : int(text.lastIndexOf(u'\n', caret - 1)) + 1;
                const int start = focus->inputMethodQuery(Qt::ImCursorPosition).toInt() +
                                  int(action.from) - (caret - lineStart);
                attributes = {{QInputMethodEvent::Selection, start, action.count, {}}};
            }
            QInputMethodEvent event(QString(), attributes);
            if (action.kind == Action::Commit)
                event.setCommitString(action.text, action.from, action.count);
            // Qt's editor would leave what is composed in view where lines are committed
            // (kExceptions): the input method takes it out of view first.
            if (focus == plain_ && action.kind == Action::Commit &&
                std::any_of(action.text.begin(), action.text.end(), endsLine) &&
                !shownComposition(*plain_->document()).isEmpty()) {
                tally_.meet(Exception::CommitOfLinesWhileComposing);
                InputMethod::compose(plain_, QString());
            }
            QApplication::sendEvent(focus, &event);
            break;
        }
        case Action::FocusOut:
            elsewhere_->setFocus(Qt::TabFocusReason);
            break;
        case Action::Report:
            // What an input method composes stays in view at the caret through the plain editor's
            // report, as the log keeps it.
            if (editor.view == plain_)
                inputMethod_->composeThroughProgram([&] { reports_->report(action.text); });
            else
                log_->appendReport(action.text, QTextCharFormat());
            break;
        case Action::Accessible:
            reads =
                throughAccessible(action, editor.view, *logView_, *plain_, *inputMethod_, tally_);
            break;
        case Action::Slot:
            callSlot(action, editor.view, *plain_, *reports_, *inputMethod_, tally_);
            break;
        }
        // The log holds itself to its capacity once the events of an edit are through.
        QApplication::processEvents();
        if (editor.view == plain_)
            inputMethod_->composeThroughProgram([this] {
                droppedOldest_ = reports_->holdToCapacity(0) != PlainReports::Drop::Nothing;
            });
        after = editor.view == plain_ ? plainState(*plain_, refusalsAllowed_)
                                      : logState(*log_, *logView_);
        after.menu = menu;
        after.reads = std::move(reads);
        after.told = std::move(told);
        // Qt's editor tells what an input method does as a change of the caret's whole block
        // (kExceptions): the changes told of an input method's event, or of an action that ends
        // what it composes, are not compared.
        const bool compositionEnded =
            composedBefore && shownComposition(*editor.view->document()).isEmpty();
        if (action.kind == Action::Commit || action.kind == Action::Preedit ||
            action.kind == Action::Selecting || compositionEnded) {
            tally_.meet(Exception::InputMethodToldAsItsBlock);
            after.told.changes.clear();
        }
        // A change at the text's start, where the log drops its oldest lines or its whole text is
        // replaced, is told apart from a plain editor's in ways not yet settled (kExceptions).
        if (std::any_of(after.told.changes.begin(), after.told.changes.end(),
                        [](const ToldChange& change) { return change.at == 0; })) {
            tally_.meet(Exception::ChangesAtTheStartUnsettled);
            after.told.changes.clear();
        }
        // The last caret the log tells is where its caret stands, in its positions.
        if (editor.view == logView_ && !after.told.carets.empty() &&
            after.told.carets.back() != std::to_string(after.caret))
            return "told assistive technology of the caret at " + after.told.carets.back() +
                   ", which stands at " + std::to_string(after.caret);
        // Which of Qt's caret and selection events the log is to tell before that is not settled
        // yet (kExceptions): they are heard, and left out of the comparison.
        if (!after.told.carets.empty() || !after.told.selections.empty())
            tally_.meet(Exception::CaretEventsUnsettled);
        after.told.carets.clear();
        after.told.selections.clear();
        return {};
    }

    // Opens the context menu as a right click does and chooses the entry named `entry`, if it is
    // there and enabled; returns the menu's entries as "name" or "name(off)" for a disabled one.
    std::string chooseFromMenu(QWidget* viewport, const std::string& entry) {
        const QPoint middle = viewport->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, viewport->mapToGlobal(middle));
        QApplication::sendEvent(viewport, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return "no menu";
        std::string entries;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->objectName().isEmpty())
                continue;
            // The plain editor's Undo and Redo count its reports' steps, which the log has not.
            const bool undo = action->objectName() == u"edit-undo";
            const bool enabled =
                viewport == plain_->viewport() && (undo || action->objectName() == u"edit-redo")
                    ? reports_->canUndo(!undo)
                    : action->isEnabled();
            entries += action->objectName().toStdString() + (enabled ? " " : "(off) ");
            if (action->objectName().toStdString() == entry && enabled)
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        menu->close();
        return entries;
    }

    // The plain editor takes the log's caret, selection and the column Up and Down keep. Where
    // they stand alike already, its cursor is left as it is: the column is kept to a fraction of
    // a pixel, which a cursor hands out only in whole pixels.
    void selectInPlain(qsizetype anchor, qsizetype caret) {
        QTextCursor cursor = plain_->textCursor();
        if (cursor.anchor() == anchor && cursor.position() == caret)
            return;
        cursor.setPosition(int(anchor));
        cursor.setPosition(int(caret), QTextCursor::KeepAnchor);
        cursor.setVerticalMovementX(logView_->textCursor().verticalMovementX());
        plain_->setTextCursor(cursor);
    }

    void putBack(const QString& clipboard, const QString& selection) {
        QClipboard* board = QApplication::clipboard();
        board->setText(clipboard);
        if (board->supportsSelection())
            board->setText(selection, QClipboard::Selection);
    }

    const int doubleClickInterval_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const HearingOn hearingOn_; // before the editors, which Qt then tells of from the start
    QWidget window_;
    InfoLogArea* log_ = nullptr;
    QPlainTextEdit* logView_ = nullptr; // the editor that shows the log
    QPlainTextEdit* plain_ = nullptr;
    QLineEdit* elsewhere_ = nullptr; // takes the focus away
    bool ready_ = false;
    // The plain editor's stand-in for the program's reports and the log's capacity, and the input
    // method: made once the editors are.
    std::optional<PlainReports> reports_;
    std::optional<InputMethod> inputMethod_;
    bool wordClicked_ = false;      // a double or triple click selected, which Qt's editor keeps
    bool clickedLost_ = false;      // the plain editor may have moved what that click selected
    bool droppedOldest_ = false;    // the last action had the plain editor drop its oldest lines
    qreal caretColumn_ = -1;        // the column Up and Down keep in the log
    bool columnInPieces_ = false;   // measured on a row of a piece after a break
    qsizetype refusalsAllowed_ = 0; // the changes the log may have taken back so far
    std::string initial_;           // the last run's text
    std::vector<Action> played_;    // and its actions
    Tally tally_;
};

} // namespace log_differential

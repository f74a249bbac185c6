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

#include "infolog/InfoLog.h"
#include "platform/text/LogTabStops.h"
#include "support/InfoLogActions.h"
#include "support/InfoLogCaretCheck.h"
#include "support/InfoLogEvents.h"
#include "support/InfoLogExceptions.h"
#include "support/InfoLogPieceCheck.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace log_differential {

// One of the two editors, as the user reaches it: what takes the focus for keys, the editor whose
// viewport takes the clicks, and where its caret stands at a position of the text.
struct Editor {
    QWidget* focus;
    QPlainTextEdit* view;
    std::function<QRect(qsizetype)> caretRect;
};

// Where a click on a character aims: a quarter of its width in from the side the caret is to go,
// which lands on that side also where the character's true edges lie between whole pixels.
struct Aim {
    QPoint point;
    // Whether the view's own hit test puts the caret there: on a wrapped row Qt puts a click
    // after a tab at the row's end instead, in a plain editor as in the log.
    bool landsThere;
};

// Scrolls a character into view, as the user does with the scroll bar, and tells where a click
// on it aims. Empty when the view cannot show the character, or the text no longer holds it (the
// oldest lines dropped when an input method committed before the click). With wholePixelIn, the
// point stands at least a pixel in from the side, inside a character too narrow for a quarter.
inline std::optional<Aim> aimAt(const Editor& editor, const QString& text, Place place,
                                bool wholePixelIn = false) {
    if (place.at > text.size())
        return std::nullopt;
    QPlainTextEdit& view = *editor.view;
    QScrollBar* bar = view.verticalScrollBar();
    const int height = view.viewport()->height();
    QRect caret = editor.caretRect(place.at);
    bool remeasured = false;
    for (int step = 0; step < 1000 && (caret.top() < 0 || caret.bottom() >= height); ++step) {
        const int before = bar->value();
        const int rows = (caret.center().y() - height / 2) / view.fontMetrics().lineSpacing();
        bar->setValue(before + (rows != 0 ? rows : caret.top() < 0 ? -1 : 1));
        QApplication::processEvents(); // painted, as the user sees it
        if (bar->value() == before) {
            if (remeasured)
                break;
            // Qt's plain editor takes in the height of lines laid out since the text last
            // changed only when it measures its scroll range again, as it does when resized.
            view.resize(view.width(), view.height() + 1);
            view.resize(view.width(), view.height() - 1);
            remeasured = true;
        }
        caret = editor.caretRect(place.at);
    }
    const int top = std::max(caret.top(), 0), bottom = std::min(caret.bottom(), height - 1);
    if (top > bottom)
        return std::nullopt;
    // The character ends where the next one starts on its row; the last of a row ends one
    // advance further.
    const qsizetype at = place.at;
    const qsizetype next =
        std::min(at + (at < text.size() && text[at].isHighSurrogate() ? 2 : 1), text.size());
    const QRect nextCaret = editor.caretRect(next);
    const int right =
        nextCaret.top() == caret.top() && nextCaret.left() > caret.left()
            ? nextCaret.left()
            : caret.left() + view.fontMetrics().horizontalAdvance(text.mid(at, next - at));
    const int quarter = std::max((right - caret.left()) / 4, wholePixelIn ? 1 : 0);
    // The right half of a line's end is the row's right, past all its text.
    const bool lineEnd = at == text.size() || text[at] == u'\n';
    const QPoint point(place.after ? (lineEnd ? view.viewport()->width() - 2 : right - quarter)
                                   : caret.left() + quarter,
                       (top + bottom) / 2);
    // While an input method composes, Qt's hit test counts what it composes as characters,
    // which no text cursor can stand at: the click is then judged on its point (leftOut).
    if (!view.textCursor().block().layout()->preeditAreaText().isEmpty())
        return Aim{point, false};
    const QTextCursor hitCursor = view.cursorForPosition(point);
    const QRect hit = view.cursorRect(hitCursor);
    // Qt may give a blank after a tab no room on the row, the two sides of the blank sharing a
    // spot: there only the position tells which side Qt took, read where the view holds each
    // line whole.
    const qsizetype aimed = place.after ? (lineEnd ? at : next) : at;
    const bool shared = aimed > 0 && text[aimed - 1] == u'\t' &&
                        view.document()->characterCount() == text.size() + 1;
    return Aim{point,
               hit.top() == caret.top() &&
                   std::abs(hit.left() - (place.after && !lineEnd ? right : caret.left())) <= 1 &&
                   (!shared || hitCursor.position() == aimed)};
}

// The text as the document holds it, a line separator (Shift+Return) kept as itself: a plain
// editor's toPlainText makes it a newline.
inline QString rawText(const QTextDocument& document) {
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        text += (block == document.begin() ? QString() : QStringLiteral("\n")) + block.text();
    return text;
}

// What an input method composes, wherever the document shows it: Qt's editor leaves it in the
// block it was composed in when the caret leaves that block by a change of the text.
inline QString shownComposition(const QTextDocument& document) {
    QString shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        shown += block.layout()->preeditAreaText();
    return shown;
}

inline bool isUndo(const Action& a) {
    return (a.kind == Action::Key && boundTo(a.key, {QKeySequence::Undo})) ||
           (a.kind == Action::Menu && a.entry == "edit-undo");
}

inline bool isRedo(const Action& a) {
    return (a.kind == Action::Key && boundTo(a.key, {QKeySequence::Redo})) ||
           (a.kind == Action::Menu && a.entry == "edit-redo");
}

// What an assistive tool read through the accessible interface, each read named.
using Reads = std::vector<std::pair<std::string, QString>>;

// What the two editors must agree on.
struct State {
    QString text;
    qsizetype caret = 0, anchor = 0, length = 0;
    QString clipboard, selection;
    // The changes the log took back or in as ones it did not make; the plain editor's is how many
    // the judge allows: those the log counted as Qt's editor's slots wrote behind its back.
    qsizetype refused = 0;
    std::string menu{}; // the context menu's entries, where one was chosen
    QString composed{}; // what an input method composes, as the editor shows it
    Reads reads{};
    Told told{};
};

// The text around a position, the position marked with "|".
inline std::string around(const QString& text, qsizetype at) {
    const qsizetype from = std::clamp<qsizetype>(at - 30, 0, text.size());
    const QString before = text.mid(from, std::min(at, text.size()) - from);
    const QString after = text.mid(std::min(at, text.size()), 30);
    const std::string left = quoted(before), right = quoted(after);
    return left.substr(0, left.size() - 1) + '|' + right.substr(1);
}

inline std::string firstDifference(const QString& log, const QString& plain) {
    qsizetype at = 0;
    while (at < log.size() && at < plain.size() && log[at] == plain[at])
        ++at;
    std::ostringstream out;
    out << "first differs at " << at << " of " << log.size() << " (log) and " << plain.size()
        << " (plain)\n    log:   " << around(log, at) << "\n    plain: " << around(plain, at);
    return out.str();
}

// How the log's state differs from the plain editor's; empty when it does not. With carets false,
// the caret and the anchor are left out, and so is what assistive technology is told of them.
inline std::string difference(const State& log, const State& plain, bool carets = true) {
    std::ostringstream out;
    if (log.text != plain.text)
        out << "\n  text " << firstDifference(log.text, plain.text);
    if (carets && (log.caret != plain.caret || log.anchor != plain.anchor))
        out << "\n  caret, anchor: log " << log.caret << ", " << log.anchor << "; plain "
            << plain.caret << ", " << plain.anchor
            << "\n    log caret:   " << around(log.text, log.caret)
            << "\n    plain caret: " << around(plain.text, plain.caret);
    if (log.length != log.text.size())
        out << "\n  logLength() " << log.length << ", the text's length " << log.text.size();
    if (log.clipboard != plain.clipboard)
        out << "\n  clipboard " << firstDifference(log.clipboard, plain.clipboard);
    if (log.selection != plain.selection)
        out << "\n  X11 selection " << firstDifference(log.selection, plain.selection);
    if (log.refused != plain.refused)
        out << "\n  the log took back " << log.refused << " changes it did not make, not "
            << plain.refused;
    if (log.menu != plain.menu)
        out << "\n  context menu: log " << log.menu << "; plain " << plain.menu;
    if (log.composed != plain.composed)
        out << "\n  composing: log \"" << log.composed.toStdString() << "\"; plain \""
            << plain.composed.toStdString() << '"';
    writeToldDifference(out, log.told, plain.told, carets);
    for (std::size_t i = 0; i < log.reads.size() && i < plain.reads.size(); ++i) {
        if (log.reads[i] != plain.reads[i]) {
            out << "\n  accessible " << log.reads[i].first << ": "
                << firstDifference(log.reads[i].second, plain.reads[i].second);
            break;
        }
    }
    return out.str();
}

// The longest text a sequence goes on with.
inline constexpr qsizetype kLongestText = 8 * kLongestPiece;

// The text of the note the log puts first when it drops its oldest lines.
inline const QString kDropNote = QStringLiteral("Earlier entries of this log were removed.\n");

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
        // Any step the plain editor makes leaves it nothing to bring again, as it does the log.
        QObject::connect(plain_->document(), &QTextDocument::undoCommandAdded, &window_,
                         [this] { redoLost_ = false; });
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
    qsizetype capacity() const { return capacity_; }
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
        capacity_ = capacity;
        composition_.clear();
        wordClicked_ = false;
        caretColumn_ = -1;
        columnInPieces_ = false;
        refusalsAllowed_ = log_->refusedChanges();
        clickedLost_ = false;
        forgetPlainHistory();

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
        State before = plainState();
        if (const std::string differs = difference(logState(), before); !differs.empty())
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

            const BeforePress press = commitBeforePress(*action, before.text);
            if (press == BeforePress::Committed) {
                const State committed = plainState();
                if (const std::string differs = difference(logState(), committed); !differs.empty())
                    return failure(" (the input method committing first)" + differs);
                before = committed;
            }
            if (press == BeforePress::LeftOut) {
                tally_.meet(Exception::PressBesideComposition);
                done << "(left out)";
                continue;
            }
            if (aimsWholePixelIn(*action, before.text))
                tally_.meet(Exception::ShiftClickBesideAWordsEnd);
            if (plainRowsSplitTheWord(*action, before.text)) {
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
            if (redoLost_ && isRedo(*action))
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
            const bool rowsAgree =
                rowKey && log_caret::rowsAgreeAboutCaret(*logView_, *plain_, before.text);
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
            followComposition(*action);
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
            if (lessCompared)
                selectInPlain(got.anchor, got.caret);
            followCaretColumn(expected.text);
            if (const std::string fault =
                    log_caret::caretFault(*log_, *logView_, *plain_, got.text, tally_);
                !fault.empty())
                return failure(fault);
            clipboard = expected.clipboard;
            selection = expected.selection;
            before = plainState();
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

    // A Shift+click that may extend a double-clicked word to a word the plain editor's rows split,
    // or end at a row's end, while the log's rows differ (kExceptions).
    bool plainRowsSplitTheWord(const Action& action, const QString& text) const {
        if (action.kind != Action::ShiftClick || !wordClicked_ || !rowsDiffer(text))
            return false;
        QTextCursor word(plain_->document());
        word.setPosition(int(std::min(action.place.at, text.size())));
        if (!word.movePosition(QTextCursor::StartOfWord))
            return false;
        const QTextLayout& layout = *word.block().layout();
        const QTextLine start = layout.lineForTextPosition(word.positionInBlock());
        if (!word.movePosition(QTextCursor::EndOfWord))
            return false;
        const QTextLine end = layout.lineForTextPosition(word.positionInBlock());
        return start.isValid() && end.isValid() && start.lineNumber() != end.lineNumber();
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
        return false;
    }

    // Whether an assistive tool's offsets stand in the text.
    static bool inText(const Action& action, const QString& text) {
        const auto in = [&text](qsizetype at) { return at >= 0 && at <= text.size(); };
        return in(action.place.at) && in(action.to.at);
    }

    // The program's reports stand in the plain editor's history, which a plain editor keeping
    // them out of its Undo would not hold: each is one step there, of commands from after
    // `first` to `last`, counted from the history's start. Undo takes the reports on top off
    // before the user's step is taken back and appends them again after it (undoPastReports);
    // the plain editor's Undo is offered where a step that is no report's is left.
    bool plainCanUndo(bool redo) const {
        const QTextDocument& document = *plain_->document();
        if (redo)
            return document.isRedoAvailable() || redoLost_;
        int reports = 0;
        for (const ReportCommands& report : reportCommands_)
            reports += report.last - report.first;
        return document.availableUndoSteps() > reports;
    }

    // Whether the reports appended since the user's last step stand on top of the plain editor's
    // history, and where the first of them starts.
    std::optional<qsizetype> reportsOnTop() const {
        std::optional<qsizetype> start;
        int top = plain_->document()->availableUndoSteps();
        for (auto report = reportCommands_.rbegin();
             report != reportCommands_.rend() && report->last == top; ++report) {
            start = report->at;
            top = report->first;
        }
        return start;
    }

    // A press of Undo in the plain editor, past the reports appended since the step it takes
    // back: where there is a step of the user's to take back, the reports are taken off its
    // history first and appended again after the press as they were, the user's caret and
    // selection kept where the press left them; the plain editor's Redo then has nothing, where
    // the log's has the step (redoLost_). A key with nothing of the user's to take back does
    // nothing; the menu then offers no Undo.
    void undoPastReports(bool key, const std::function<void()>& press) {
        QTextDocument& document = *plain_->document();
        if (!reportsOnTop() || !plainCanUndo(false)) {
            if (!reportsOnTop() || !key)
                press();
            return;
        }
        const bool hadRedo = document.isRedoAvailable() || redoLost_;
        // Checked at each press, as the reports come on top after a press of a key held down.
        clickedLost_ = clickedLost_ || wordClicked_;
        // Assistive technology hears the press alone, which the log's Undo tells.
        std::vector<QString> takenOff;
        std::optional<Hearing::Deaf> deaf(std::in_place);
        while (reportsOnTop()) {
            document.undo();
            takenOff.insert(takenOff.begin(), reportCommands_.back().text);
            reportCommands_.pop_back();
        }
        const int steps = document.availableUndoSteps();
        deaf.reset();
        press();
        deaf.emplace();
        const bool undone = document.availableUndoSteps() != steps;
        const QTextCursor pressed = plain_->textCursor();
        const int anchor = pressed.anchor(), caret = pressed.position();
        for (const QString& report : takenOff)
            appendToPlain(report);
        // Set again once the reports are back, the caret measures the column Up and Down keep in
        // its rows as they then stand, as Qt's Undo measures it where the caret goes.
        QTextCursor kept(&document);
        kept.setPosition(anchor);
        kept.setPosition(caret, QTextCursor::KeepAnchor);
        plain_->setTextCursor(kept);
        redoLost_ = hadRedo || undone;
    }

    // Gives action to editor, whose text is `text`, and reads its state after it; returns what
    // kept it from doing so, if anything.
    std::string apply(const Action& action, const Editor& editor, const QString& text,
                      State& after) {
        QWidget* viewport = editor.view->viewport();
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
            commitComposition(focus);
        // A press of Undo in the plain editor goes past the reports since the step it takes back,
        // also each of several presses of a key held down.
        const auto pressPastReports = [&](const std::function<void()>& press) {
            if (editor.view != plain_ || !isUndo(action))
                press();
            else
                undoPastReports(action.kind == Action::Key, press);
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
                    if (editor.view == plain_ && breaksEmptyLine(action.key))
                        breakEmptyLineInPlain();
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
            if (editor.view == plain_ && isUndo(action) && reportsOnTop())
                menu = chooseFromMenu(viewport, {});
            pressPastReports([&] {
                const std::string entries = chooseFromMenu(viewport, action.entry);
                menu = menu.empty() ? entries : menu;
            });
            break;
        case Action::Drop:
        case Action::MoveDrop:
        case Action::SelectionDrop:
            drop(action, editor, at);
            break;
        case Action::Commit:
        case Action::Preedit:
        case Action::Selecting: {
            if (action.kind == Action::Preedit) {
                compose(focus, action.text);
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
                compose(plain_, QString());
            }
            QApplication::sendEvent(focus, &event);
            break;
        }
        case Action::FocusOut:
            elsewhere_->setFocus(Qt::TabFocusReason);
            break;
        case Action::Report:
            if (editor.view == plain_)
                reportInPlain(action.text);
            else
                log_->appendReport(action.text, QTextCharFormat());
            break;
        case Action::Accessible:
            reads = throughAccessible(action, editor.view);
            break;
        case Action::Slot:
            callSlot(action, editor.view);
            break;
        }
        // The log holds itself to its capacity once the events of an edit are through.
        QApplication::processEvents();
        if (editor.view == plain_)
            composeThroughProgram([this] { holdPlainToCapacity(0); });
        after = editor.view == plain_ ? plainState() : logState();
        after.menu = menu;
        after.reads = std::move(reads);
        after.told = std::move(told);
        // Qt's editor tells what an input method does as a change of the caret's whole block
        // (kExceptions): the changes told of an input method's event are not compared.
        if (action.kind == Action::Commit || action.kind == Action::Preedit ||
            action.kind == Action::Selecting) {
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
        // Which of Qt's caret and selection events the log is to tell is not settled yet
        // (kExceptions): they are heard, and left out of the comparison.
        if (!after.told.carets.empty() || !after.told.selections.empty())
            tally_.meet(Exception::CaretEventsUnsettled);
        after.told.carets.clear();
        after.told.selections.clear();
        return {};
    }

    // What an assistive tool reads or writes through the editor's accessible interface: the
    // plain editor's is Qt's, the log's its own. Reads by rows are made only while the log holds
    // every line whole. The plain editor takes a replacement in one step and a new value as the
    // user's step (kExceptions), and what the assistive tool writes there as the program's
    // change while an input method composes.
    Reads throughAccessible(const Action& action, QPlainTextEdit* view) {
        QAccessibleInterface& accessible = *QAccessible::queryAccessibleInterface(view);
        QAccessibleTextInterface& text = *accessible.textInterface();
        QAccessibleEditableTextInterface& edit = *accessible.editableTextInterface();
        const bool plain = view == plain_;
        const int at = int(action.place.at), to = int(action.to.at);
        if (action.entry == "read" || action.entry == "readEach") {
            const bool rows =
                logView_->document()->blockCount() == rawText(*plain_->document()).count(u'\n') + 1;
            const bool composing = !shownComposition(*plain_->document()).isEmpty();
            if (plain && !rows)
                tally_.meet(Exception::AccessibleRowsBesideBreaks);
            if (plain && composing)
                tally_.meet(Exception::AccessibleReadsWhileComposing);
            return action.entry == "read"
                       ? readThrough(accessible, at, to, rows && !composing, !composing)
                       : readEach(accessible, at, to, rows && !composing, !composing);
        }
        // Where the plain editor takes a change as one step that Qt's interface makes in two or
        // with its history forgotten. Undo leaves the caret where the step's edit block began:
        // at the end of the stretch replaced, where Qt's second Undo of a replacement leaves it.
        const auto oneStep = [this](Exception exception, int end,
                                    const std::function<void()>& change) {
            tally_.meet(exception);
            QTextCursor block(plain_->document());
            block.setPosition(end);
            block.beginEditBlock();
            change();
            block.endEditBlock();
        };
        const auto change = [&] {
            if (action.entry == "insert")
                edit.insertText(at, action.text);
            else if (action.entry == "delete")
                edit.deleteText(at, to);
            else if (action.entry == "replace" && plain && at != to)
                oneStep(Exception::AccessibleReplacement, std::max(at, to),
                        [&] { edit.replaceText(at, to, action.text); });
            else if (action.entry == "replace")
                edit.replaceText(at, to, action.text);
            else if (!plain)
                accessible.setText(QAccessible::Value, action.text);
            else {
                const int count = text.characterCount();
                if (count > 0)
                    oneStep(Exception::AccessibleNewValue, count,
                            [&] { edit.replaceText(0, count, action.text); });
                else
                    edit.insertText(0, action.text);
                text.setCursorPosition(0);
            }
        };
        if (plain)
            composeThroughProgram(change);
        else
            change();
        return {};
    }

    // Every read of the text interface about an offset, and of the text from there to another;
    // by rows, and by characters and words, only where asked.
    static Reads readThrough(QAccessibleInterface& accessible, int at, int to, bool rows,
                             bool words) {
        const QAccessibleTextInterface& text = *accessible.textInterface();
        int start = -1, end = -1;
        text.selection(0, &start, &end);
        Reads reads{{"characterCount", QString::number(text.characterCount())},
                    {"value", accessible.text(QAccessible::Value)},
                    {"text " + std::to_string(at) + '~' + std::to_string(to), text.text(at, to)},
                    {"cursorPosition", QString::number(text.cursorPosition())},
                    {"selection",
                     QStringLiteral("%1: %2~%3").arg(text.selectionCount()).arg(start).arg(end)}};
        readAt(text, at, rows, words, reads);
        return reads;
    }

    // The reads by each boundary at every caret place from one offset to the other, as a screen
    // reader going through the text makes them.
    static Reads readEach(QAccessibleInterface& accessible, int from, int to, bool rows,
                          bool words) {
        const QAccessibleTextInterface& text = *accessible.textInterface();
        Reads reads;
        for (int at = std::min(from, to); at <= std::max(from, to); ++at)
            if (const QString next = text.text(at, at + 1);
                next.isEmpty() || !next.front().isLowSurrogate())
                readAt(text, at, rows, words, reads);
        return reads;
    }

    // The reads before, at and after an offset, by each boundary.
    static void readAt(const QAccessibleTextInterface& text, int at, bool rows, bool words,
                       Reads& reads) {
        int start = -1, end = -1;
        using Read = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                           int*) const;
        static const std::pair<const char*, Read> ways[] = {
            {"at", &QAccessibleTextInterface::textAtOffset},
            {"before", &QAccessibleTextInterface::textBeforeOffset},
            {"after", &QAccessibleTextInterface::textAfterOffset}};
        static const std::pair<const char*, QAccessible::TextBoundaryType> boundaries[] = {
            {"character", QAccessible::CharBoundary},
            {"word", QAccessible::WordBoundary},
            {"sentence", QAccessible::SentenceBoundary},
            {"paragraph", QAccessible::ParagraphBoundary},
            {"row", QAccessible::LineBoundary},
            {"whole", QAccessible::NoBoundary}};
        for (const auto& [way, read] : ways) {
            for (const auto& [name, boundary] : boundaries) {
                if ((boundary == QAccessible::LineBoundary && !rows) ||
                    ((boundary == QAccessible::CharBoundary ||
                      boundary == QAccessible::WordBoundary) &&
                     !words))
                    continue;
                const QString got = (text.*read)(at, boundary, &start, &end);
                reads.push_back(
                    {std::string("text ") + way + ' ' + std::to_string(at) + " by " + name,
                     QStringLiteral("%1~%2 ").arg(start).arg(end) + got});
            }
        }
    }

    // Whether a key would break the plain editor's empty line, where Qt's editor first sets the
    // line's formats back to plain as a step of its own (kExceptions).
    bool breaksEmptyLine(QKeyCombination key) const {
        return boundTo(key, {QKeySequence::InsertParagraphSeparator}) &&
               plain_->textCursor().block().text().isEmpty();
    }

    // Breaks the plain editor's line at the caret as Qt's editor does once it has set the line's
    // formats back, the selection replaced: one step.
    void breakEmptyLineInPlain() {
        tally_.meet(Exception::ReturnOnEmptyLine);
        QTextCursor caret = plain_->textCursor();
        caret.insertBlock(QTextBlockFormat(), QTextCharFormat());
        plain_->setTextCursor(caret);
    }

    // Calls one of Qt's editor's slots that write text, as code holding the editor as a
    // QPlainTextEdit does. The log takes setPlainText and clear in as the program's own text,
    // forgetting its history as the plain editor forgets its own, and a paste as the user's,
    // what an input method composes kept in view at the caret through it in both (kExceptions);
    // what Qt writes through the document's history it takes back, and Qt's undo and redo reach
    // none of its steps (kExceptions): the plain editor then is given nothing, or a copy for a
    // cut.
    void callSlot(const Action& action, QPlainTextEdit* view) {
        const std::string& name = action.entry;
        const bool forgets = name == "setPlainText" || name == "clear";
        if (view == plain_ && name == "paste") {
            composeThroughProgram([&] { plain_->paste(); });
            return;
        }
        if (view != plain_ || forgets) {
            if (action.recipe.empty())
                QMetaObject::invokeMethod(view, name.c_str());
            else
                QMetaObject::invokeMethod(view, name.c_str(), Q_ARG(QString, action.text));
            if (view == plain_ && forgets)
                forgetPlainHistory();
            return;
        }
        const bool undoes = name == "undo" || name == "redo";
        tally_.meet(undoes ? Exception::SlotUndoReachesNoStep : Exception::SlotWriteTakenBack);
        if (name == "cut")
            plain_->copy();
        // The selection that Qt's write replaced goes with it; the caret stays.
        if (name == "cut" || name == "insertPlainText") {
            QTextCursor caret = plain_->textCursor();
            caret.clearSelection();
            plain_->setTextCursor(caret);
        }
    }

    // The input method composes what the last preedit showed, whatever the editor did with it
    // since, until it commits it or is told to let it go.
    void followComposition(const Action& action) {
        if (action.kind == Action::Preedit)
            composition_ = action.text;
        else if (action.kind == Action::Commit || action.reachesInputMethod())
            composition_.clear();
    }

    void commitComposition(QWidget* to) {
        if (composition_.isEmpty())
            return;
        QInputMethodEvent commit;
        commit.setCommitString(composition_);
        QApplication::sendEvent(to, &commit);
    }

    // Shows text as what an input method composes, underlined, the cursor after it.
    static void compose(QWidget* to, const QString& text) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        QInputMethodEvent event(text,
                                {{QInputMethodEvent::TextFormat, 0, int(text.size()), underlined},
                                 {QInputMethodEvent::Cursor, int(text.size()), 1, {}}});
        QApplication::sendEvent(to, &event);
    }

    // A change of the program's in the plain editor while an input method composes: the input
    // method takes its composition out of view before it and shows it again after it, at the
    // caret (kExceptions: Qt's editor would leave it in the block it was composed in).
    void composeThroughProgram(const std::function<void()>& change) {
        const QString composed = plain_->textCursor().block().layout()->preeditAreaText();
        if (composed.isEmpty()) {
            change();
            return;
        }
        const int revision = plain_->document()->revision();
        {
            const Hearing::Deaf deaf;
            compose(plain_, QString());
        }
        change();
        const Hearing::Deaf deaf;
        compose(plain_, composed);
        if (plain_->document()->revision() != revision)
            tally_.meet(Exception::CompositionThroughProgram);
    }

    // Whether Qt's plain editor gives a press at a point to the input method: a press of any
    // button there is taken, and nothing else done with it, while one of a button other than
    // the left elsewhere is refused and changes nothing. Asked with the right button, which
    // goes to the viewport alone.
    bool pressGoesToInputMethod(QPoint point) {
        QWidget* viewport = plain_->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        viewport->setAttribute(Qt::WA_NoMousePropagation);
        QApplication::sendEvent(viewport, &press);
        viewport->setAttribute(Qt::WA_NoMousePropagation, false);
        return press.isAccepted();
    }

    // Qt's editor asks the input method to commit what it composes before it takes a press of
    // the left button that is not the input method's, and before the second press of a double
    // click wherever it is; the log asks as well before it takes a drop. The common input methods
    // then commit it: the action meets the text committed, which stands where the composition
    // stood, and so in the rows the user aimed at. Whether a press is the input method's the
    // plain editor tells, at the spot where the press stands from the caret in each editor:
    // where the log's rows differ from the plain editor's (beside a piece break), the two spots
    // may differ, and the press is left out when the plain editor answers them otherwise.
    enum class BeforePress { Nothing, Committed, LeftOut };
    BeforePress commitBeforePress(const Action& action, const QString& text) {
        const bool drop = action.kind == Action::Drop || action.kind == Action::MoveDrop ||
                          action.kind == Action::SelectionDrop;
        const bool anywhere =
            drop || action.kind == Action::DoubleClick || action.kind == Action::TripleClick;
        const bool leftPress = anywhere || action.kind == Action::Click ||
                               action.kind == Action::ShiftClick || action.kind == Action::Drag;
        if (composition_.isEmpty() || !leftPress)
            return BeforePress::Nothing;
        const std::optional<Aim> plainAim = aim(plainEditor(), text, action.place, action);
        const std::optional<Aim> logAim = aim(logEditor(), text, action.place, action);
        if (!plainAim || !logAim)
            return BeforePress::Nothing; // left out as a click the view cannot aim
        if (!anywhere) {
            const QPoint caret = plain_->cursorRect().topLeft();
            const QPoint logSpot =
                caret + logAim->point - log_->cursorRect(log_->caret()).topLeft();
            const bool inputMethods = pressGoesToInputMethod(plainAim->point);
            if (inputMethods != pressGoesToInputMethod(logSpot))
                return BeforePress::LeftOut;
            if (inputMethods)
                return BeforePress::Nothing;
        }
        if (drop)
            tally_.meet(Exception::DropWhileComposing);
        commitComposition(plain_);
        commitComposition(logView_);
        composition_.clear();
        QApplication::processEvents();
        holdPlainToCapacity(0);
        return BeforePress::Committed;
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
                    ? plainCanUndo(!undo)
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

    // Drops text from another program at a place, or drags the editor's selection there, through
    // the events Qt sends a drop target. The plain editor takes the drop as Qt's editor makes it in
    // its document (kExceptions), in one edit block: a move of its own selection first takes the
    // selection away, the place the text falls moving with it; then the text goes in as a plain
    // text's fragment, as Qt's editor hands its selection to a drag (line separators as line
    // breaks), and the Undo steps before and after see it as Qt's drop leaves them (typing just
    // after the drop joins its step, as after a paste).
    void drop(const Action& action, const Editor& editor, const std::function<QPoint(Place)>& at) {
        const QTextCursor selection = plain_->textCursor();
        const bool moving = action.kind == Action::SelectionDrop;
        if (moving &&
            (editor.view == plain_ ? !selection.hasSelection() : log_->caret() == log_->anchor()))
            return; // nothing to drag
        if (editor.view == logView_ && moving) {
            dragLogSelection(action.place, at);
            return;
        }
        const QPoint point = at(action.place);
        if (editor.view == plain_ && !moving && takesQtsDrop(point, action.text)) {
            QMimeData data;
            data.setText(action.text);
            sendDrop(*plain_, point, Qt::CopyAction, data);
            return;
        }
        if (editor.view == plain_) {
            tally_.meet(Exception::DropIntoLongLine);
            const QString dropped =
                moving ? QTextDocumentFragment(selection).toPlainText() : action.text;
            if (dropped.isEmpty())
                return;
            QTextCursor insertion = plain_->cursorForPosition(point);
            insertion.beginEditBlock();
            if (moving)
                QTextCursor(selection).removeSelectedText();
            insertion.insertFragment(QTextDocumentFragment::fromPlainText(dropped));
            insertion.endEditBlock();
            plain_->setTextCursor(insertion);
            return;
        }
        QMimeData data;
        data.setText(action.text);
        const Qt::DropActions actions =
            action.kind == Action::Drop ? Qt::CopyAction : Qt::DropActions(Qt::MoveAction);
        sendDrop(*logView_, point, actions, data);
    }

    // Whether Qt's plain editor takes text from another program dropped at a point by its own
    // drop: where the line it falls into stays short (kExceptions). A move of the plain editor's
    // own selection it cannot take so offscreen, where a drop names no drag as its source.
    bool takesQtsDrop(QPoint point, const QString& text) const {
        constexpr int kShortLine = 1000;
        qsizetype longest = 0;
        for (const QStringView line : QStringView(text).tokenize(u'\n'))
            longest = std::max(longest, line.size());
        return plain_->cursorForPosition(point).block().length() + longest < kShortLine;
    }

    // The events Qt sends a drop target as a drag comes over an editor's viewport and ends there.
    void sendDrop(QPlainTextEdit& editor, QPoint point, Qt::DropActions actions,
                  const QMimeData& data) {
        QWidget* viewport = editor.viewport();
        QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(point, actions, &data, Qt::LeftButton, {});
        drop.setDropAction(actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
        QApplication::sendEvent(viewport, &drop);
    }

    // The user drags the log's selection to a point: the button goes down on the selection's
    // first character and the mouse moves, which starts the log's drag. Offscreen that drag ends
    // at once, and QDropEvent::source() names no drag: the drop comes by hand after it, carrying
    // the data the log's drag carried, which is how the log knows the drag for its own. The drag
    // is kept until then (Qt deletes it later, at the next events).
    void dragLogSelection(Place to, const std::function<QPoint(Place)>& at) {
        QWidget* viewport = logView_->viewport();
        const QPoint press = at({std::min(log_->caret(), log_->anchor()), false});
        const QPoint away = press + QPoint(0, QApplication::startDragDistance() + 1);
        QMouseEvent down(QEvent::MouseButtonPress, press, viewport->mapToGlobal(press),
                         Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &down);
        QMouseEvent move(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        // The newest of the log's drags: those before may wait still for the events that delete
        // them.
        const QList<QDrag*> drags =
            viewport->findChildren<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
        if (drags.isEmpty())
            return;
        QPointer<QDrag> drag = drags.back();
        struct KeepAlive : QObject {
            bool eventFilter(QObject*, QEvent* event) override {
                return event->type() == QEvent::DeferredDelete;
            }
        } keep;
        drag->installEventFilter(&keep);
        sendDrop(*logView_, at(to), Qt::CopyAction | Qt::MoveAction, *drag->mimeData());
        delete drag;
    }

    // The program's report in the plain editor: appended at its end as the log appends it, oldest
    // lines dropped by the log's rule, and what an input method composes kept in view at the caret
    // as the log keeps it. The user's caret and selection follow the change as a plain
    // editor's cursor follows a change another cursor makes: set again, the caret would forget
    // the column the keys Up and Down keep it in.
    void reportInPlain(const QString& report) {
        composeThroughProgram([&] {
            QTextDocument& document = *plain_->document();
            const Drop drop = holdPlainToCapacity(report.size());
            appendToPlain(report);
            if (drop == Drop::Everything)
                dropUnderNote(rawText(document).size() + kDropNote.size() - capacity_);
            if (drop != Drop::Nothing)
                forgetPlainHistory();
        });
    }

    // Appends a report at the plain editor's end as a step of its own (reportCommands_). Qt's
    // document joins no edit to a step made before it last counted as unmodified: typing just
    // after the report starts a step, as it would after the user's step before the report.
    void appendToPlain(const QString& report) {
        if (report.isEmpty())
            return;
        QTextDocument& document = *plain_->document();
        const int commands = document.availableUndoSteps();
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        const qsizetype at = end.position();
        end.beginEditBlock();
        end.insertText(report);
        end.endEditBlock();
        document.setModified(false);
        reportCommands_.push_back({commands, document.availableUndoSteps(), at, report});
    }

    // What the log does when text would pass its capacity: the oldest whole lines go and the note
    // stands first; a text to come that holds the first line kept empties it, the note put before
    // what is left once the text has come. After an edit the text to come is none.
    enum class Drop { Nothing, Lines, Everything };
    Drop holdPlainToCapacity(qsizetype appending) {
        const qsizetype length = rawText(*plain_->document()).size();
        const qsizetype excess = length + appending - capacity_ + kDropNote.size();
        if (excess <= kDropNote.size())
            return Drop::Nothing;
        const bool lineKept =
            excess <= length && firstLineFrom(rawText(*plain_->document()), excess) >= 0;
        if (!lineKept && appending > 0) {
            QTextCursor all(plain_->document());
            all.select(QTextCursor::Document);
            all.removeSelectedText();
            return Drop::Everything;
        }
        dropUnderNote(excess);
        if (appending == 0)
            forgetPlainHistory();
        return Drop::Lines;
    }

    // Where the first line to start at or after a position starts, or -1 if none does.
    static qsizetype firstLineFrom(const QString& text, qsizetype position) {
        if (position <= 0)
            return 0;
        const qsizetype newline = text.indexOf(u'\n', position - 1);
        return newline < 0 ? -1 : newline + 1;
    }

    // The first line kept is the first to start at or after `excess` characters; a line longer
    // than the whole log loses its start, never half a character.
    void dropUnderNote(qsizetype excess) {
        const QString text = rawText(*plain_->document());
        qsizetype cut = std::clamp<qsizetype>(excess, 0, text.size());
        if (const qsizetype lineStart = firstLineFrom(text, cut); lineStart >= 0)
            cut = lineStart;
        else if (cut < text.size() && text[cut].isLowSurrogate())
            ++cut;
        // The column Up and Down keep, where the start of the caret's line went, is taken again
        // where the caret then stands, as the log takes it.
        const bool caretLineCut = plain_->textCursor().block().position() < cut;
        QTextCursor edit(plain_->document());
        edit.setPosition(int(cut), QTextCursor::KeepAnchor);
        edit.removeSelectedText();
        edit.insertText(kDropNote);
        if (caretLineCut) {
            QTextCursor caret = plain_->textCursor();
            caret.setVerticalMovementX(-1);
            plain_->setTextCursor(caret);
        }
    }

    // The log forgets its Undo history when the program removes any of its text.
    void forgetPlainHistory() {
        plain_->document()->clearUndoRedoStacks();
        reportCommands_.clear();
        redoLost_ = false;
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

    static QString selectionText() {
        const QClipboard* board = QApplication::clipboard();
        return board->supportsSelection() ? board->text(QClipboard::Selection) : QString();
    }

    State logState() const {
        return {.text = log_->logText(),
                .caret = log_->caret(),
                .anchor = log_->anchor(),
                .length = log_->logLength(),
                .clipboard = QApplication::clipboard()->text(),
                .selection = selectionText(),
                .refused = log_->refusedChanges(),
                .composed = shownComposition(*logView_->document())};
    }

    State plainState() const {
        const QString text = rawText(*plain_->document());
        const QTextCursor caret = plain_->textCursor();
        return {.text = text,
                .caret = caret.position(),
                .anchor = caret.anchor(),
                .length = text.size(),
                .clipboard = QApplication::clipboard()->text(),
                .selection = selectionText(),
                .refused = refusalsAllowed_,
                .composed = shownComposition(*plain_->document())};
    }

    const int doubleClickInterval_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const HearingOn hearingOn_; // before the editors, which Qt then tells of from the start
    QWidget window_;
    InfoLogArea* log_ = nullptr;
    QPlainTextEdit* logView_ = nullptr; // the editor that shows the log
    QPlainTextEdit* plain_ = nullptr;
    QLineEdit* elsewhere_ = nullptr; // takes the focus away
    bool ready_ = false;
    qsizetype capacity_ = kLogCapacity;
    struct ReportCommands {
        int first, last;
        qsizetype at; // where the report starts
        QString text;
    };
    std::vector<ReportCommands> reportCommands_;
    // Whether the log's Redo may bring again steps that the plain editor's has lost
    // (undoPastReports); not once either makes a step.
    bool redoLost_ = false;
    bool wordClicked_ = false;      // a double or triple click selected, which Qt's editor keeps
    bool clickedLost_ = false;      // the plain editor may have moved what that click selected
    qreal caretColumn_ = -1;        // the column Up and Down keep in the log
    bool columnInPieces_ = false;   // measured on a row of a piece after a break
    qsizetype refusalsAllowed_ = 0; // the changes the log may have taken back so far
    QString composition_;           // what the input method composes
    std::string initial_;           // the last run's text
    std::vector<Action> played_;    // and its actions
    Tally tally_;
};

} // namespace log_differential

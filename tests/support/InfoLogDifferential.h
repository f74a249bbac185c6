#pragma once

// The Info log holds a line longer than a piece as several blocks, yet every event Qt's editor
// takes must act on it as a plain editor acts on the line whole. Here the log and a plain
// QPlainTextEdit of the same width, font and wrapping get the same text and then the same actions
// (InfoLogActions.h), as real events; after each action they must agree on the text, the caret,
// the selection, the log's length, the clipboard and X11's selection, and the log must have taken
// back no change of its document that it did not make. A sequence comes from a random generator in
// the test, from the input in the fuzzer, or from a list of labels in a table's row; any of them
// replays exactly.

#include "infolog/InfoLog.h"
#include "infolog/InfoLogComposition.h"
#include "infolog/QtEditorRules.h"
#include "platform/text/LogTabStops.h"
#include "support/InfoLogActions.h"
#include "support/InfoLogPieceCheck.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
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

namespace log_differential {

// Where Qt's plain editor is at fault, the log need not copy it. The judge names each such fault
// here (kQtFaults, below): a difference that one explains ends the sequence as passed up to there;
// one that no difference shows (a crash) names how the plain editor is driven around it.
struct Turn;
struct QtFault {
    const char* name;
    const char* reason;
    std::function<bool(const Turn&)> applies;
};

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
// oldest lines dropped when an input method committed before the click).
inline std::optional<Aim> aimAt(const Editor& editor, const QString& text, Place place) {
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
    const int quarter = (right - caret.left()) / 4;
    // The right half of a line's end is the row's right, past all its text.
    const bool lineEnd = at == text.size() || text[at] == u'\n';
    const QPoint point(place.after ? (lineEnd ? view.viewport()->width() - 2 : right - quarter)
                                   : caret.left() + quarter,
                       (top + bottom) / 2);
    const QRect hit = view.cursorRect(view.cursorForPosition(point));
    return Aim{point,
               hit.top() == caret.top() &&
                   std::abs(hit.left() - (place.after && !lineEnd ? right : caret.left())) <= 1};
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

// What the two editors must agree on.
struct State {
    QString text;
    qsizetype caret = 0, anchor = 0, length = 0;
    QString clipboard, selection;
    qsizetype refused = 0;
    std::string menu{}; // the context menu's entries, where one was chosen
    QString composed{}; // what an input method composes, as the editor shows it
};

// An action as the plain editor took it, for the faults of Qt's that may explain a difference.
struct Turn {
    const Action& action;
    const State& before;
    const State& plain;
    const State& log;
    // A press of Undo, of those the action made, used up a step of the plain editor's history
    // and changed no character.
    bool plainUndidNothing;
};

inline const QtFault kQtFaults[] = {
    {"a drop into a long wrapped line crashes Qt's plain editor",
     "Qt's editor inserts what is dropped inside an edit block and then asks where the caret "
     "stands, from rows not laid out again yet: dropped into a wrapped line of some ten thousand "
     "characters (Drop@9990(R2000.9) on W10325.30) it crashes in QTextLine::naturalTextRect. The "
     "plain editor takes a drop instead through a text cursor at the drop's place, as Qt's drop "
     "from elsewhere makes it in its document but without asking for the caret inside the edit "
     "block: the text inserted there as a pasted fragment, in one edit block",
     nullptr},
    {"a drop while an input method composes lands past its point",
     "Qt's editor reads a drop's point as if what an input method composes in the row were text, "
     "and leaves the composition standing: text dropped after it lands as many characters further "
     "on as it holds (Drop@74>(W21.0) on W40.18 after Click@69 Pre\"-,\" goes in at 77). The log "
     "asks the input method to commit first, as Qt's editor asks before a click, and then takes "
     "the drop; the judge's input method commits then in both editors, and the plain editor "
     "takes the drop with nothing composed",
     nullptr},
    {"an Undo that changes nothing",
     "Qt's document can keep a step that takes back nothing (after Return, Right, Backspace, "
     "Return on \"line one\\nabc \" its second Undo does nothing); the log's Undo takes back the "
     "edit before it, as the step holds no change",
     [](const Turn& t) {
         return isUndo(t.action) && t.plainUndidNothing && t.log.text != t.plain.text;
     }},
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
// the caret and the anchor are left out.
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
    if (log.refused != 0)
        out << "\n  the log took back " << log.refused << " changes it did not make";
    if (log.menu != plain.menu)
        out << "\n  context menu: log " << log.menu << "; plain " << plain.menu;
    if (log.composed != plain.composed)
        out << "\n  composing: log \"" << log.composed.toStdString() << "\"; plain \""
            << plain.composed.toStdString() << '"';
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
        std::size_t next = 0;
        return judge(initial, capacity, [&](const QString&, qsizetype, qsizetype) {
            return next < list.size() ? std::optional(list[next++]) : std::nullopt;
        });
    }

    // The faults of Qt's that ended sequences as passed, for a run to report.
    const std::vector<std::string>& qtFaultsMet() const { return qtFaultsMet_; }

private:
    using Next = std::function<std::optional<Action>(const QString&, qsizetype, qsizetype)>;

    std::string judge(const std::string& initial, qsizetype capacity, const Next& next) {
        if (!ready_)
            return "the window with the two editors did not come up";
        capacity_ = capacity;
        composition_.clear();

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
        putBack(clipboard, selection);
        State before = plainState();
        if (const std::string differs = difference(logState(), before); !differs.empty())
            return failure(differs);
        // A sequence ends where its text has grown past a few long lines (the whole text copied
        // and pasted or dropped again and again): Qt lays a long run out in time that grows with
        // the square of its length, and both editors would take minutes an action.
        while (before.text.size() <= kLongestText) {
            const std::optional<Action> action = next(before.text, before.caret, before.anchor);
            if (!action)
                break;
            ++step;
            done << ' ' << label(*action);

            const int stepsBeforeCommit = plain_->document()->availableUndoSteps();
            const BeforePress press = commitBeforePress(*action, before.text);
            if (press == BeforePress::Committed) {
                const State committed = plainState();
                if (committed.text != before.text)
                    noteTypingAfterReport(stepsBeforeCommit);
                if (const std::string differs = difference(logState(), committed); !differs.empty())
                    return failure(" (the input method committing first)" + differs);
                before = committed;
            }
            if (press == BeforePress::LeftOut || leftOut(*action, before.text)) {
                done << "(left out)";
                continue;
            }
            putBack(clipboard, selection);
            const int undoSteps = plain_->document()->availableUndoSteps();
            plainUndidNothing_ = false;
            State expected;
            if (const std::string problem = apply(*action, plainEditor(), before.text, expected);
                !problem.empty())
                return failure("\n  the plain editor: " + problem);
            if (action->kind != Action::Report && expected.text != before.text)
                noteTypingAfterReport(undoSteps);
            // Undo or Redo in the plain editor took back or brought again a report, which the
            // log never does. Taken back in turn, its text would match again, but not what it
            // keeps besides, which Undo and Redo move (the column Up and Down keep, the word or
            // line a double or triple click selected): the rest cannot be compared.
            if (action->kind != Action::Report && reportCrossed(undoSteps)) {
                done << "(left out)";
                return {};
            }
            putBack(clipboard, selection);
            State got;
            const std::string problem = apply(*action, logEditor(), before.text, got);
            if (!problem.empty())
                return failure("\n  the log: " + problem);
            followComposition(*action);
            if (const std::string fault = log_pieces::pieceFault(*log_); !fault.empty())
                return failure("\n  the log's pieces: " + fault);
            // Rows differ where the log breaks a long line: a key that moves by rows is judged on
            // its caret only while the log holds every line whole (as many blocks as lines; a
            // line that shrank may still be held in pieces), and a page key never, as its page
            // runs from where the view stands, and the log's view follows what is appended.
            // Elsewhere the plain editor takes the log's caret and selection, so that the sequence
            // goes on alike; the text and the log's length are judged all the same.
            const bool rowsAgree =
                action->kind != Action::Key ||
                (!movesByPages(action->key) &&
                 (!movesByRows(action->key) ||
                  logView_->document()->blockCount() == expected.text.count(u'\n') + 1));
            const std::string differs = difference(got, expected, rowsAgree);
            if (!differs.empty()) {
                const Turn turn{*action, before, expected, got, plainUndidNothing_};
                for (const QtFault& fault : kQtFaults)
                    if (fault.applies && fault.applies(turn)) {
                        qtFaultsMet_.push_back(std::string(fault.name) + " at step " +
                                               std::to_string(step) + " of " + done.str());
                        return {};
                    }
                return failure(differs);
            }
            if (!rowsAgree)
                selectInPlain(got.anchor, got.caret);
            clipboard = expected.clipboard;
            selection = expected.selection;
            before = plainState();
        }
        return {};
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
            const std::optional<Aim> plainAim = aimAt(plainEditor(), text, place);
            const std::optional<Aim> logAim = aimAt(logEditor(), text, place);
            if (!plainAim || !logAim ||
                (composing ? plainAim->point.x() != logAim->point.x()
                           : !plainAim->landsThere || !logAim->landsThere))
                return true;
        }
        return false;
    }

    // The plain editor records the program's report as Undo steps of its own, which the log
    // never takes back: an action that takes back or brings again any of them there (Undo, Redo,
    // however reached) ends what can be compared. Its steps are counted in the document's
    // commands, of which a step may hold several.
    bool reportCrossed(int before) {
        const int now = plain_->document()->availableUndoSteps();
        const int all = allCommands();
        std::erase_if(reportCommands_, [all](auto report) { return report.first >= all; });
        const int low = std::min(before, now), high = std::max(before, now);
        return std::any_of(reportCommands_.begin(), reportCommands_.end(),
                           [&](auto report) { return report.first < high && report.last > low; });
    }

    // Qt's document joins text typed just after a report to the report's last command, as it
    // joins typing to a paste: an edit that changed the text and added no command after the
    // last report's did so. That command then holds the user's text as well.
    void noteTypingAfterReport(int undoStepsBefore) {
        const QTextDocument& document = *plain_->document();
        if (!reportCommands_.empty() && reportCommands_.back().last == undoStepsBefore &&
            document.availableUndoSteps() == undoStepsBefore && !document.isRedoAvailable())
            reportCommands_.back().typedAfter = true;
    }

    // The commands the plain editor's history holds, done or undone. Qt counts the undone ones
    // one short.
    int allCommands() const {
        const QTextDocument& document = *plain_->document();
        return document.availableUndoSteps() +
               (document.isRedoAvailable() ? document.availableRedoSteps() + 1 : 0);
    }

    // Whether the plain editor has, to take back or to bring again, a command that is no
    // report's, as the log's context menu offers Undo and Redo.
    bool plainCanUndo(bool redo) const {
        const QTextDocument& document = *plain_->document();
        const int now = document.availableUndoSteps();
        const int from = redo ? now : 0;
        const int to = redo ? allCommands() : now;
        int reports = 0;
        for (const ReportCommands& report : reportCommands_)
            reports += std::max(0, std::min(report.last - int(report.typedAfter), to) -
                                       std::max(report.first, from));
        return to - from > reports;
    }

    // Gives action to editor, whose text is `text`, and reads its state after it; returns what
    // kept it from doing so, if anything.
    std::string apply(const Action& action, const Editor& editor, const QString& text,
                      State& after) {
        QWidget* viewport = editor.view->viewport();
        const auto at = [&](Place place) {
            const std::optional<Aim> aim = aimAt(editor, text, place);
            return aim ? aim->point : QPoint(-1, -1);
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
        // Notes a press of Undo in the plain editor that uses up a step and changes no character,
        // also one of several presses of a key held down.
        const auto pressNotingUndo = [&](const std::function<void()>& press) {
            const QTextDocument& document = *plain_->document();
            const bool noted = editor.view == plain_ && isUndo(action);
            const int steps = document.availableUndoSteps();
            const QString text = noted ? rawText(document) : QString();
            press();
            if (noted && document.availableUndoSteps() < steps && rawText(document) == text)
                plainUndidNothing_ = true;
        };
        std::string menu;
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
                pressNotingUndo([&] {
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
            pressNotingUndo([&] { menu = chooseFromMenu(viewport, action.entry); });
            break;
        case Action::Drop:
        case Action::MoveDrop:
        case Action::SelectionDrop:
            drop(action, editor, at);
            break;
        case Action::Commit:
        case Action::Preedit:
        case Action::Selecting: {
            QList<QInputMethodEvent::Attribute> attributes;
            if (action.kind == Action::Selecting)
                attributes = {{QInputMethodEvent::Selection, action.from, action.count, {}}};
            if (action.kind == Action::Preedit) {
                QTextCharFormat underlined;
                underlined.setFontUnderline(true);
                attributes = {
                    {QInputMethodEvent::TextFormat, 0, int(action.text.size()), underlined},
                    {QInputMethodEvent::Cursor, int(action.text.size()), 1, {}}};
            }
            QInputMethodEvent event(action.kind == Action::Preedit ? action.text : QString(),
                                    attributes);
            if (action.kind == Action::Commit)
                event.setCommitString(action.text, action.from, action.count);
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
        }
        // The log holds itself to its capacity once the events of an edit are through.
        QApplication::processEvents();
        if (editor.view == plain_)
            composition::keepThrough(*plain_, [this] { holdPlainToCapacity(0); });
        after = editor.view == plain_ ? plainState() : logState();
        after.menu = menu;
        return {};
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

    // Qt's editor asks the input method to commit what it composes before it takes a press of
    // the left button anywhere but on the composition, and before the second press of a double
    // click wherever it is (QWidgetTextControlPrivate::commitPreedit); the log asks as well before
    // it takes a drop. The common input methods then commit it: the action meets the text
    // committed, which stands where the composition stood, and so in the rows the user aimed at.
    // Where the log's rows differ from the plain editor's (beside a piece break), a press may land
    // on the composition in one editor and beside it in the other: it is left out, as a click Qt
    // puts elsewhere than aimed is.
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
        std::vector<bool> onComposition;
        for (const Editor& editor : {plainEditor(), logEditor()}) {
            const std::optional<Aim> aim = aimAt(editor, text, action.place);
            if (!aim)
                return BeforePress::LeftOut;
            const QTextCursor caret = editor.view->textCursor();
            onComposition.push_back(
                !anywhere &&
                qt_editor::goesToInputMethod(editor.view->cursorForPosition(aim->point).position(),
                                             caret.position(), *caret.block().layout()));
        }
        if (onComposition[0] != onComposition[1])
            return BeforePress::LeftOut;
        if (onComposition[0])
            return BeforePress::Nothing; // the press is the input method's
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
            if (action->objectName().toStdString() == entry && action->isEnabled())
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        menu->close();
        return entries;
    }

    // Drops text from another program at a place, or drags the editor's selection there, through
    // the events Qt sends a drop target. The plain editor takes the drop as Qt's editor makes it in
    // its document (kQtFaults), in one edit block: a move of its own selection first takes the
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
        if (editor.view == plain_) {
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
        sendDrop(point, actions, data);
    }

    // The events Qt sends a drop target as a drag comes over the log's viewport and ends there.
    void sendDrop(QPoint point, Qt::DropActions actions, const QMimeData& data) {
        QWidget* viewport = logView_->viewport();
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
        sendDrop(at(to), Qt::CopyAction | Qt::MoveAction, *drag->mimeData());
        delete drag;
    }

    // The program's report in the plain editor: appended at its end as the log appends it, oldest
    // lines dropped by the log's rule, and what an input method composes kept in view at the caret
    // as the log keeps it. The user's caret and selection follow the change as a plain
    // editor's cursor follows a change another cursor makes: set again, the caret would forget
    // the column the keys Up and Down keep it in.
    void reportInPlain(const QString& report) {
        composition::keepThrough(*plain_, [&] {
            QTextDocument& document = *plain_->document();
            const Drop drop = holdPlainToCapacity(report.size());
            const int commands = document.availableUndoSteps();
            QTextCursor end(&document);
            end.movePosition(QTextCursor::End);
            end.beginEditBlock();
            end.insertText(report);
            end.endEditBlock();
            if (drop == Drop::Everything)
                dropUnderNote(rawText(document).size() + kDropNote.size() - capacity_);
            if (drop != Drop::Nothing)
                forgetPlainHistory();
            else if (!report.isEmpty())
                reportCommands_.push_back({commands, document.availableUndoSteps()});
        });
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
        const QString text = rawText(*plain_->document());
        const bool lineKept = excess <= length && text.indexOf(u'\n', excess - 1) >= 0;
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

    // The first line kept is the first to start at or after `excess` characters; a line longer
    // than the whole log loses its start, never half a character.
    void dropUnderNote(qsizetype excess) {
        const QString text = rawText(*plain_->document());
        qsizetype cut = std::clamp<qsizetype>(excess, 0, text.size());
        if (const qsizetype newline = cut > 0 ? text.indexOf(u'\n', cut - 1) : 0; newline >= 0)
            cut = cut > 0 ? newline + 1 : 0;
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
                .composed = shownComposition(*plain_->document())};
    }

    const int doubleClickInterval_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QWidget window_;
    InfoLogArea* log_ = nullptr;
    QPlainTextEdit* logView_ = nullptr; // the editor that shows the log
    QPlainTextEdit* plain_ = nullptr;
    QLineEdit* elsewhere_ = nullptr; // takes the focus away
    bool ready_ = false;
    qsizetype capacity_ = kLogCapacity;
    // The plain editor's Undo commands that hold a report, each report's from after its first
    // to its last, counted from the first command; the last may hold typing as well.
    struct ReportCommands {
        int first, last;
        bool typedAfter = false;
    };
    std::vector<ReportCommands> reportCommands_;
    bool plainUndidNothing_ = false; // in the action under way (Turn)
    QString composition_;            // what the input method composes
    std::vector<std::string> qtFaultsMet_;
};

} // namespace log_differential

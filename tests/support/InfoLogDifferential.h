#pragma once

// The Info log holds a line longer than a piece as several blocks, yet every key, click, copy,
// paste and Undo must act on it as a plain editor acts on the line whole. Here the log and a plain
// QPlainTextEdit of the same width, font and wrapping get the same text and then the same actions,
// as real key and mouse events; after each action they must agree on the text, the caret, the
// selection, the log's length and the clipboard. The choices a sequence makes come from a random
// generator in the test and from the input in the fuzzer, so either replays a sequence exactly;
// a test may also list a sequence's text and actions itself.

#include "infolog/InfoLog.h"
#include "platform/text/LogTabStops.h"
#include "platform/text/LongLines.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace log_differential {

// A choice: a number from `from` up to, not including, `to`.
using Choose = std::function<int(int from, int to)>;

// Where a sequence's choices come from. The test draws both kinds from one random generator; the
// fuzzer reads what the user does from its input and fills the texts from a generator of its own,
// so that a few bytes of input make a whole sequence.
struct Choices {
    Choose choose; // what the user does next, and the kind and length of a long text
    Choose fill;   // the characters of the texts
};

// Words of 1 to 12 letters, a blank after each, about `length` characters in all.
inline QString words(const Choose& fill, qsizetype length) {
    QString text;
    while (text.size() < length) {
        for (int letters = fill(1, 13); letters > 0; --letters)
            text += QChar(u'a' + fill(0, 26));
        text += u' ';
    }
    return text;
}

// Letters and digits without a blank: one word to the word keys and a double click.
inline QString run(const Choose& fill, qsizetype length) {
    const QString characters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString text(length, u' ');
    for (QChar& c : text)
        c = characters[fill(0, int(characters.size()))];
    return text;
}

inline QString shortLines(const Choose& fill) {
    QStringList lines;
    for (int count = fill(1, 6); count > 0; --count)
        lines += words(fill, fill(0, 80));
    return lines.join(u'\n');
}

// A long line of words or a long run without a blank, alone or among short lines. Mostly two
// pieces long, sometimes three: Qt lays a line out whole after each edit in it, a run without a
// blank in time that grows with the square of its length.
inline QString longText(const Choices& c) {
    const qsizetype length = c.choose(0, 4) == 0
                                 ? c.choose(2 * kLongestPiece + 1, 2 * kLongestPiece + 2000)
                                 : c.choose(kLongestPiece + 1, kLongestPiece + 2500);
    const QString line = c.choose(0, 2) == 0 ? words(c.fill, length) : run(c.fill, length);
    switch (c.choose(0, 3)) {
    case 0:
        return line;
    case 1:
        return shortLines(c.fill) + u'\n' + line;
    default:
        return shortLines(c.fill) + u'\n' + line + u'\n' + shortLines(c.fill);
    }
}

// What the user does, in the vocabulary of a plain editor. The row-based keys (Up, Down, Home,
// End, the page keys) are left out, as rows differ where the log breaks a long line.
struct Action {
    enum Kind { Type, Key, Paste, Click, ShiftClick, DoubleClick, TripleClick } kind = Type;
    QString text{}; // typed or pasted
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers{};
    int presses = 1;    // of the key
    qsizetype at = 0;   // the character clicked,
    bool after = false; // in its right half, so that the caret goes after it
    // As a failure lists it: T"typed", a key's name with *presses when repeated, Paste(length)
    // for a text put on the clipboard and pasted, Click@character with > for its right half.
    std::string label{};
};

struct KeyAction {
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The keys that move or delete by a character, which reach a piece break most often.
inline const KeyAction kCharacterKeys[] = {
    {"Right", Qt::Key_Right, {}},
    {"Left", Qt::Key_Left, {}},
    {"S+Right", Qt::Key_Right, Qt::ShiftModifier},
    {"S+Left", Qt::Key_Left, Qt::ShiftModifier},
    {"Del", Qt::Key_Delete, {}},
    {"BS", Qt::Key_Backspace, {}},
};

inline const KeyAction kOtherKeys[] = {
    {"Return", Qt::Key_Return, {}},
    {"Tab", Qt::Key_Tab, {}},
    {"C+Right", Qt::Key_Right, Qt::ControlModifier},
    {"C+Left", Qt::Key_Left, Qt::ControlModifier},
    {"CS+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
    {"CS+Left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
    {"C+Home", Qt::Key_Home, Qt::ControlModifier},
    {"C+End", Qt::Key_End, Qt::ControlModifier},
    {"C+Del", Qt::Key_Delete, Qt::ControlModifier},
    {"C+BS", Qt::Key_Backspace, Qt::ControlModifier},
    {"SelectAll", Qt::Key_A, Qt::ControlModifier},
    {"Cut", Qt::Key_X, Qt::ControlModifier},
    {"Copy", Qt::Key_C, Qt::ControlModifier},
    {"Paste", Qt::Key_V, Qt::ControlModifier},
};

inline const KeyAction kUndoKeys[] = {
    {"Undo", Qt::Key_Z, Qt::ControlModifier},
    {"Redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
};

inline std::string shown(QStringView text) {
    QString out;
    for (const QChar c : text)
        out += c == u'\n' ? QStringLiteral("\\n") : c == u'\t' ? QStringLiteral("\\t") : QString(c);
    return out.toStdString();
}

// A character of text to click: mostly close to where the log cuts a long line into pieces
// (where edits have not moved the cut since), where the log's keys, clicks and Undo have the
// most to get right, otherwise anywhere.
inline qsizetype characterToClick(const Choose& choose, const QString& text) {
    if (text.isEmpty())
        return 0;
    const QList<qsizetype> cuts = longLineCuts(text);
    const qsizetype at =
        !cuts.isEmpty() && choose(0, 4) != 0
            ? std::clamp<qsizetype>(cuts[choose(0, int(cuts.size()))] + choose(-3, 4), 0,
                                    text.size() - 1)
            : choose(0, int(text.size()));
    return text[at].isLowSurrogate() ? at - 1 : at;
}

inline Action nextAction(const Choices& c, const QString& text) {
    const Choose& choose = c.choose;
    // A key pressed once, or a few times running, as the user deletes or undoes a word's worth.
    const auto key = [&choose](const KeyAction& k, bool repeated) {
        const int presses = repeated && choose(0, 4) == 0 ? choose(2, 5) : 1;
        return Action{.kind = Action::Key,
                      .key = k.key,
                      .modifiers = k.modifiers,
                      .presses = presses,
                      .label = k.label + (presses > 1 ? '*' + std::to_string(presses) : "")};
    };
    const int roll = choose(0, 100);
    if (roll < 20) {
        // Blanks often, so that typing makes words, and now and then an emoji, one character
        // of two UTF-16 units.
        const QString characters = QStringLiteral("aekQ   .,-()07");
        QString text;
        for (int count = choose(1, 5); count > 0; --count) {
            const int pick = choose(0, int(characters.size()) + 1);
            text +=
                pick < characters.size() ? QString(characters[pick]) : QStringLiteral("\U0001F600");
        }
        return {.kind = Action::Type, .text = text, .label = "T\"" + shown(text) + '"'};
    }
    if (roll < 50)
        return key(kCharacterKeys[choose(0, int(std::size(kCharacterKeys)))], true);
    if (roll < 60)
        return key(kUndoKeys[choose(0, int(std::size(kUndoKeys)))], true);
    if (roll < 75)
        return key(kOtherKeys[choose(0, int(std::size(kOtherKeys)))], false);
    if (roll < 92) {
        static const char* const clicks[] = {"Click", "S+Click", "DClick", "TClick"};
        const int kind = choose(0, 4);
        const qsizetype at = characterToClick(choose, text);
        // Never after a blank: one that ends a wrapped row takes the caret before it on either
        // side, and rows differ where the log breaks a line.
        const bool after = choose(0, 2) == 0 && at < text.size() && !text[at].isSpace();
        return {.kind = Action::Kind(Action::Click + kind),
                .at = at,
                .after = after,
                .label = clicks[kind] + ('@' + std::to_string(at)) + (after ? ">" : "")};
    }
    // A long text only while the text is not long already, which would slow every edit.
    const bool longPaste = choose(0, 2) == 0 && text.size() < 3 * kLongestPiece;
    // Typing right after a paste that ends inside a line goes with the paste in one Undo step.
    const QString pasted = longPaste           ? longText(c)
                           : choose(0, 2) == 0 ? shortLines(c.fill) + u'\n'
                                               : shortLines(c.fill);
    return {.kind = Action::Paste,
            .text = pasted,
            .label = "Paste(" + std::to_string(pasted.size()) + ')'};
}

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

// Scrolls the character that action clicks into view, as the user does with the scroll bar, and
// tells where the click aims. Empty when the view cannot show the character.
inline std::optional<Aim> aimAt(const Editor& editor, const QString& text, const Action& action) {
    QPlainTextEdit& view = *editor.view;
    QScrollBar* bar = view.verticalScrollBar();
    const int height = view.viewport()->height();
    QRect caret = editor.caretRect(action.at);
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
        caret = editor.caretRect(action.at);
    }
    const int top = std::max(caret.top(), 0), bottom = std::min(caret.bottom(), height - 1);
    if (top > bottom)
        return std::nullopt;
    // The character ends where the next one starts on its row; the last of a row ends one
    // advance further.
    const qsizetype at = action.at;
    const qsizetype next =
        std::min(at + (at < text.size() && text[at].isHighSurrogate() ? 2 : 1), text.size());
    const QRect nextCaret = editor.caretRect(next);
    const int right =
        nextCaret.top() == caret.top() && nextCaret.left() > caret.left()
            ? nextCaret.left()
            : caret.left() + view.fontMetrics().horizontalAdvance(text.mid(at, next - at));
    const int quarter = (right - caret.left()) / 4;
    const QPoint point(action.after ? right - quarter : caret.left() + quarter, (top + bottom) / 2);
    const QRect hit = view.cursorRect(view.cursorForPosition(point));
    return Aim{point, hit.top() == caret.top() &&
                          std::abs(hit.left() - (action.after ? right : caret.left())) <= 1};
}

// Gives action to editor, whose text is `text`; returns what kept it from doing so, if anything.
inline std::string apply(const Action& action, const Editor& editor, const QString& text) {
    QWidget* viewport = editor.view->viewport();
    QPoint point;
    if (action.kind >= Action::Click) {
        const std::optional<Aim> aim = aimAt(editor, text, action);
        if (!aim)
            return "character " + std::to_string(action.at) + " cannot be scrolled into view";
        point = aim->point;
    } else {
        editor.focus->setFocus();
    }
    QWidget* focus = QApplication::focusWidget();
    switch (action.kind) {
    case Action::Type:
        for (qsizetype i = 0; i < action.text.size(); ++i) {
            if (action.text[i].isHighSurrogate()) {
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, action.text.mid(i, 2),
                                    {});
                ++i;
            } else {
                QTest::keyClick(focus, action.text[i].toLatin1());
            }
        }
        break;
    case Action::Key:
        for (int press = 0; press < action.presses; ++press)
            QTest::keyClick(focus, action.key, action.modifiers);
        break;
    case Action::Paste:
        QApplication::clipboard()->setText(action.text);
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        break;
    case Action::Click:
    case Action::ShiftClick:
        QTest::mouseClick(viewport, Qt::LeftButton,
                          action.kind == Action::ShiftClick ? Qt::ShiftModifier : Qt::NoModifier,
                          point);
        break;
    case Action::DoubleClick:
    case Action::TripleClick:
        // The second press of a double click comes as a double-click event.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
        if (action.kind == Action::TripleClick)
            QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        break;
    }
    // The log holds itself to its capacity once the events of an edit are through.
    QApplication::processEvents();
    return {};
}

// What the two editors must agree on.
struct State {
    QString text;
    qsizetype caret, anchor, length;
    QString clipboard;
};

// The text around a position, the position marked with "|".
inline std::string around(const QString& text, qsizetype at) {
    const qsizetype from = std::clamp<qsizetype>(at - 30, 0, text.size());
    return '"' + shown(QStringView(text).sliced(from, std::min(at, text.size()) - from)) + '|' +
           shown(QStringView(text).sliced(std::min(at, text.size())).left(30)) + '"';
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

// How the log's state differs from the plain editor's; empty when it does not.
inline std::string difference(const State& log, const State& plain) {
    std::ostringstream out;
    if (log.text != plain.text)
        out << "\n  text " << firstDifference(log.text, plain.text);
    if (log.caret != plain.caret || log.anchor != plain.anchor)
        out << "\n  caret, anchor: log " << log.caret << ", " << log.anchor << "; plain "
            << plain.caret << ", " << plain.anchor
            << "\n    log caret:   " << around(log.text, log.caret)
            << "\n    plain caret: " << around(plain.text, plain.caret);
    if (log.length != plain.length)
        out << "\n  logLength() " << log.length << ", the text's length " << plain.length;
    if (log.clipboard != plain.clipboard)
        out << "\n  clipboard " << firstDifference(log.clipboard, plain.clipboard);
    return out.str();
}

// The log and the plain editor side by side in a window of their own, shown and active.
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
        window_.resize(2 * size.width(), size.height());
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

    // Both editors take a text chosen, the log at a small capacity in a third of the sequences,
    // and then `actions` chosen actions. Returns how the log first differed from the plain
    // editor, with the actions up to there, or nothing when it never did.
    std::string run(const Choices& c, int actions) {
        const Choose& choose = c.choose;
        const QString initial = choose(0, 3) == 0 ? shortLines(c.fill) : longText(c);
        // Nothing may drop while the text stays within the capacity; the sequence ends where
        // it would pass it.
        const bool atCapacity = choose(0, 3) == 0;
        const qsizetype capacity = initial.size() + choose(0, 40);
        return play(
            initial, atCapacity ? std::optional(capacity) : std::nullopt, actions,
            [&c](const QString& text) { return nextAction(c, text); }, true);
    }

    // Both editors take `initial` and then the actions listed, as run() takes its chosen ones;
    // a click that Qt puts elsewhere than aimed is a failure of the list.
    std::string run(const QString& initial, const std::vector<Action>& actions) {
        auto action = actions.begin();
        return play(
            initial, std::nullopt, int(actions.size()),
            [&action](const QString&) { return *action++; }, false);
    }

private:
    std::string play(const QString& initial, std::optional<qsizetype> capacity, int actions,
                     const std::function<Action(const QString& text)>& next, bool mayLeaveOut) {
        if (!ready_)
            return "the window with the two editors did not come up";
        if (capacity)
            log_->setCapacity(*capacity);
        log_->appendReport(initial, QTextCharFormat());
        plain_->document()->setPlainText(initial);

        // Both editors share the clipboard: it is put back before each one's turn.
        QString clipboard = QStringLiteral("on the clipboard before");
        QApplication::clipboard()->setText(clipboard);
        std::ostringstream done;
        done << "initial text of " << initial.size() << " characters"
             << (capacity ? ", capacity " + std::to_string(*capacity) : "") << "; actions:";
        const auto failure = [&](int step, const std::string& what) {
            return "step " + std::to_string(step) + " of " + std::to_string(actions) + ", " +
                   done.str() + what;
        };
        if (const std::string differs = difference(logState(), plainState()); !differs.empty())
            return failure(0, differs);
        for (int step = 1; step <= actions; ++step) {
            const QString text = plain_->toPlainText(); // the log's too, as compared
            const Action action = next(text);
            done << ' ' << action.label;
            if (action.kind >= Action::Click) {
                const std::optional<Aim> plainAim = aimAt(plainEditor(), text, action);
                const std::optional<Aim> logAim = aimAt(logEditor(), text, action);
                if (!plainAim || !logAim)
                    return failure(step, std::string("\n  the ") +
                                             (logAim ? "plain editor" : "log") +
                                             " cannot scroll the character into view");
                // A click that Qt would put elsewhere than aimed shows nothing of the log.
                if (!plainAim->landsThere || !logAim->landsThere) {
                    if (!mayLeaveOut)
                        return failure(step, "\n  the click lands elsewhere than aimed");
                    done << "(left out)";
                    continue;
                }
            }
            QApplication::clipboard()->setText(clipboard);
            if (const std::string problem = apply(action, plainEditor(), text); !problem.empty())
                return failure(step, "\n  the plain editor: " + problem);
            const State expected = plainState();
            if (capacity && expected.text.size() > *capacity)
                return {}; // where the log must drop its oldest lines
            QApplication::clipboard()->setText(clipboard);
            const std::string problem = apply(action, logEditor(), text);
            const std::string differs =
                problem.empty() ? difference(logState(), expected) : "\n  the log: " + problem;
            if (!differs.empty())
                return failure(step, differs);
            clipboard = expected.clipboard;
        }
        return {};
    }

public:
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

private:
    State logState() const {
        return {log_->logText(), log_->caret(), log_->anchor(), log_->logLength(),
                QApplication::clipboard()->text()};
    }

    State plainState() const {
        const QString text = plain_->toPlainText();
        const QTextCursor caret = plain_->textCursor();
        return {text, caret.position(), caret.anchor(), text.size(),
                QApplication::clipboard()->text()};
    }

    const int doubleClickInterval_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QWidget window_;
    InfoLogArea* log_ = nullptr;
    QPlainTextEdit* logView_ = nullptr; // the editor that shows the log
    QPlainTextEdit* plain_ = nullptr;
    bool ready_ = false;
};

} // namespace log_differential

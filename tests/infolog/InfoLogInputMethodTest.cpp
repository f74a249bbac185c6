// What an input method asks of the Info log and what it gives it, beside a plain editor holding
// each line whole: its queries at a piece break and in a short line, and its events (replacements
// about the caret in and out of the text, a selection it makes) with Ctrl+Z and Ctrl+Shift+Z after
// them. The log must answer and act as the plain editor, in the log's positions.
#include "support/InfoLogDifferential.h"
#include "support/LineOfWords.h"

#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using log_differential::LogBesidePlainEditor;

// A long line of words, which the log holds in pieces, between two short lines.
const QString kText =
    QStringLiteral("alpha beta gamma\n") + lineOfWords(25'000) + QStringLiteral("\ndelta epsilon");
const qsizetype kLineStart = 17;
const qsizetype kBreak = kLineStart + longLineCuts(lineOfWords(25'000)).constFirst();
const qsizetype kShortLine = kText.size() - 13; // the start of "delta epsilon"

class InfoLogInputMethodTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(editors.ready());
        fresh();
    }

    // Both editors hold the text afresh, with no history.
    void fresh() {
        editors.log().clear();
        editors.log().appendReport(kText, {});
        editors.plain().setPlainText(kText);
    }

    QWidget* focusOf(bool log) {
        return log ? static_cast<QWidget*>(&editors.logView()) : &editors.plain();
    }

    // Gives an editor the focus, its selection from anchor to caret made with Shift and the
    // arrow keys as the user makes it.
    void select(bool log, qsizetype anchor, qsizetype caret) {
        QWidget* focus = focusOf(log);
        focus->setFocus();
        if (log) {
            editors.log().setCaret(anchor);
        } else {
            QTextCursor cursor = editors.plain().textCursor();
            cursor.setPosition(int(anchor));
            editors.plain().setTextCursor(cursor);
        }
        for (qsizetype i = anchor; i != caret; i += caret > anchor ? 1 : -1)
            QTest::keyClick(focus, caret > anchor ? Qt::Key_Right : Qt::Key_Left,
                            Qt::ShiftModifier);
    }

    // The text, the caret and the anchor, as "caret,anchor" after the text's length.
    std::string state(bool log) {
        if (log)
            return std::to_string(editors.log().logText().size()) + ' ' +
                   std::to_string(editors.log().caret()) + ',' +
                   std::to_string(editors.log().anchor()) + ' ' +
                   editors.log().logText().toStdString();
        const QTextCursor cursor = editors.plain().textCursor();
        return std::to_string(editors.plain().toPlainText().size()) + ' ' +
               std::to_string(cursor.position()) + ',' + std::to_string(cursor.anchor()) + ' ' +
               editors.plain().toPlainText().toStdString();
    }

    // The text's length, the caret and the anchor, of what state() gives.
    static std::string lengthAndCaret(const std::string& state) {
        return state.substr(0, state.find(' ', state.find(' ') + 1));
    }

    LogBesidePlainEditor editors;
};

// Each query by both roads an input method takes: a query event sent to the focus, and the
// focus's own function called by name with an argument.
struct Answers {
    int cursor, anchor, absolute;
    QString surrounding, selection, before, after, beforeFew, afterFew;
    QVariant maximumLength;
};

Answers ask(QWidget* focus) {
    const auto byEvent = [focus](Qt::InputMethodQuery query) {
        QInputMethodQueryEvent event(query);
        QApplication::sendEvent(focus, &event);
        return event.value(query);
    };
    const auto byName = [](Qt::InputMethodQuery query, int length) {
        return QInputMethod::queryFocusObject(query, length);
    };
    return {
        byEvent(Qt::ImCursorPosition).toInt(),       byEvent(Qt::ImAnchorPosition).toInt(),
        byEvent(Qt::ImAbsolutePosition).toInt(),     byEvent(Qt::ImSurroundingText).toString(),
        byEvent(Qt::ImCurrentSelection).toString(),  byEvent(Qt::ImTextBeforeCursor).toString(),
        byEvent(Qt::ImTextAfterCursor).toString(),   byName(Qt::ImTextBeforeCursor, 3).toString(),
        byName(Qt::ImTextAfterCursor, 3).toString(), byEvent(Qt::ImMaximumTextLength)};
}

// Where the caret stands at a break and in short lines, with and without a selection (across the
// break, across a line's end): the log's answers are the plain editor's, its text about the caret
// a window of the long line that holds the caret, with the positions counted from the window.
TEST_F(InfoLogInputMethodTest, QueriesAreAnsweredAsByAPlainEditor) {
    const struct {
        const char* name;
        qsizetype anchor, caret;
        bool window; // the long line is read through a window
    } cases[] = {
        {"at a break", kBreak, kBreak, true},
        {"across a break", kBreak - 6, kBreak + 5, true},
        {"in a short line", kShortLine + 3, kShortLine + 3, false},
        {"across a line's end", kShortLine - 4, kShortLine + 2, false},
        {"at the start of the long line", kLineStart, kLineStart + 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answers answers[2];
        for (const bool log : {false, true}) {
            select(log, c.anchor, c.caret);
            ASSERT_TRUE(QApplication::focusWidget() == focusOf(log));
            answers[log] = ask(focusOf(log));
        }
        const Answers& plain = answers[false];
        const Answers& got = answers[true];
        // Where the log's window starts in the plain editor's line.
        const int shift = plain.cursor - got.cursor;
        EXPECT_EQ(shift > 0 || got.surrounding.size() < plain.surrounding.size(), c.window);
        EXPECT_GE(shift, 0);
        EXPECT_TRUE(got.surrounding == plain.surrounding.mid(shift, got.surrounding.size()));
        EXPECT_TRUE(got.surrounding.size() > c.caret - c.anchor);
        EXPECT_EQ(got.anchor + shift, plain.anchor);
        EXPECT_EQ(got.absolute, plain.absolute);
        EXPECT_TRUE(got.selection == plain.selection);
        // Before and after the caret, the lines beside the caret's too where the window reaches
        // the line's end.
        const bool cutBefore = shift > 0;
        const bool cutAfter = shift + got.surrounding.size() < plain.surrounding.size();
        EXPECT_TRUE(got.before == (cutBefore ? plain.before.right(got.cursor) : plain.before));
        EXPECT_TRUE(got.after == (cutAfter ? plain.after.left(got.surrounding.size() - got.cursor)
                                           : plain.after));
        EXPECT_TRUE(got.beforeFew == plain.beforeFew.right(got.beforeFew.size()));
        EXPECT_TRUE(got.afterFew == plain.afterFew.left(got.afterFew.size()));
        EXPECT_EQ(got.maximumLength, plain.maximumLength);
    }
}

// The text an input method reads about the caret runs on across a break between pieces, as the
// plain editor's line does: wherever the caret stands beside a break, it reaches a thousand
// characters and more to either side, or the line's start, and is the plain editor's text there.
TEST_F(InfoLogInputMethodTest, TheTextAboutTheCaretRunsOnAcrossABreak) {
    for (const qsizetype caret : {kBreak - 1, kBreak, kBreak + 1}) {
        SCOPED_TRACE(caret - kBreak);
        Answers answers[2];
        for (const bool log : {false, true}) {
            select(log, caret, caret);
            answers[log] = ask(focusOf(log));
        }
        const Answers& plain = answers[false];
        const Answers& got = answers[true];
        EXPECT_GE(got.cursor, 1000);
        EXPECT_GE(got.surrounding.size() - got.cursor, 1000);
        const int shift = plain.cursor - got.cursor;
        EXPECT_TRUE(got.surrounding == plain.surrounding.mid(shift, got.surrounding.size()));
    }
}

// An input method's events, in a short line and at a break, then Ctrl+Z and Ctrl+Shift+Z: the
// text, the caret and the anchor after each as in the plain editor. A selection the input method
// makes counts from where its text about the caret starts (ImCursorPosition before the event).
TEST_F(InfoLogInputMethodTest, EventsAndTheirUndoActAsInAPlainEditor) {
    const struct {
        const char* name;
        qsizetype anchor, caret;
        QString commit;
        int from, length;
        std::optional<std::pair<int, int>> selection{}; // from the caret, and its length
    } cases[] = {
        {"replacing two before the caret", 3, 3, "xy", -2, 2},
        {"from before the caret to after it", 3, 3, "xy", -2, 4},
        {"from before the text", 3, 3, "xy", -5, 2},
        {"to past the text", kText.size() - 2, kText.size() - 2, "xy", 0, 5},
        {"reaching back", 5, 5, "xy", 0, -3},
        {"reaching back past the start", 5, 5, "xy", -1, -9},
        {"over a selection", 2, 6, "xy", -1, 2},
        {"over a selection made leftwards", 6, 2, "xy", 0, 2},
        {"reaching back alone with a selection", 2, 6, "", 0, -2},
        {"a selection after a commit", 3, 3, "xy", 0, 0, std::pair(2, 3)},
        {"a selection backwards", 8, 8, "", 0, 0, std::pair(0, -4)},
        {"a selection from out of the text", 3, 3, "", 0, 0, std::pair(-9, 4)},
        {"at a break, from before the caret to after it", kBreak, kBreak, "xy", -3, 6},
        {"at a break, reaching back", kBreak + 2, kBreak + 2, "xy", 0, -4},
        {"at a break, a selection across it", kBreak, kBreak, "", 0, 0, std::pair(-3, 6)},
        {"in the last line, from before it", kShortLine + 2, kShortLine + 2, "xy", -4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string states[2][3];
        for (const bool log : {false, true}) {
            fresh();
            select(log, c.anchor, c.caret);
            QWidget* focus = focusOf(log);
            QList<QInputMethodEvent::Attribute> attributes;
            if (c.selection) {
                const int cursor = QInputMethod::queryFocusObject(Qt::ImCursorPosition, {}).toInt();
                attributes.append({QInputMethodEvent::Selection,
                                   cursor + c.selection->first,
                                   c.selection->second,
                                   {}});
            }
            QInputMethodEvent event(QString(), attributes);
            event.setCommitString(c.commit, c.from, c.length);
            QApplication::sendEvent(focus, &event);
            states[log][0] = state(log);
            QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
            states[log][1] = state(log);
            QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            states[log][2] = state(log);
        }
        EXPECT_EQ(editors.log().refusedChanges(), 0);
        const char* const after[] = {"the event", "Ctrl+Z", "Ctrl+Shift+Z"};
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(states[true][i] == states[false][i])
                << "after " << after[i] << ": log " << states[true][i].substr(0, 40) << ", plain "
                << states[false][i].substr(0, 40);
    }
}

// A commit that holds a line break goes in as a text cursor inserts a text of lines: typing after
// it never joins its step, while typing just after a commit without one does; nor does the commit
// join the typing before it. Typing, the commit, typing, then Undo and Redo twice each, in a short
// line and at a break: the text, the caret and the anchor after each as in the plain editor.
TEST_F(InfoLogInputMethodTest, TypingAroundACommitOfLinesUndoneAsInAPlainEditor) {
    const QString commits[] = {QStringLiteral("x\ny"),     QStringLiteral("\nx"),
                               QStringLiteral("x\u2029y"), QStringLiteral("x\r\ny"),
                               QStringLiteral("xy\n"),     QStringLiteral("xy")};
    const struct {
        const char* name;
        qsizetype caret;
    } places[] = {{"in a short line", kShortLine + 3}, {"at a break", kBreak}};
    const std::pair<Qt::KeyboardModifiers, const char*> presses[] = {
        {Qt::ControlModifier, "Ctrl+Z"},
        {Qt::ControlModifier, "Ctrl+Z"},
        {Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"}};
    for (const auto& place : places) {
        for (const QString& commit : commits) {
            SCOPED_TRACE(std::string(place.name) + ", committing " +
                         log_differential::quoted(commit));
            std::vector<std::string> states[2];
            for (const bool log : {false, true}) {
                fresh();
                select(log, place.caret, place.caret);
                QWidget* focus = focusOf(log);
                QTest::keyClicks(focus, QStringLiteral("ab"));
                QInputMethodEvent event;
                event.setCommitString(commit);
                QApplication::sendEvent(focus, &event);
                QTest::keyClicks(focus, QStringLiteral("k"));
                states[log].push_back(state(log));
                for (const auto& [modifiers, name] : presses) {
                    QTest::keyClick(focus, Qt::Key_Z, modifiers);
                    states[log].push_back(state(log));
                }
            }
            EXPECT_EQ(editors.log().refusedChanges(), 0);
            for (std::size_t i = 0; i < states[false].size(); ++i)
                EXPECT_TRUE(states[true][i] == states[false][i])
                    << "after " << (i == 0 ? "typing \"k\"" : presses[i - 1].second) << " (" << i
                    << "): log " << lengthAndCaret(states[true][i]) << ", plain "
                    << lengthAndCaret(states[false][i]);
        }
    }
}

} // namespace

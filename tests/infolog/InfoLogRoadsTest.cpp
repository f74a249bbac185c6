#include "infolog/InfoLog.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

// The roads by which text reaches the Info log other than keys and commands: a drop, an input
// method, and a write into the document behind the log's back. Each is held against what a plain
// editor does with a line held whole; a long line's piece breaks must never show.
namespace {

// Words of varied length, a blank after each: a long line of them is cut into pieces at blanks.
QString wordsOf(qsizetype length) {
    QString line;
    for (int i = 0; line.size() < length; ++i)
        line += QString(i * 7 % 11 + 1, QChar(u'a' + i % 26)) + u' ';
    line.truncate(length);
    return line;
}

class InfoLogRoadsTest : public ::testing::Test {
protected:
    InfoLogRoadsTest() {
        log.resize(600, 400);
        log.show();
        log.setFocus();
    }

    QPlainTextEdit* editor() const { return log.findChild<QPlainTextEdit*>(); }

    // The text the user gave, as the program's report, with the caret at a position.
    void start(const QString& text, qsizetype caret) {
        log.appendReport(text, {});
        log.setCaret(caret);
    }

    void type(const QString& text) { QTest::keyClicks(editor(), text); }
    void undo() { QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier); }

    // A drop of text from another program at the character `at`.
    void dropFromOutside(const QString& text, qsizetype at) {
        QMimeData data;
        data.setText(text);
        const QPoint point = log.cursorRect(at).center() - QPoint(1, 0);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor()->viewport(), &enter);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor()->viewport(), &drop);
        ASSERT_TRUE(drop.isAccepted());
    }

    void inputMethod(const QString& commit, const QString& composing = {}, int from = 0,
                     int length = 0) {
        QInputMethodEvent event(composing, {});
        event.setCommitString(commit, from, length);
        QApplication::sendEvent(editor(), &event);
    }

    // The text holds no line break the user did not give, and the log's length is its own.
    void expectText(const QString& expected) {
        const QString text = log.logText();
        EXPECT_EQ(text.size(), expected.size());
        EXPECT_EQ(text.count(u'\n'), expected.count(u'\n'));
        EXPECT_TRUE(text == expected);
        EXPECT_EQ(log.logLength(), text.size());
        EXPECT_EQ(log.refusedChanges(), 0);
    }

    InfoLogArea log{600, nullptr};
};

TEST_F(InfoLogRoadsTest, ADropFromAnotherProgramGoesInWholeAndOneUndoTakesItBack) {
    const QString line = wordsOf(25'500);
    start(line, 0);
    type(QStringLiteral("xy"));
    const QString typed = QStringLiteral("xy") + line;
    // Just before the first piece break, and in the short line of a log of lines.
    dropFromOutside(QStringLiteral("dropped"), 9'000);
    expectText(typed.left(9'000) + QStringLiteral("dropped") + typed.mid(9'000));
    EXPECT_EQ(log.caret(), 9'007);
    undo();
    expectText(typed);
    undo(); // the typing before it, a step of its own
    expectText(line);
}

TEST_F(InfoLogRoadsTest, AnInputMethodCommitIsOneStepThatTypingJoins) {
    start(QStringLiteral("first line\n"), 11);
    type(QStringLiteral("second line typed"));
    inputMethod(QStringLiteral("é"));
    type(QStringLiteral("x"));
    expectText(QStringLiteral("first line\nsecond line typedéx"));
    undo();
    expectText(QStringLiteral("first line\nsecond line typed"));
    undo();
    expectText(QStringLiteral("first line\n"));
}

TEST_F(InfoLogRoadsTest, AnInputMethodInALongLineChangesOnlyWhatItCommits) {
    const QString line = wordsOf(25'000);
    start(line, 3);
    // Composing shows in the piece, and a click while it shows changes no character.
    inputMethod({}, QStringLiteral("´"));
    expectText(line);
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, log.cursorRect(9'990).center());
    expectText(line);
    log.setCaret(3);
    inputMethod(QStringLiteral("é"));
    expectText(line.left(3) + u'é' + line.mid(3));
    // A commit that replaces the two characters before the caret.
    inputMethod(QStringLiteral("ZZ"), {}, -2, 2);
    expectText(line.left(2) + QStringLiteral("ZZ") + line.mid(3));
    EXPECT_EQ(log.caret(), 4);
}

// A road not taken by the log: whatever writes into the document by itself is taken back at
// once, so the log's text, its pieces and its history stay as they were.
TEST_F(InfoLogRoadsTest, AChangeOfTheDocumentTheLogDidNotMakeIsTakenBack) {
    const QString line = wordsOf(25'000) + QStringLiteral("\nlast");
    start(line, 0);
    type(QStringLiteral("ab"));
    const int blocks = editor()->document()->blockCount();
    QTextCursor behindItsBack(editor()->document());
    behindItsBack.setPosition(9'000);
    behindItsBack.setPosition(12'000, QTextCursor::KeepAnchor);
    behindItsBack.insertText(QStringLiteral("X\nY"));
    EXPECT_EQ(log.refusedChanges(), 1);
    EXPECT_TRUE(log.logText() == QStringLiteral("ab") + line);
    EXPECT_EQ(editor()->document()->blockCount(), blocks);
    undo(); // the user's history still holds
    EXPECT_TRUE(log.logText() == line);
}

} // namespace

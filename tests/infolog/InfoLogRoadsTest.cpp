#include "infolog/InfoLog.h"
#include "support/InfoLogPieceCheck.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <functional>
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

// Every public slot of Qt's editor that writes text, called on the log's editor as on any
// QPlainTextEdit, and the document's own setters: none changes the document behind the log. Each is
// taken back (what the document's history holds), taken in as the program's own text that forgets
// the user's steps (what Qt writes with its history off, as a plain editor's setPlainText forgets
// its Undo), or made by the log as the user's own step (a paste); the log's text is the document's
// without its piece breaks, and Ctrl+Z then takes back only what the user did.
TEST_F(InfoLogRoadsTest, QtsEditorsTextSlotsNeverChangeTheDocumentBehindTheLog) {
    enum class Road { TakenBack, TakenIn, UsersStep };
    const QString fresh = QStringLiteral("new text\r\nin lines\u2029") + wordsOf(12'000);
    const struct {
        const char* name;
        std::function<void(QPlainTextEdit*)> call;
        Road road;
    } writers[] = {
        {"setPlainText",
         [&](QPlainTextEdit* e) {
             QMetaObject::invokeMethod(e, "setPlainText", Q_ARG(QString, fresh));
         },
         Road::TakenIn},
        {"clear", [](QPlainTextEdit* e) { QMetaObject::invokeMethod(e, "clear"); }, Road::TakenIn},
        {"insertPlainText",
         [&](QPlainTextEdit* e) {
             QMetaObject::invokeMethod(e, "insertPlainText", Q_ARG(QString, fresh));
         },
         Road::TakenBack},
        {"appendPlainText",
         [&](QPlainTextEdit* e) {
             QMetaObject::invokeMethod(e, "appendPlainText", Q_ARG(QString, fresh));
         },
         Road::TakenBack},
        {"appendHtml",
         [](QPlainTextEdit* e) {
             QMetaObject::invokeMethod(e, "appendHtml", Q_ARG(QString, "<b>bold</b><p>para</p>"));
         },
         Road::TakenBack},
        {"cut", [](QPlainTextEdit* e) { QMetaObject::invokeMethod(e, "cut"); }, Road::TakenBack},
        {"paste", [](QPlainTextEdit* e) { QMetaObject::invokeMethod(e, "paste"); },
         Road::UsersStep},
        {"undo", [](QPlainTextEdit* e) { QMetaObject::invokeMethod(e, "undo"); }, Road::TakenBack},
        {"redo", [](QPlainTextEdit* e) { QMetaObject::invokeMethod(e, "redo"); }, Road::TakenBack},
        {"the document's setPlainText",
         [&](QPlainTextEdit* e) { e->document()->setPlainText(fresh); }, Road::TakenIn},
        {"the document's setHtml",
         [](QPlainTextEdit* e) { e->document()->setHtml(QStringLiteral("<p>one</p><p>two</p>")); },
         Road::TakenIn},
        {"the document's clear", [](QPlainTextEdit* e) { e->document()->clear(); }, Road::TakenIn},
        {"a cursor with the history off",
         [](QPlainTextEdit* e) {
             e->document()->setUndoRedoEnabled(false);
             QTextCursor at(e->document());
             at.setPosition(5);
             at.setPosition(9'000, QTextCursor::KeepAnchor);
             at.insertText(QStringLiteral("X\nY"));
             e->document()->setUndoRedoEnabled(true);
         },
         Road::TakenIn},
    };
    const QString line = wordsOf(25'000) + QStringLiteral("\nlast");
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (const auto& slot : writers) {
        SCOPED_TRACE(slot.name);
        log.clear();
        start(line, 0);
        type(QStringLiteral("ab"));
        const QString typed = QStringLiteral("ab") + line;
        // Selected before the first piece break, where the log's positions are the document's.
        QTextCursor selected = editor()->textCursor();
        selected.setPosition(4);
        selected.setPosition(8, QTextCursor::KeepAnchor);
        editor()->setTextCursor(selected);
        QPlainTextEdit plain;
        plain.setPlainText(typed);
        plain.setTextCursor(QTextCursor(plain.document()));
        QTextCursor plainSelected = plain.textCursor();
        plainSelected.setPosition(4);
        plainSelected.setPosition(8, QTextCursor::KeepAnchor);
        plain.setTextCursor(plainSelected);
        const qsizetype foreignBefore = log.refusedChanges();
        slot.call(editor());
        slot.call(&plain);
        QApplication::processEvents();
        const QString byPlain = plain.toPlainText().replace(QChar::Nbsp, u' ');
        const QString now = log.logText();
        EXPECT_TRUE(now == (slot.road == Road::TakenBack ? typed : byPlain))
            << now.left(40).toStdString() << " | " << byPlain.left(40).toStdString();
        EXPECT_EQ(log.logLength(), now.size());
        EXPECT_EQ(log_pieces::pieceFault(log), "");
        EXPECT_EQ(log.refusedChanges() > foreignBefore,
                  slot.road != Road::UsersStep && byPlain != typed);
        undo();
        const QString undone[] = {line, now, typed}; // by road
        EXPECT_TRUE(log.logText() == undone[static_cast<int>(slot.road)])
            << log.logText().left(40).toStdString();
        EXPECT_EQ(log.logLength(), log.logText().size());
        EXPECT_EQ(log_pieces::pieceFault(log), "");
    }
}

} // namespace

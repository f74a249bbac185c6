#include "app/App.h"
#include "mainwindow/Window1.h"
#include "model/ModelView.h"
#include "model/Module_Globals.h"
#include "platform/text/LongLines.h"
#include "support/FakeServices.h"
#include "support/LineOfWords.h"
#include "support/WindowFixture.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <functional>

namespace {

// "Earlier entries of this log were removed." and its line break.
constexpr qsizetype kNoteLength = 42;

// The Info log's view as the user moves it through long lines, which the log holds in pieces that
// are laid out only once seen. The main window stands on its Info tab, active, so that keys reach
// the log as typed keys do.
class InfoLogViewTest : public WindowTest {
protected:
    ScopedFakeServices fake;
    QTemporaryDir dir;

    void SetUp() override {
        WindowTest::SetUp();
        Window1* w = Window1::instance();
        w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    static InfoLogArea* area() { return Window1::instance()->TextArea1(); }
    // The editor that shows the log, for what only the screen has: its keys, rows and scrolling.
    static QPlainTextEdit* editor() { return area()->findChild<QPlainTextEdit*>(); }

    // The screen brought up to date: painted, and all that painting laid out taken in.
    static void settle() {
        editor()->viewport()->repaint();
        QApplication::processEvents();
    }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(Window1::instance()->windowHandle(), key, modifiers);
        settle();
    }
    static void type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(Window1::instance()->windowHandle(), *c);
        settle();
    }
    static void clickIntoTheLog() {
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        settle();
    }
    // The caret walked from the left up to where the log's line is broken before `at`.
    static void caretToTheBreakBefore(qsizetype at) {
        area()->setCaret(at - 1);
        key(Qt::Key_Right);
    }
    // Where the view stands: the document's position at its top left corner.
    static int top() { return editor()->cursorForPosition(QPoint(0, 0)).position(); }
    static void untilTheViewStops(const std::function<void()>& step) {
        for (int i = 0; i < 10'000; ++i) {
            const int before = top();
            step();
            if (top() == before)
                return;
        }
        ADD_FAILURE() << "the view never stopped";
    }

    // Whether a row, a cursor's rectangle in the viewport, shows whole.
    static testing::AssertionResult whole(const QRect& row) {
        if (editor()->viewport()->rect().contains(row))
            return testing::AssertionSuccess();
        const QScrollBar* bar = editor()->verticalScrollBar();
        return testing::AssertionFailure()
               << "the row at " << row.top() << " to " << row.bottom() << " in a view "
               << editor()->viewport()->height() << " high, scrolled to " << bar->value() << " of "
               << bar->maximum();
    }
    static testing::AssertionResult showsTheLastRow() {
        return whole(area()->cursorRect(area()->logLength()));
    }
    // The caret where the editor draws it: at a break of a line, the end of the row before.
    static testing::AssertionResult showsTheCaret() { return whole(editor()->cursorRect()); }
};

// Every road to the log's end, from its start, shows the last row whole: after a paste of a long
// line at the end and typing, after a model whose log ends after long lines is opened, and after a
// Delete where a line just pasted is broken. What the user typed or deleted stays in view.
TEST_F(InfoLogViewTest, EveryRoadToTheEndShowsTheLastRowWhole) {
    const QString words = lineOfWords(30'000);
    const QString run(30'000, u'q');
    const auto pasteAtTheEnd = [](const QString& text) {
        modelView().appendLog(QStringLiteral("a first line\na second line\n"));
        clickIntoTheLog();
        key(Qt::Key_End, Qt::ControlModifier);
        QApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
    };
    const struct {
        const char* name;
        std::function<void()> make;
    } logs[] = {
        {"words pasted at the end, then typed",
         [&] {
             pasteAtTheEnd(words);
             type(" END");
         }},
        {"a run pasted at the end, then typed",
         [&] {
             pasteAtTheEnd(run);
             type(" END");
         }},
        {"a model opened whose log ends after long lines",
         [&] {
             modelView().appendLog(QStringLiteral("first line\n") + lineOfWords(25'500) + u'\n' +
                                   QString(25'000, u'r') + QStringLiteral("\nlast line"));
             const QString file = dir.filePath(QStringLiteral("long.qvln"));
             ASSERT_TRUE(Module_Globals::WriteBinaryStream(file));
             area()->clear();
             fake->answerOpenFile(file);
             ASSERT_TRUE(App::instance()._FileOpen_Action());
             settle();
             clickIntoTheLog();
         }},
        {"a Delete at a break right after a paste",
         [&] {
             pasteAtTheEnd(words);
             const qsizetype pasted = area()->logLength() - words.size();
             caretToTheBreakBefore(pasted + longLineCuts(words).constFirst());
             key(Qt::Key_Delete);
             ASSERT_EQ(area()->logLength(), pasted + words.size() - 1);
         }},
    };
    const struct {
        const char* name;
        std::function<void()> go;
    } roads[] = {
        {"Ctrl+End", [] { key(Qt::Key_End, Qt::ControlModifier); }},
        {"the scroll bar's end",
         [] {
             editor()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
             settle();
         }},
        {"Page Down", [] { untilTheViewStops([] { key(Qt::Key_PageDown); }); }},
        {"the wheel",
         [] {
             untilTheViewStops([] {
                 const QPointF at(20, 20);
                 QWheelEvent wheel(at, editor()->viewport()->mapToGlobal(at), {}, {0, -120},
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(editor()->viewport(), &wheel);
                 settle();
             });
         }},
    };
    for (const auto& log : logs) {
        SCOPED_TRACE(log.name);
        area()->clear();
        log.make();
        EXPECT_TRUE(showsTheCaret());
        for (const auto& road : roads) {
            SCOPED_TRACE(road.name);
            key(Qt::Key_Home, Qt::ControlModifier);
            ASSERT_FALSE(showsTheLastRow()) << "the log fits its view";
            road.go();
            EXPECT_TRUE(showsTheLastRow());
        }
    }
}

// A log of one line at its capacity, of words or a run without blanks, is held in over a thousand
// pieces, nearly all of them never laid out: each key moves the view, Ctrl+End shows the last row
// whole, and what is typed where the line is broken stays in view as the line's first characters
// drop under the note.
TEST_F(InfoLogViewTest, KeysMoveTheViewThroughALineAsLongAsTheLog) {
    const QString words = lineOfWords(kLogCapacity);
    const QString run(kLogCapacity, u'r');
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
        {"Page Down 1", Qt::Key_PageDown, {}},
        {"Page Down 2", Qt::Key_PageDown, {}},
        {"Page Down 3", Qt::Key_PageDown, {}},
        {"Page Down 4", Qt::Key_PageDown, {}},
        {"Page Down 5", Qt::Key_PageDown, {}},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
        {"Page Up", Qt::Key_PageUp, {}},
        {"Ctrl+End again", Qt::Key_End, Qt::ControlModifier},
    };
    for (const QString* line : {&words, &run}) {
        SCOPED_TRACE(line == &words ? "words" : "run");
        area()->clear();
        modelView().appendLog(*line);
        clickIntoTheLog();
        for (const auto& k : keys) {
            const int before = top();
            key(k.key, k.modifiers);
            EXPECT_NE(top(), before) << k.name << " left the view where it was";
        }
        EXPECT_TRUE(showsTheLastRow());

        // Typed at the break that the view's last row holds, what is typed and the caret's row
        // stay in view, the caret's row within a row of where it stood, as a plain editor keeps
        // them.
        key(Qt::Key_Home, Qt::ControlModifier);
        caretToTheBreakBefore(longLineCuts(*line).constFirst());
        const int row = editor()->fontMetrics().lineSpacing();
        const QRect caretBefore = editor()->cursorRect();
        ASSERT_TRUE(showsTheCaret());
        ASSERT_GT(caretBefore.bottom() + row, editor()->viewport()->height())
            << "the break's row is not the view's last";
        type("QQQ");
        ASSERT_TRUE(area()->logText(area()->caret() - 3, area()->caret()) == "QQQ");
        EXPECT_TRUE(area()->logText().startsWith("Earlier entries of this log were removed.\n"));
        for (qsizetype typed = area()->caret() - 3; typed < area()->caret(); ++typed)
            EXPECT_TRUE(whole(area()->cursorRect(typed))) << "what was typed";
        EXPECT_TRUE(showsTheCaret());
        EXPECT_LE(std::abs(editor()->cursorRect().top() - caretBefore.top()), row);
    }
}

// Typed where a long line is broken, the break's row the view's top row: the caret shows at the
// start of the piece after the break, and what is typed shows there, on one row with the word it
// joins, the caret beside it, the view staying where it stood, as in a plain editor.
TEST_F(InfoLogViewTest, TypingAtABreakOnTheTopRowShowsWhereTheCaretStood) {
    const QString line = lineOfWords(25'000);
    area()->clear();
    modelView().appendLog(line);
    clickIntoTheLog();
    key(Qt::Key_Home, Qt::ControlModifier);
    const qsizetype at = editor()->document()->firstBlock().length() - 1;
    caretToTheBreakBefore(at);
    const int row = editor()->fontMetrics().lineSpacing();
    QScrollBar* bar = editor()->verticalScrollBar();
    bar->setValue(bar->value() + editor()->cursorRect().top() / row);
    settle();
    const QRect caretBefore = editor()->cursorRect();
    ASSERT_TRUE(caretBefore.top() >= 0 && caretBefore.top() < row)
        << "the break's row is not on top";
    const int topBefore = top();

    type("XYZ");
    ASSERT_TRUE(area()->logText() == line.left(at) + "XYZ" + line.mid(at));
    EXPECT_EQ(area()->caret(), at + 3);
    const qsizetype wordEnd = line.indexOf(u' ', at) + 3;
    for (qsizetype typed = at; typed <= wordEnd; ++typed) {
        EXPECT_EQ(area()->cursorRect(typed).top(), caretBefore.top()) << typed - at;
        EXPECT_TRUE(whole(area()->cursorRect(typed))) << typed - at;
    }
    EXPECT_EQ(top(), topBefore);
}

// A report that drops most of the log, whose document is then made afresh from what stays: a
// view scrolled back, the caret out of its sight, keeps showing what it showed, the same row of
// the same line on top and the same place sideways. The lines are numbered, and either as long
// as a report's line or long enough to take several rows where the log wraps, or to scroll
// sideways where it does not (a window 800 pixels wide); every row has been seen, so its rows are
// counted.
TEST_F(InfoLogViewTest, AReportThatDropsMostOfTheLogLeavesTheViewWhereItWas) {
    const struct {
        const char* name;
        int windowWidth; // 0: the window's own
        qsizetype lineLength;
    } cases[] = {
        {"lines of 80 characters", 0, 80},
        {"lines that wrap", 0, 300},
        {"lines that scroll sideways", 800, 300},
    };
    constexpr int kLines = 890;
    constexpr int kTopLine = 449; // the first line kept: as many go as nearly stay
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window1* w = Window1::instance();
        if (c.windowWidth > 0) {
            w->resize(c.windowWidth, w->height());
            settle();
        }
        QString lines;
        qsizetype topLineStart = 0;
        for (int i = 0; i < kLines; ++i) {
            if (i == kTopLine)
                topLineStart = lines.size();
            const QString label = QStringLiteral("L%1 ").arg(i);
            lines += label + lineOfWords(c.lineLength - label.size(), i) + u'\n';
        }
        area()->clear();
        area()->setCapacity(lines.size());
        modelView().appendLog(lines);
        QTextDocument* document = editor()->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            document->documentLayout()->blockBoundingRect(block);
        QScrollBar* bar = editor()->verticalScrollBar();
        // On its second row, where it has one.
        const QTextBlock topLine = document->findBlockByNumber(kTopLine);
        bar->setValue(topLine.firstLineNumber() + (topLine.lineCount() > 1 ? 1 : 0));
        QScrollBar* across = editor()->horizontalScrollBar();
        across->setValue(across->maximum() / 3);
        settle();
        ASSERT_FALSE(area()->followsEnd());
        ASSERT_FALSE(showsTheCaret());
        // The line on top, the place in it, and how far the view is scrolled sideways.
        const auto shown = [across] {
            const QTextCursor at = editor()->cursorForPosition(QPoint(0, 0));
            return at.block().text().section(u' ', 0, 0).toStdString() + " @" +
                   std::to_string(at.positionInBlock()) + ", sideways " +
                   std::to_string(across->value());
        };
        const std::string before = shown();
        ASSERT_EQ(before.substr(0, 5), "L449 ");
        if (c.windowWidth > 0) {
            ASSERT_GT(across->value(), 0) << "the view does not scroll sideways";
        }

        // Just enough to drop the lines before the top one under the note.
        const qsizetype reportLength = topLineStart - kNoteLength - 5;
        QString report;
        while (report.size() < reportLength)
            report +=
                QString(std::min<qsizetype>(79, reportLength - report.size() - 1), u'r') + u'\n';
        modelView().appendLog(report);
        settle();
        ASSERT_TRUE(area()->logText(kNoteLength, kNoteLength + 5) == "L449 ");
        EXPECT_EQ(shown(), before);
    }
}

// On the last row of a long line's first piece, End, or Down from the end of the row above, takes
// the caret before the blank the row ends in, where a plain editor's End stops on a row wrapped
// there: "Z" typed then goes in there and shows where the caret was drawn, the view staying put.
TEST_F(InfoLogViewTest, TypingAfterEndOnAPiecesLastRowShowsWhereTheCaretWasDrawn) {
    const QString line = lineOfWords(30'000);
    const qsizetype cut = longLineCuts(line).constFirst();
    const struct {
        const char* name;
        std::function<void()> go;
    } roads[] = {
        {"End",
         [cut] {
             area()->setCaret(cut - 3);
             key(Qt::Key_End);
         }},
        {"Down from the end of the row above",
         [] {
             key(Qt::Key_Up);
             key(Qt::Key_End);
             key(Qt::Key_Down);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        area()->clear();
        modelView().appendLog(line);
        clickIntoTheLog();
        area()->setCaret(cut - 3);
        settle();
        road.go();
        ASSERT_EQ(area()->caret(), cut - 1) << "the caret is not before the row's last blank";
        const QRect drawn = editor()->cursorRect();
        ASSERT_TRUE(whole(drawn));
        const int topBefore = top();
        type("Z");
        ASSERT_TRUE(area()->logText() == line.left(cut - 1) + u'Z' + line.mid(cut - 1));
        const QRect typed = area()->cursorRect(cut - 1);
        EXPECT_EQ(typed.topLeft(), drawn.topLeft());
        EXPECT_EQ(top(), topBefore);
    }
}

// Where a click past a piece's last row, End and Home take the caret, as a plain editor's take it.
// Where the log wraps, the row is wrapped there: a click right of it, as End, stops before its
// trailing blank, drawn on the row clicked. Where it does not wrap (a window made small), each
// piece is a row of its own, but a plain editor's row is the whole line: End and Home go to the
// line's ends, from any piece.
TEST_F(InfoLogViewTest, APiecesRowEndsWhereAPlainEditorsRowEnds) {
    const QString first = QStringLiteral("a first line\n");
    const QString text = first + lineOfWords(30'000) + QStringLiteral("\nlast line");
    const qsizetype lineStart = first.size();
    const qsizetype lineEnd = lineStart + 30'000;
    const qsizetype cut = longLineCuts(text).constFirst();
    // A click right of the caret's row; Shift held, it selects from the caret.
    const auto clickPastTheRow = [](Qt::KeyboardModifiers modifiers) {
        return [modifiers] {
            const QPoint point(editor()->viewport()->width() - 2,
                               editor()->cursorRect().center().y());
            QTest::mouseClick(editor()->viewport(), Qt::LeftButton, modifiers, point);
            settle();
        };
    };
    const struct {
        const char* name;
        bool wraps;
        qsizetype from;
        std::function<void()> go;
        qsizetype anchor, caret;
    } cases[] = {
        {"a click right of a piece's last row", true, cut - 3, clickPastTheRow({}), cut - 1,
         cut - 1},
        {"a Shift+click there", true, cut - 3, clickPastTheRow(Qt::ShiftModifier), cut - 3,
         cut - 1},
        {"End in the first piece, unwrapped", false, lineStart + 100, [] { key(Qt::Key_End); },
         lineEnd, lineEnd},
        {"Shift+End in the second piece, unwrapped", false, cut + 50,
         [] { key(Qt::Key_End, Qt::ShiftModifier); }, cut + 50, lineEnd},
        {"Home in the last piece, unwrapped", false, lineEnd - 5, [] { key(Qt::Key_Home); },
         lineStart, lineStart},
        {"Shift+Home in the second piece, unwrapped", false, cut + 50,
         [] { key(Qt::Key_Home, Qt::ShiftModifier); }, cut + 50, lineStart},
    };
    Window1* w = Window1::instance();
    const int wideEnough = w->width();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->resize(c.wraps ? wideEnough : 800, w->height());
        settle();
        ASSERT_EQ(editor()->lineWrapMode(),
                  c.wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        area()->clear();
        modelView().appendLog(text);
        clickIntoTheLog();
        area()->setCaret(c.from);
        settle();
        const int rowTop = editor()->cursorRect().top();
        c.go();
        EXPECT_EQ(area()->anchor(), c.anchor);
        EXPECT_EQ(area()->caret(), c.caret);
        EXPECT_TRUE(showsTheCaret());
        if (c.wraps) {
            EXPECT_EQ(editor()->cursorRect().top(), rowTop) << "the caret left the row clicked";
        }
    }
}

} // namespace

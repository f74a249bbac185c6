#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "infolog/InfoLogCost.h"
#include "infolog/InfoLogPieces.h"
#include "mainwindow/Window1.h"
#include "model/ModelView.h"
#include "model/Module_Globals.h"
#include "platform/text/LongLines.h"
#include "support/DeformationFixture.h"
#include "support/FakeServices.h"
#include "support/InfoLogPieceCheck.h"
#include "support/LineOfWords.h"
#include "support/PeakMemory.h"
#include "support/WindowFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <fstream>
#include <functional>
#include <malloc.h>

using namespace Module_Globals;

// The bytes the GUI thread has asked the heap for, counted by standing in for the C library's
// allocator: a copy of the log's text, such as Qt hands out for the whole document, shows in it
// whoever asks for it. Not under the sanitizers, whose own allocator must see every block.
#if defined(__SANITIZE_ADDRESS__)
#define QUORVALIN_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVALIN_SANITIZED_HEAP 1
#endif
#endif
#ifdef QUORVALIN_SANITIZED_HEAP
constexpr bool kCountsHeap = false;
static qsizetype heapAsked() { return 0; }
#else
constexpr bool kCountsHeap = true;
// In the thread's static data, which the allocator may reach at any time, on any thread.
static thread_local qsizetype heapAskedHere __attribute__((tls_model("initial-exec"))) = 0;
static qsizetype heapAsked() { return heapAskedHere; }
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_calloc(size_t count, size_t size);
void* malloc(size_t size) noexcept {
    heapAskedHere += qsizetype(size);
    return __libc_malloc(size);
}
void* realloc(void* block, size_t size) noexcept {
    heapAskedHere += qsizetype(size);
    return __libc_realloc(block, size);
}
void* calloc(size_t count, size_t size) noexcept {
    heapAskedHere += qsizetype(count * size);
    return __libc_calloc(count, size);
}
}
#endif

namespace {

const QString kNote = QStringLiteral("Earlier entries of this log were removed.");

// count numbered lines of 64 characters each, the newline included, numbered from first.
QString numberedLines(int first, int count) {
    QString text;
    text.reserve(qsizetype{count} * 64);
    for (int i = first; i < first + count; ++i) {
        const QString number = QStringLiteral("entry %1 ").arg(i, 8, 10, QLatin1Char('0'));
        text += number + QString(63 - number.size(), u'.') + u'\n';
    }
    return text;
}

class InfoLogTest : public WindowTest {
protected:
    ScopedFakeServices fake;
    QTemporaryDir dir;

    static InfoLogArea* area() { return Window1::instance()->TextArea1(); }
    // The editor that shows the log, for what only the screen has: its keys, rows and scrolling.
    static QPlainTextEdit* editor() { return area()->findChild<QPlainTextEdit*>(); }
    static QString log() { return area()->logText(); }
    static std::string logText() { return log().toStdString(); }
    // The main window on its Info tab, made active so that keys sent to it reach the log as typed
    // keys do; the caller checks that it became active.
    static Window1* activeOnTheLog() {
        Window1* w = Window1::instance();
        w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        return w;
    }
};

// Read-back logs appended one after another: the log grows to its capacity, then loses its
// oldest whole lines, never more than it must, under one note that says so.
TEST_F(InfoLogTest, AppendingPastTheCapacityDropsTheOldestLinesUnderOneNote) {
    constexpr int kLines = 16;
    constexpr qsizetype kCapacity = 4 * kLines * 64;
    area()->setCapacity(kCapacity);
    int next = 0;
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        modelView().appendLog(numberedLines(next, kLines));
        next += kLines;
        const QString text = log();
        EXPECT_TRUE(text.endsWith(numberedLines(next - 1, 1)));
        if (round <= 4) { // exactly the capacity after the fourth
            EXPECT_EQ(text.size(), qsizetype{round} * kLines * 64);
            continue;
        }
        EXPECT_LE(text.size(), kCapacity);
        EXPECT_GT(text.size() + 64, kCapacity) << "one line more would not have fitted";
        const qsizetype firstEntry = kNote.size() + 1;
        EXPECT_TRUE(text.startsWith(kNote + u'\n'));
        EXPECT_EQ(text.count(kNote), 1);
        const int kept = static_cast<int>((text.size() - firstEntry) / 64);
        EXPECT_TRUE(text.mid(firstEntry) == numberedLines(next - kept, kept));
    }
}

// A single line longer than the whole log loses its start as well, and a character written as a
// surrogate pair where the cut falls goes whole: the log holds no half of a character, and the
// saved model reads back the very text the log shows.
TEST_F(InfoLogTest, ACutThroughALongLineNeverSplitsACharacter) {
    constexpr qsizetype kCapacity = 1000;
    area()->setCapacity(kCapacity);
    const QString clef = QStringLiteral("\U0001D11E"); // one character, two UTF-16 units
    // The log keeps the line's last capacity - note - 1 units: the cut falls between the two.
    const qsizetype kept = kCapacity - (kNote.size() + 1) - 1;
    modelView().appendLog(QString(600, u'a') + clef + QString(kept, u'b'));
    const QString text = log();
    EXPECT_LE(text.size(), kCapacity);
    EXPECT_TRUE(text.startsWith(kNote + u'\n'));
    EXPECT_TRUE(text.endsWith(QString(kept, u'b')));
    for (qsizetype i = 0; i < text.size(); ++i)
        ASSERT_EQ(text[i].isLowSurrogate(), i > 0 && text[i - 1].isHighSurrogate()) << i;

    const QString file = dir.filePath(QStringLiteral("cut.qvln"));
    ASSERT_TRUE(WriteBinaryStream(file));
    area()->clear();
    ASSERT_TRUE(OpenBinaryStream(file));
    EXPECT_EQ(log(), text);
}

// What the user pastes into a full log is held to the capacity as well.
TEST_F(InfoLogTest, APasteIsHeldToTheCapacityToo) {
    area()->setCapacity(64 * 64);
    modelView().appendLog(numberedLines(0, 64));
    const int pasted = 1 << 20;
    QApplication::clipboard()->setText(numberedLines(pasted, 10));
    editor()->moveCursor(QTextCursor::End);
    editor()->paste();
    QApplication::processEvents();
    const QString text = log();
    EXPECT_LE(text.size(), 64 * 64);
    EXPECT_TRUE(text.startsWith(kNote + u'\n'));
    EXPECT_TRUE(text.endsWith(numberedLines(pasted, 10)));
}

// Ctrl+Z as the user presses it, through the window: only what the user typed is taken back,
// never a report the program added.
TEST_F(InfoLogTest, UndoTakesBackTheUsersTypingButNoReport) {
    Window1* w = activeOnTheLog();
    ASSERT_TRUE(w->isActiveWindow());
    InfoLogArea* area = w->TextArea1();
    area->setFocus();
    QWindow* window = w->windowHandle();
    const auto type = [window](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window, *c);
    };
    const auto undo = [window] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); };

    circRad = 100;
    w->RecordStep(Window1::StepLog::StartOfRun);
    const std::string report = logText();
    undo();
    EXPECT_EQ(logText(), report);

    area->setCaret(area->logLength());
    type("my note");
    ASSERT_EQ(logText(), report + "my note");
    undo();
    EXPECT_EQ(logText(), report);
    undo();
    EXPECT_EQ(logText(), report);

    // Typing, then a report read back with a model: Undo leaves the report.
    type("more");
    modelView().appendLog(QStringLiteral("\nread back\n"));
    undo();
    EXPECT_TRUE(log().endsWith("\nread back\n")) << log().toStdString();
}

// A log saved and opened again doubles each time, and stays within the capacity under its note.
TEST_F(InfoLogTest, SavingAndOpeningOneFileAgainAndAgainStaysBounded) {
    constexpr qsizetype kCapacity = 256 * 64;
    area()->setCapacity(kCapacity);
    const QString file = dir.filePath(QStringLiteral("again.qvln"));
    modelView().appendLog(numberedLines(0, 64));
    for (int cycle = 1; cycle <= 4; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(WriteBinaryStream(file));
        ASSERT_TRUE(OpenBinaryStream(file));
        QApplication::processEvents();
        const QString text = log();
        ASSERT_LE(text.size(), kCapacity);
        EXPECT_TRUE(text.endsWith(numberedLines(63, 1)));
        EXPECT_EQ(text.startsWith(kNote), cycle >= 3);
    }
}

// A full stored log opened twice into the shown Info tab, the second time dropping the oldest
// lines, its memory measured in a child process of its own: a few times the log's own size, not
// the many times that laying the whole text out took. The log is either many
// short lines or one line as long as the whole log.
TEST_F(InfoLogTest, OpeningAFullStoredLogTwiceTakesMemoryInProportion) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    const QString lines = numberedLines(0, kLogCapacity / 64);
    QString oneLine(kLogCapacity, u'w');
    for (qsizetype i = 0; i < oneLine.size(); i += 61)
        oneLine[i] = u' ';
    const struct {
        const char* name;
        const QString& stored;
    } logs[] = {{"lines", lines}, {"oneLine", oneLine}};
    for (const auto& stored : logs) {
        SCOPED_TRACE(stored.name);
        const QString file = dir.filePath(QStringLiteral("full.qvln"));
        modelView().appendLog(stored.stored);
        ASSERT_TRUE(WriteBinaryStream(file));
        area()->clear();
        QApplication::processEvents();

        // The child lays out what the view shows but paints nothing: painting waits on threads
        // of the parent that a child does not have.
        const PeakRise rise = peakRiseInChild([&] {
            bool read = true;
            for (int open = 1; open <= 2; ++open) {
                read = read && OpenBinaryStream(file);
                QTextDocument* log = editor()->document();
                read = read && log->documentLayout()->blockBoundingRect(log->lastBlock()).isValid();
            }
            const QString text = log();
            return read && text.size() <= kLogCapacity && text.startsWith(kNote) &&
                   text.endsWith(stored.stored.right(1000));
        });
        ASSERT_TRUE(rise.ran);
        EXPECT_TRUE(rise.reported);
        const qint64 logBytes = kLogCapacity * 2;
        RecordProperty(std::string("peakRiseMiB_") + stored.name,
                       static_cast<int>(rise.bytes >> 20));
        // The file's bytes, the text read from them, the document's text (two bytes a character)
        // and its blocks, with the sanitizers' bookkeeping, which keeps freed memory a while:
        // about ten times the log's UTF-16 size here. Laying the whole log out took several times
        // more.
        EXPECT_LT(rise.bytes, 12 * logBytes) << "peak rise of " << (rise.bytes >> 20) << " MiB";
        area()->clear();
    }
}

// What the process holds from its allocator, in bytes: the document's text buffer among it at its
// full size, however much of it the machine has touched.
qint64 heapInUse() {
    const struct mallinfo2 held = mallinfo2();
    return static_cast<qint64>(held.uordblks + held.hblkhd);
}

// A full stored log opened again and again, each time into the log the open before left, holds
// what one open holds, not one more log for each; and the log, emptied, gives back all it held.
TEST_F(InfoLogTest, AFullLogOpenedAgainHoldsOneLogAndEmptiedGivesItBack) {
    constexpr qsizetype kCapacity = 1 << 20;
    constexpr qint64 kLogBytes = kCapacity * 2;
    area()->setCapacity(kCapacity);
    QApplication::processEvents(); // the window's first paint
    const qint64 empty = heapInUse();
    const QString file = dir.filePath(QStringLiteral("full.qvln"));
    modelView().appendLog(numberedLines(0, kCapacity / 64));
    ASSERT_TRUE(WriteBinaryStream(file));
    area()->clear();
    QApplication::processEvents();

    ASSERT_TRUE(OpenBinaryStream(file));
    QApplication::processEvents();
    const qint64 one = heapInUse() - empty;
    if (one < kLogBytes)
        GTEST_SKIP() << "the allocator here (a sanitizer's) reports nothing to the count";
    for (int open = 2; open <= 8; ++open) {
        ASSERT_TRUE(OpenBinaryStream(file));
        QApplication::processEvents();
        EXPECT_LT(heapInUse() - empty, one + kLogBytes / 2)
            << "open " << open << " holds " << (heapInUse() - empty) / kLogBytes << " logs";
    }
    area()->clear();
    QApplication::processEvents();
    EXPECT_LT(heapInUse() - empty, kLogBytes / 4);
}

// The program fills its log with its own reports, lines of 58 characters, until its oldest lines
// go; the model is saved, then opened again and again through File > Open, each time into the log
// the open before left. Such a log stands a little under its capacity, so each open keeps the last
// line of the log before and drops the rest under the note. The process holds after the eighth
// open, and held at its peak, about what it held after the first, not one more log for each.
TEST_F(InfoLogTest, FileOpenOfALogTheProgramFilledHoldsOneLogOpenAfterOpen) {
    constexpr qsizetype kCapacity = 1 << 22;
    area()->setCapacity(kCapacity);
    FileTypes1::_Initialize(); // Save Model offers the model file's type, as the program starts
    QApplication::processEvents();
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts at the memory held now
    const char* const figures[] = {"VmRSS", "VmHWM"};
    long long empty[2], one[2];
    for (int i = 0; i < 2; ++i)
        empty[i] = statusKb(figures[i]);

    QString report;
    for (int line = 0; line < 1000; ++line)
        report += QStringLiteral("step %1: shear 0.0100, ellipse ratio 1.0100 at 12.5 deg\n")
                      .arg(line, 4, 10, QLatin1Char('0'));
    while (!log().startsWith(kNote))
        modelView().appendLog(report);
    ASSERT_GT(kCapacity - area()->logLength(), kNote.size() + 1) << "the open would keep no line";
    const QString file = dir.filePath(QStringLiteral("filled.qvln"));
    fake->answerSaveFile(file);
    ASSERT_TRUE(App::instance()._FileSaveModel_Action());

    for (int open = 1; open <= 8; ++open) {
        fake->answerOpenFile(file);
        ASSERT_TRUE(App::instance()._FileOpen_Action());
        QApplication::processEvents();
        if (open == 1)
            for (int i = 0; i < 2; ++i)
                one[i] = statusKb(figures[i]) - empty[i];
    }
    for (int i = 0; i < 2; ++i) {
        const long long eight = statusKb(figures[i]) - empty[i];
        RecordProperty(std::string(figures[i]) + "_1_open_kB", static_cast<int>(one[i]));
        RecordProperty(std::string(figures[i]) + "_8_opens_kB", static_cast<int>(eight));
        EXPECT_LT(eight, one[i] * 3 / 2) << figures[i] << " after one open " << (one[i] >> 10)
                                         << " MiB, after eight " << (eight >> 10) << " MiB";
    }
}

// A line of millions of characters without a blank: characters of two UTF-16 units, no-break
// spaces and a line separator, which a plain-text copy of the document turns into spaces and a
// newline.
QString longLine() {
    QString line =
        (QStringLiteral("w\U0001D11E").repeated(333) + QChar::Nbsp + u'x').repeated(2000);
    line.insert(1001 * 1000, QChar::LineSeparator);
    return line;
}

// Such a line, pasted or read back with a model, shows at once on the Info tab and stays in the
// log, and in what is copied from it. No part of it shows half a character.
TEST_F(InfoLogTest, ALineOfMillionsOfCharactersShowsAndIsKeptWhole) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString line = longLine();
    const QString file = dir.filePath(QStringLiteral("long.qvln"));
    const struct {
        const char* road;
        std::function<void()> give;
    } roads[] = {
        {"pasted",
         [&] {
             QApplication::clipboard()->setText(line);
             editor()->paste();
         }},
        {"read back", [&] { ASSERT_TRUE(OpenBinaryStream(file)); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        area()->clear();
        road.give();
        editor()->viewport()->repaint();
        QApplication::processEvents();
        EXPECT_TRUE(log() == line);
        for (QTextBlock block = editor()->document()->firstBlock(); block.isValid();
             block = block.next())
            ASSERT_FALSE(block.text().size() > 0 && block.text().front().isLowSurrogate())
                << block.blockNumber();
        // A copy hands over what a plain editor's copy does: the line separator as a line break
        // and the no-break spaces as blanks, nothing else changed.
        editor()->selectAll();
        editor()->copy();
        QString copied = line;
        copied.replace(QChar::Nbsp, u' ').replace(QChar::LineSeparator, u'\n');
        EXPECT_TRUE(QApplication::clipboard()->text() == copied);
        ASSERT_TRUE(WriteBinaryStream(file));
    }
}

// Typing beside a line held in pieces, the log a few characters below its capacity: Ctrl+Z takes
// the typing back, as no line had to go. At a small capacity and at the real one.
TEST_F(InfoLogTest, UndoTakesBackTypingBesideALongLineBelowTheCapacity) {
    Window1* w = activeOnTheLog();
    ASSERT_TRUE(w->isActiveWindow());
    QWindow* window = w->windowHandle();
    const struct {
        qsizetype capacity, line;
    } logs[] = {{25'000, 24'996}, {kLogCapacity, kLogCapacity - 1000}};
    for (const auto& c : logs) {
        SCOPED_TRACE(c.capacity);
        area()->setCapacity(c.capacity);
        area()->clear();
        const QString line = lineOfWords(c.line);
        modelView().appendLog(line);
        area()->setFocus();
        QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
        for (const char key : {'x', 'y', 'z'})
            QTest::keyClick(window, key);
        QApplication::processEvents();
        ASSERT_TRUE(log() == line + "xyz");
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(log() == line) << log().right(10).toStdString();
    }
}

// Every caret and delete key acts where a long line is broken into pieces as it does on the line
// whole: at each position around the break, and on either side of it where the caret can stand.
// A plain editor holding the whole line tells what each key does.
TEST_F(InfoLogTest, KeysWhereALongLineIsBrokenActAsOnTheWholeLine) {
    const QString line = lineOfWords(2 * kLongestPiece + 5000);
    QPlainTextEdit whole;
    whole.setLineWrapMode(QPlainTextEdit::NoWrap);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Right", Qt::Key_Right, {}},
        {"Left", Qt::Key_Left, {}},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier},
        {"Delete", Qt::Key_Delete, {}},
        {"Backspace", Qt::Key_Backspace, {}},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier},
    };
    area()->clear();
    modelView().appendLog(line);
    const QTextBlock second = editor()->document()->firstBlock().next();
    ASSERT_TRUE(second.isValid()) << "the line shows in one piece";
    const int breakAt = second.position() - 1; // the first piece's end, in the log's text too
    // The log's own positions and length know no break.
    EXPECT_EQ(area()->logLength(), line.size());
    EXPECT_TRUE(area()->logText(breakAt - 5, breakAt + 5) == line.mid(breakAt - 5, 10));
    EXPECT_TRUE(area()->logText(breakAt, line.size()) == line.mid(breakAt));
    // Where the caret stands in the document: before the break, after it, or d characters on.
    const int places[] = {breakAt - 2, breakAt - 1, breakAt, breakAt + 1, breakAt + 2, breakAt + 3};
    for (const auto& key : keys) {
        for (const int place : places) {
            const qsizetype at = place <= breakAt ? place : place - 1; // in the log
            SCOPED_TRACE(std::string(key.name) + " at " + std::to_string(place - breakAt));
            area()->clear();
            modelView().appendLog(line);
            QTextCursor caret = editor()->textCursor();
            caret.setPosition(place);
            editor()->setTextCursor(caret);
            QTest::keyClick(editor(), key.key, key.modifiers);

            whole.setPlainText(line);
            QTextCursor wholeCaret = whole.textCursor();
            wholeCaret.setPosition(static_cast<int>(at));
            whole.setTextCursor(wholeCaret);
            QTest::keyClick(&whole, key.key, key.modifiers);
            EXPECT_EQ(area()->caret(), whole.textCursor().position());
            EXPECT_TRUE(log() == whole.toPlainText())
                << log().mid(at - 20, 40).toStdString() << " | "
                << whole.toPlainText().mid(at - 20, 40).toStdString();
        }
    }
}

// A long line of words wraps at its blanks as if it were whole: every row on the screen, the first
// of each piece too, starts after a blank.
TEST_F(InfoLogTest, ALongLineOfWordsWrapsAtItsBlanks) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    modelView().appendLog(lineOfWords(50'000));
    QTextDocument* log = editor()->document();
    ASSERT_GT(log->blockCount(), 1) << "the line shows in one piece";
    ASSERT_EQ(editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    for (QTextBlock block = log->firstBlock(); block.isValid(); block = block.next()) {
        log->documentLayout()->blockBoundingRect(block); // laid out as the view would
        const QTextLayout* rows = block.layout();
        if (block.previous().isValid()) {
            EXPECT_TRUE(block.previous().text().endsWith(u' '))
                << "piece " << block.blockNumber() << " starts inside a word";
        }
        for (int row = 1; row < rows->lineCount(); ++row)
            EXPECT_EQ(block.text()[rows->lineAt(row).textStart() - 1], u' ')
                << "block " << block.blockNumber() << ", row " << row;
    }
}

// Keys pressed where the view breaks a long line act on the line's characters: the break is none
// of them. Undo and Redo bring back the line the user had.
TEST_F(InfoLogTest, EditingWhereALongLineIsBrokenActsOnItsCharacters) {
    QString line;
    for (int i = 0; line.size() < 50'000; ++i)
        line += QString::number(i) + u',';
    const auto keys = [](std::initializer_list<Qt::Key> pressed) {
        for (const Qt::Key key : pressed)
            QTest::keyClick(editor(), key);
    };
    const auto caretAt = [](int position) {
        QTextCursor caret = editor()->textCursor();
        caret.setPosition(position);
        editor()->setTextCursor(caret);
    };
    QApplication::clipboard()->setText(line);
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(log() == line);
    // Where the first piece ends, in the log's text too, and where the second begins (a block of
    // the document, whose pieces an edit may join again).
    const auto second = [] { return editor()->document()->firstBlock().next(); };
    ASSERT_TRUE(second().isValid()) << "the line shows in one piece";
    const int end = second().position() - 1;
    const auto start = [&] { return second().position(); };

    const struct {
        const char* keys;
        std::function<void()> press;
        QString expected;
    } edits[] = {
        {"Enter at the first piece's end",
         [&] {
             caretAt(end);
             keys({Qt::Key_Return});
         },
         line.left(end) + u'\n' + line.mid(end)},
        {"Enter at the second's start",
         [&] {
             caretAt(start());
             keys({Qt::Key_Return});
         },
         line.left(end) + u'\n' + line.mid(end)},
        {"the second piece emptied, then Enter and a letter",
         [&] {
             QTextCursor piece = editor()->textCursor();
             piece.setPosition(start());
             piece.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
             editor()->setTextCursor(piece);
             keys({Qt::Key_Delete, Qt::Key_Return, Qt::Key_A});
         },
         line.left(end) + u'\n' + u'a' + line.mid(end + second().length() - 1)},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.keys);
        edit.press();
        EXPECT_TRUE(log() == edit.expected) << log().mid(end - 20, 60).toStdString();
        for (int undone = 0; undone < 4 && log() != line; ++undone)
            QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(log() == line);
    }
    // The paste itself taken back and done again.
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(log().isEmpty());
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(log() == line);
}

// Edits that lengthen or shorten a long line's pieces, and pastes of lines ended in every way a
// text document ends a block: the pieces keep their rules (no piece but a line's last shorter than
// half the longest, no short line broken), and Undo and Redo give back the rows with the text.
TEST_F(InfoLogTest, EditsKeepTheLinesPiecesAndUndoGivesBackTheirRows) {
    const auto pieces = [] {
        QStringList texts;
        for (QTextBlock block = editor()->document()->firstBlock(); block.isValid();
             block = block.next())
            texts.append(block.text());
        return texts;
    };
    const auto select = [](int anchor, int position) {
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor()->setTextCursor(cursor);
    };
    const auto paste = [](const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    };
    const QString words = QStringLiteral("ellipse rotation simple ").repeated(200);
    const QString lines[] = {QStringLiteral("%1 a short line of forty characters\r"),
                             QStringLiteral("%1 a short line of forty characters\r\n"),
                             QStringLiteral("%1 a short line of forty characters\u2029")};
    const struct {
        const char* name;
        std::function<void(int)> edit; // given where the first piece ends
    } edits[] = {
        {"a paste that makes a piece too long",
         [&](int) {
             select(8'000, 8'000);
             paste(words);
         }},
        {"a paste at a break",
         [&](int end) {
             select(end + 1, end + 1);
             paste(words);
         }},
        {"a blank typed at a break",
         [&](int end) {
             select(end + 1, end + 1);
             QTest::keyClick(editor(), Qt::Key_Space);
         }},
        {"a blank typed just after a break, within the piece before's reach",
         [&](int end) {
             select(end + 2, end + 2);
             QTest::keyClick(editor(), Qt::Key_Space);
         }},
        {"a long word pasted early in a piece",
         [&](int) {
             select(3'000, 3'000);
             paste(QString(7'000, u'w'));
         }},
        {"a removal across a break",
         [&](int end) {
             select(end - 4'000, end + 3'000);
             QTest::keyClick(editor(), Qt::Key_Delete);
         }},
        {"a removal that leaves a short piece",
         [&](int end) {
             select(end - 6'000, end - 1);
             QTest::keyClick(editor(), Qt::Key_Delete);
         }},
        {"lines ended in CR", [&](int) { paste(lines[0].repeated(400)); }},
        {"lines ended in CR LF", [&](int) { paste(lines[1].repeated(400)); }},
        {"lines ended in U+2029", [&](int) { paste(lines[2].repeated(400)); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        area()->clear();
        modelView().appendLog(lineOfWords(30'000));
        const QStringList before = pieces();
        ASSERT_EQ(log_pieces::pieceFault(*area()), "");
        edit.edit(int(before.front().size()));
        EXPECT_EQ(log_pieces::pieceFault(*area()), "");
        const QStringList after = pieces();
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(pieces() == before);
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(pieces() == after);
    }
}

// What an action costs, the view painted after it: the characters it reads back out of the log's
// document and those Qt lays out for it, and the bytes the GUI thread asks the heap for meanwhile.
struct Cost {
    qsizetype readBack, laidOut, heap;
};
template <typename Action> Cost costOf(Action action) {
    const infolog_cost::Counts before = infolog_cost::counts;
    const qsizetype heapBefore = heapAsked();
    action();
    QApplication::processEvents(); // the view painted, laying out what it shows
    return {infolog_cost::counts.readBack - before.readBack,
            infolog_cost::counts.laidOut - before.laidOut, heapAsked() - heapBefore};
}

// Keys typed into a line of millions of characters, their Undo and their Redo, cost a few pieces'
// work wherever they stand: each, with the view it leaves painted, reads back and has Qt lay out a
// few pieces' characters, and copies nothing like the line (the heap is asked for less than the
// line's own 8 MB); the pieces keep their rules, and Undo and Redo give back the rows with the
// text. Inside a run without blanks each piece is as long as it may be, so that an inserted
// character could move every later cut.
TEST_F(InfoLogTest, KeysAndTheirUndoInALongLineReadBackAFewPieces) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto pieces = [] {
        std::vector<int> lengths;
        for (QTextBlock block = editor()->document()->firstBlock(); block.isValid();
             block = block.next())
            lengths.push_back(block.length());
        return lengths;
    };
    constexpr qsizetype kLength = 4'000'000;
    constexpr qsizetype kFewPieces = 4 * kLongestPiece;
    const QString run(kLength, u'w');
    const QString words = lineOfWords(kLength);
    const struct {
        const char* name;
        const QString& line;
        qsizetype at;
    } cases[] = {
        {"the start of a run", run, 0},
        {"the middle of a run", run, kLength / 2 + 17},
        {"the start of a line of words", words, 0},
        {"the middle of a line of words", words, kLength / 2 + 17},
    };
    const QString typed = QStringLiteral("abcdefghij");
    const auto expectAFewPieces = [&](const char* action, const Cost& cost) {
        SCOPED_TRACE(action);
        EXPECT_LE(cost.readBack, kFewPieces);
        EXPECT_GT(cost.laidOut, 0) << "the piece changed is laid out again";
        EXPECT_LE(cost.laidOut, kFewPieces);
        // Qt's layout of a piece alone asks for about 250 bytes a character.
        if (kCountsHeap) {
            EXPECT_LT(cost.heap, kLength * qsizetype(sizeof(QChar))) << "a copy of the line";
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        area()->clear();
        modelView().appendLog(c.line);
        area()->setCaret(c.at);
        QApplication::processEvents();
        const std::vector<int> before = pieces();
        for (const QChar key : typed)
            expectAFewPieces("a key", costOf([&] { QTest::keyClicks(editor(), QString(key)); }));
        ASSERT_EQ(log_pieces::pieceFault(*area()), "");
        ASSERT_TRUE(log() == QString(c.line).insert(c.at, typed));
        const std::vector<int> typedIn = pieces();
        expectAFewPieces("Undo",
                         costOf([] { QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier); }));
        EXPECT_TRUE(log() == c.line);
        EXPECT_TRUE(pieces() == before);
        expectAFewPieces("Redo", costOf([] {
                             QTest::keyClick(editor(), Qt::Key_Z,
                                             Qt::ControlModifier | Qt::ShiftModifier);
                         }));
        EXPECT_TRUE(pieces() == typedIn);
    }
}

// Text of many lines, pasted into a long line or appended as File > Open appends a stored log,
// reads back about the first and the last line it touches, and has Qt lay out no more: the lines
// it brings whole, long ones among them, are cut as they go in.
TEST_F(InfoLogTest, AnInsertionOfManyLinesReadsBackItsFirstAndLastLineOnly) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString line = lineOfWords(30'000);
    const QString inside = (numberedLines(0, 5'000) + lineOfWords(25'000, 3) + u'\n').repeated(4);
    const QString text = lineOfWords(12'000, 5) + u'\n' + inside + lineOfWords(12'000, 7);
    // The first and last lines touched, 27,000 characters each, and a piece before either.
    constexpr qsizetype kBound = 2 * (27'000 + kLongestPiece);
    const struct {
        const char* name;
        std::function<void()> insert;
        QString expected;
    } cases[] = {
        {"a paste into a long line",
         [&] {
             area()->setCaret(15'000);
             QApplication::clipboard()->setText(text);
             QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
         },
         QString(line).insert(15'000, text)},
        {"a stored log appended", [&] { modelView().appendLog(text); }, line + text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        area()->clear();
        modelView().appendLog(line);
        const Cost cost = costOf(c.insert);
        EXPECT_LE(cost.readBack, kBound + cost.laidOut); // the layout reads what it lays out
        EXPECT_LE(cost.laidOut, kBound);
        EXPECT_TRUE(log() == c.expected);
        EXPECT_EQ(log_pieces::pieceFault(*area()), "");
    }
}

// Clicked into, the log follows what is appended while its view stands at the end, as a terminal
// does; scrolled back, the view stays on the lines it shows, even as the oldest lines go.
TEST_F(InfoLogTest, TheViewFollowsTheEndOnlyWhileItStandsThere) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    area()->setCapacity(420 * 64);
    modelView().appendLog(numberedLines(0, 200));
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    QScrollBar* bar = editor()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // The lines at the view's top and at its foot.
    const auto lineAt = [](int y) { return editor()->cursorForPosition(QPoint(20, y)).block(); };
    const auto foot = [&] { return lineAt(editor()->viewport()->height() - 1); };

    modelView().appendLog(numberedLines(200, 50));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(foot().previous().text() + u'\n', numberedLines(249, 1));

    bar->setValue(bar->maximum() - 5); // a little way back, beyond the lines that will go
    QApplication::processEvents();
    EXPECT_FALSE(area()->followsEnd());
    const QString top = lineAt(6).text();
    for (int next : {250, 400}) { // the second drops the oldest lines
        SCOPED_TRACE(next);
        modelView().appendLog(numberedLines(next, 150));
        QApplication::processEvents();
        EXPECT_LT(bar->value(), bar->maximum());
        EXPECT_EQ(lineAt(6).text(), top);
    }
    EXPECT_TRUE(log().startsWith(kNote));
}

// A report that drops most of the log leaves the user where they were in what stays: the same text
// selected, the view scrolled back to the same row of the same line, among lines that wrap onto
// rows of their own, which the view had shown.
TEST_F(InfoLogTest, AReportThatDropsMostOfTheLogLeavesTheUserWhereTheyWere) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString going = numberedLines(0, 300);
    QString staying;
    for (int line = 0; line < 60; ++line)
        staying += lineOfWords(300, line) + u'\n';
    area()->setCapacity(going.size() + staying.size());
    modelView().appendLog(going + staying);
    QTextDocument* document = editor()->document();
    for (QTextBlock block = document->findBlockByNumber(300); block.isValid(); block = block.next())
        document->documentLayout()->blockBoundingRect(block); // each line of words seen
    QScrollBar* bar = editor()->verticalScrollBar();
    bar->setValue(document->findBlockByNumber(330).firstLineNumber() + 1);
    QTextCursor selection(document);
    selection.setPosition(document->findBlockByNumber(331).position() + 5);
    selection.setPosition(document->findBlockByNumber(332).position() + 10,
                          QTextCursor::KeepAnchor);
    editor()->setTextCursor(selection);
    bar->setValue(document->findBlockByNumber(330).firstLineNumber() + 1);
    QApplication::processEvents();
    ASSERT_FALSE(area()->followsEnd());
    // What the view shows at its top: the line's start and the place in it.
    const auto top = [] {
        const QTextCursor at = editor()->cursorForPosition(QPoint(20, 6));
        return at.block().text().left(20).toStdString() + " @" +
               std::to_string(at.positionInBlock());
    };
    const auto shownTop = top();
    const QString selected = editor()->textCursor().selectedText();

    modelView().appendLog(numberedLines(1000, 299)); // the oldest lines go up to the first word
    QApplication::processEvents();
    ASSERT_TRUE(log().startsWith(kNote + u'\n' + staying.left(300)));
    EXPECT_EQ(top(), shownTop);
    EXPECT_EQ(editor()->textCursor().selectedText().toStdString(), selected.toStdString());
    EXPECT_EQ(area()->anchor(), kNote.size() + 1 + 31 * 301 + 5);
    EXPECT_FALSE(area()->followsEnd());
}

// Clicked into and sent to its end with Ctrl+End, the log shows the report of a step taken through
// the Pure Shear dialog, its last line in view: in the window at its own width, where the log
// wraps, and in a window 800 pixels wide, where it scrolls sideways; with room to spare and at its
// capacity. The window's height leaves the log a view a few pixels taller than a whole number of
// lines, less than the document's margin: there the caret sent to the end brings the view one line
// short of the scroll bar's end, where the end still shows, and a view that took only the scroll
// bar's end for the log's end stopped following. On X the view learns of its new lines later than
// offscreen.
TEST_F(InfoLogTest, AStepTakenWithTheViewAtTheEndComesIntoView) {
    App::instance().bindMenuHandlers();
    Window1* w = Window1::instance();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QSize ownSize = w->size();
    const struct {
        const char* name;
        int width;
        qsizetype capacity;
    } cases[] = {
        {"own width", ownSize.width(), kLogCapacity},
        {"800 wide", 800, kLogCapacity},
        {"own width, full", ownSize.width(), 300 * 64},
        {"800 wide, full", 800, 300 * 64},
    };
    // Waits for the window manager's answer to a resize and returns the log's view height.
    const auto resizeTo = [w](int width, int height) {
        w->resize(width, height);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(width, height); }, 10'000));
        QApplication::processEvents(); // the scroll bars shown or hidden for the new size
        return editor()->viewport()->height();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->activateWindow(); // again, once the dialog has gone
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
        area()->clear();
        area()->setCapacity(c.capacity);
        placeModel(600, 300, 100, {30, -45});
        w->refillLineSelector();
        w->RecordStep(Window1::StepLog::StartOfRun);
        modelView().appendLog(numberedLines(0, 300));
        // The view's height brought to a whole number of lines and 2 pixels (the scroll bar
        // sideways, if any, shows once the log's wide lines are laid out).
        const int lineHeight = editor()->fontMetrics().lineSpacing();
        const int viewHeight = resizeTo(c.width, ownSize.height());
        const int wanted = viewHeight - viewHeight % lineHeight - lineHeight + 2;
        resizeTo(c.width, ownSize.height() + wanted - viewHeight);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->viewport()->height() == wanted; }))
            << editor()->viewport()->height() << " high, not " << wanted;

        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::keyClick(w->windowHandle(), Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(area()->followsEnd());

        menuItem("ModelPureShear")->trigger();
        DefinePureShear* dialog = DefinePureShear::existing();
        ASSERT_NE(dialog, nullptr);
        dialog->RadioButton3()->click();
        DeformationTest::retype(dialog->TextField3(), QStringLiteral("1.5"));
        QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
        ASSERT_TRUE(log().endsWith(QStringLiteral("\n"))) << "a step was logged";
        QTest::qWait(500);

        QTextCursor end(editor()->document());
        end.movePosition(QTextCursor::End);
        end.movePosition(QTextCursor::PreviousBlock);
        const QRect lastLine = editor()->cursorRect(end);
        EXPECT_GE(lastLine.top(), 0);
        EXPECT_LE(lastLine.bottom(), editor()->viewport()->height())
            << "scrolled to " << editor()->verticalScrollBar()->value() << " of "
            << editor()->verticalScrollBar()->maximum();
    }
}

// Text pasted into the log, saved with the model and opened again into an empty log, comes back as
// it went in; only a break of a line that is no newline (a carriage return alone or before a
// newline, a paragraph separator) comes back as a newline.
TEST_F(InfoLogTest, PastedTextComesBackFromTheModelFile) {
    const QString longest = lineOfWords(20'001);
    const struct {
        const char* name;
        QString pasted, back;
    } texts[] = {
        {"carriage return", "one\rtwo", "one\ntwo"},
        {"CR LF", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"paragraph separator", QStringLiteral("one\u2029two"), "one\ntwo"},
        {"line separator", QStringLiteral("one\u2028two"), QStringLiteral("one\u2028two")},
        {"no-break space", QStringLiteral("one\u00A0two"), QStringLiteral("one\u00A0two")},
        {"leading byte-order mark", QStringLiteral("\uFEFFone"), QStringLiteral("\uFEFFone")},
        {"surrogate pairs", QStringLiteral("\U0001D11E a \U0001F600"),
         QStringLiteral("\U0001D11E a \U0001F600")},
        {"9,999 characters", longest.left(9'999), longest.left(9'999)},
        {"10,000 characters", longest.left(10'000), longest.left(10'000)},
        {"10,001 characters", longest.left(10'001), longest.left(10'001)},
        {"20,001 characters", longest, longest},
        {"20,001 without a blank", QString(20'001, u'q'), QString(20'001, u'q')},
    };
    const QString file = dir.filePath(QStringLiteral("pasted.qvln"));
    FileTypes1::_Initialize(); // Save Model offers the model file's type, as the program starts
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        area()->clear();
        QApplication::clipboard()->setText(t.pasted);
        editor()->paste();
        fake->answerSaveFile(file);
        ASSERT_TRUE(App::instance()._FileSaveModel_Action());
        area()->clear();
        fake->answerOpenFile(file);
        ASSERT_TRUE(App::instance()._FileOpen_Action());
        EXPECT_TRUE(log() == t.back) << log().left(40).toStdString();
    }
}

// The program drops the start of a long line: what stays keeps the pieces' rules on its own, before
// anything else comes in, its first piece no shorter than half the longest.
TEST(InfoLogPieces, DroppingALinesStartLeavesPiecesThatKeepTheRules) {
    const QString run(50'000, u'w');
    const QString words = lineOfWords(50'000);
    const QString twoLines = QString(run).replace(45'000, 1, u'\n');
    const struct {
        const char* name;
        const QString& line;
        qsizetype to;
    } cases[] = {
        {"a run, a short piece left at its start", run, 28'042},
        {"a run, a piece left whole", run, 30'000},
        {"words, a short piece left at its start", words, 29'000},
        {"two lines, the first cut short", twoLines, 28'042},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        InfoLogPieces pieces(document);
        pieces.replace(0, 0, {{c.line, {}}});
        pieces.removeStart(c.to);
        EXPECT_TRUE(pieces.text(0, pieces.logLength()) == c.line.mid(c.to));
        QStringList line;
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
            line.append(block.text());
            if (!block.next().isValid() ||
                !pieces.breaksAt(pieces.logPosition(block.next().position()))) {
                EXPECT_EQ(log_pieces::lineFault(line), "");
                line.clear();
            }
        }
    }
}

} // namespace

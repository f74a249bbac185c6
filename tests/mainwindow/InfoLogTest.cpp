#include "mainwindow/Window1.h"
#include "model/ModelView.h"
#include "model/Module_Globals.h"
#include "support/FakeServices.h"
#include "support/PeakMemory.h"
#include "support/WindowFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

using namespace Module_Globals;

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

    static QString log() { return Window1::instance()->TextArea1()->toPlainText(); }
    static std::string logText() { return log().toStdString(); }
};

// Read-back logs appended one after another: the log grows to its capacity, then loses its
// oldest whole lines, never more than it must, under one note that says so.
TEST_F(InfoLogTest, AppendingPastTheCapacityDropsTheOldestLinesUnderOneNote) {
    Window1::instance();
    constexpr int kLines = 1 << 16; // 4 Mi characters a time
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
        EXPECT_LE(text.size(), kLogCapacity);
        EXPECT_GT(text.size() + 64, kLogCapacity) << "one line more would not have fitted";
        const qsizetype firstEntry = kNote.size() + 1;
        EXPECT_TRUE(text.startsWith(kNote + u'\n'));
        EXPECT_EQ(text.count(kNote), 1);
        const int kept = static_cast<int>((text.size() - firstEntry) / 64);
        EXPECT_TRUE(text.mid(firstEntry) == numberedLines(next - kept, kept));
    }
}

// What the user pastes into a full log is held to the capacity as well.
TEST_F(InfoLogTest, APasteIsHeldToTheCapacityToo) {
    QTextEdit* area = Window1::instance()->TextArea1();
    modelView().appendLog(numberedLines(0, kLogCapacity / 64));
    const int pasted = 1 << 20;
    QApplication::clipboard()->setText(numberedLines(pasted, 100));
    area->moveCursor(QTextCursor::End);
    area->paste();
    QApplication::processEvents();
    const QString text = log();
    EXPECT_LE(text.size(), kLogCapacity);
    EXPECT_TRUE(text.startsWith(kNote + u'\n'));
    EXPECT_TRUE(text.endsWith(numberedLines(pasted, 100)));
}

// Ctrl+Z as the user presses it, through the window: only what the user typed is taken back,
// never a report the program added.
TEST_F(InfoLogTest, UndoTakesBackTheUsersTypingButNoReport) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTextEdit* area = w->TextArea1();
    area->setFocus();
    QWindow* window = w->windowHandle();
    const auto type = [window](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window, *c);
    };
    const auto undo = [window] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); };

    circRad = 100;
    w->RecordStep(QStringLiteral("Start of Run"));
    const std::string report = logText();
    undo();
    EXPECT_EQ(logText(), report);

    area->moveCursor(QTextCursor::End);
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

// A log saved and opened again doubles each time. It stays within the capacity, and once it is
// full a cycle takes about the time the first full one took.
TEST_F(InfoLogTest, SavingAndOpeningOneFileAgainAndAgainStaysBounded) {
    Window1* w = Window1::instance();
    const QString file = dir.filePath(QStringLiteral("again.qvln"));
    modelView().appendLog(numberedLines(0, 1 << 16));
    double firstFull = 0;
    for (int cycle = 1; cycle <= 4; ++cycle) {
        SCOPED_TRACE(cycle);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(WriteBinaryStream(file));
        ASSERT_TRUE(OpenBinaryStream(file));
        QApplication::processEvents();
        const double seconds = clock.elapsed() / 1000.0;
        const QString text = w->TextArea1()->toPlainText();
        ASSERT_LE(text.size(), kLogCapacity);
        if (cycle < 3)
            continue;
        EXPECT_TRUE(text.startsWith(kNote));
        if (cycle == 3)
            firstFull = seconds;
        else
            EXPECT_LT(seconds, 2 * firstFull + 2);
    }
}

// A full stored log opened into the window, its memory measured in a child process of its own.
TEST_F(InfoLogTest, OpeningAFullStoredLogTakesMemoryInProportion) {
    Window1* w = Window1::instance();
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    const QString file = dir.filePath(QStringLiteral("full.qvln"));
    modelView().appendLog(numberedLines(0, kLogCapacity / 64));
    ASSERT_TRUE(WriteBinaryStream(file));
    const qint64 fileBytes = QFileInfo(file).size();
    w->TextArea1()->clear();
    QApplication::processEvents();

    // The child lays the log out but paints nothing: painting waits on threads of the parent
    // that a child does not have.
    const PeakRise rise = peakRiseInChild([&] {
        const bool read = OpenBinaryStream(file);
        QTextDocument* log = w->TextArea1()->document();
        return read && log->documentLayout()->documentSize().height() > 0 &&
               log->characterCount() - 1 == kLogCapacity;
    });
    ASSERT_TRUE(rise.ran);
    EXPECT_TRUE(rise.reported);
    RecordProperty("fileMiB", static_cast<int>(fileBytes >> 20));
    RecordProperty("peakRiseMiB", static_cast<int>(rise.bytes >> 20));
    // The file, the log's text at two bytes a character, the document's text and its blocks'
    // layouts, with the sanitizers' bookkeeping of all of them (which varies from run to run):
    // about 13 to 16 times the file here; a log held twice over, or laid out line by line again,
    // goes past the bound.
    EXPECT_LT(rise.bytes, 24 * fileBytes) << "peak rise of " << (rise.bytes >> 20) << " MiB";
}

} // namespace

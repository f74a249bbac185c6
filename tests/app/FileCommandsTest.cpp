/*
 * Drives the File commands through App with fake dialog services, then checks what each leaves in
 * the window title, the modified flag, the log, the animation timer and the model globals. Each
 * test first sets the fake's answer, a path or an empty answer that cancels, then runs the action
 * and reads the messages, save requests and filters the fake recorded. The helpers build outline
 * text files in memory from lumpy ellipses, with varied delimiters, line ends and outline counts.
 * Each file is written to the test's temporary folder and imported; a taken import is saved, the
 * model is replaced, the file is reopened and every fitted vertex is compared with the first read.
 */
#include "app/App.h"
#include "app/FileTypes1.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "model/outline/FossilCapacity.h"
#include "model/outline/OutlineImport.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/FakeServices.h"
#include "support/ModelFileFixture.h"
#include "support/ModelSnapshot.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QTimer>
#include <cmath>
#include <numbers>

using namespace Module_Globals;

namespace {

// Expected when File > Open is given a file that is not a saved model: here a foreign text file,
// and also a saved model truncated to half its size.
const QString kNotAModel = QStringLiteral("File is not a Quorvalin 3 binary file.");
// Expected for a refused import, both for a file of one line and for a file that does not exist;
// the messages are compared as exact text, so this must match the program's wording character for
// character.
const QString kRefusedOutline = QStringLiteral(
    "File either does not have enought fields or does not use tab, space, or comma as a field "
    "delimiter. Can't read this file");

using Outlines = std::vector<std::vector<Vertex>>;

// An outline file: one vertex a line, an empty line between outlines.
QByteArray outlineFile(const Outlines& outlines, const char* delimiter, const char* lineEnd) {
    // The outlines are separated by one line end written before every outline but the first, and
    // the text ends with the last vertex's own line end. Two one-vertex outlines with "\t" and
    // "\n" give "1\t2\n\n3\t4\n".
    QByteArray text;
    for (const auto& outline : outlines) {
        // The test compares addresses, not values, because several callers fill the list with
        // copies of one outline. A value comparison would treat every copy as the first and drop
        // their separators.
        if (&outline != &outlines.front())
            text += lineEnd;
        // Numbers are written with 9 significant digits, so the imported values are exactly what
        // this text holds and not the full doubles.
        for (const Vertex& v : outline)
            text += QByteArray::number(v.x, 'g', 9) + delimiter + QByteArray::number(v.y, 'g', 9) +
                    lineEnd;
    }
    return text;
}

// A closed outline of n vertices: a lumpy ellipse about (cx, cy), as traced from a grain.
std::vector<Vertex> lumpyEllipse(int n, double cx, double cy, double a, double b) {
    // No vertex repeats the first one: j stops at n - 1, so the closing edge from the last vertex
    // back to the first is implied.
    std::vector<Vertex> outline;
    for (int j = 0; j < n; ++j) {
        // The angle steps by 2π/n; with n = 4 it takes 0, π/2, π and 3π/2.
        const double t = 2 * std::numbers::pi * j / n;
        // The radial factor stays between 1 - 0.09 and 1 + 0.09, so each vertex lies within 9 % of
        // the plain ellipse while the outline stays irregular.
        const double lump = 1 + 0.06 * std::sin(7 * t) + 0.03 * std::cos(13 * t);
        outline.push_back({cx + a * lump * std::cos(t), cy + b * lump * std::sin(t)});
    }
    return outline;
}

// count outlines of 50 to 500 vertices in a few rows, in millimetres.
Outlines grains(int count) {
    Outlines outlines;
    // The vertex count 50 + (k·137) mod 451 always falls in 50..500. For k = 0, 1, 2, 3 and 4 it
    // gives 50, 187, 324, 461 and 97. Centres lie eight to a row, 3.5 apart, and the rows are 2.75
    // apart.
    for (int k = 0; k < count; ++k)
        outlines.push_back(lumpyEllipse(50 + (k * 137) % 451, 3.5 * (k % 8), 2.75 * (k / 8),
                                        1.2 + 0.1 * (k % 5), 0.8 + 0.05 * (k % 3)));
    return outlines;
}

// count small outlines of 12 vertices and one long outline of n.
Outlines smallAndOneLong(int count, int n) {
    // The list holds count equal copies of one 12-vertex outline at the origin, which is why
    // outlineFile separates outlines by address.
    Outlines outlines(static_cast<std::size_t>(count), lumpyEllipse(12, 0, 0, 3, 2));
    outlines.push_back(lumpyEllipse(n, 50, 50, 40, 30));
    return outlines;
}

// One outline of n vertices and then empty lines.
QByteArray longThenEmptyLines(int n, std::int64_t emptyLines) {
    // The emptyLines newlines follow the outline's own final "\n". Per the case table below, 3,000
    // of them read as 3,000 outlines: the long one and 2,999 empty ones.
    return outlineFile({lumpyEllipse(n, 0, 0, 100, 60)}, ",", "\n") +
           QByteArray(static_cast<qsizetype>(emptyLines), '\n');
}

// Every fitted vertex of every outline, current and undeformed, with the counts and bounds.
std::vector<double> outlinesInModel() {
    using namespace Module_Globals;
    // The outline count and both arrays' bounds lead the list, so a reopened model with
    // differently sized arrays fails the comparison even when every vertex matches.
    std::vector<double> all{double(nFossil), double(fossil.ubound(1)), double(fossil.ubound(2)),
                            double(initfossil.ubound(1)), double(initfossil.ubound(2))};
    // Outlines and vertices are indexed from 1 up to their counts.
    for (std::int64_t f = 1; f <= nFossil; ++f) {
        all.push_back(double(nVertFossil(f)));
        for (std::int64_t v = 1; v <= nVertFossil(f); ++v)
            for (const Vertex& p : {fossil(f, v), initfossil(f, v)}) {
                all.push_back(p.x);
                all.push_back(p.y);
            }
    }
    return all;
}

// Each test gets a fresh temporary folder and fresh fake services; SetUp runs the fixture's own
// setup first, then the file-type setup, then creates the window, before any command is run.
class FileCommandsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // This runs before any command; the tests check that the open and save dialogs offer the
        // *.qvln and *.txt filters.
        FileTypes1::_Initialize();
        Window1::instance(); // the model's view from the start: its marks and log are saved
    }

    // Every file a test writes or chooses resolves inside this test's temporary folder.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Saves the rich model as name through File > Save Model and leaves a different model.
    void saveRichModelAs(const char* name) {
        // Saving names the window after the file, as SaveAndOpenNameTheWindowAfterTheFile checks.
        // Resetting the model and the title afterwards means a later open must restore both by
        // itself.
        buildRichModel();
        fake->answerSaveFile(path(name));
        // An ASSERT inside a void helper returns only from the helper, so a caller goes on after a
        // failed save unless it checks for fatal failures.
        ASSERT_TRUE(App::instance()._FileSaveModel_Action());
        resetToCreation();
        Window1::instance()->setWindowTitle(QStringLiteral("Untitled"));
    }

    // The folder is removed with the fixture, so saved models never outlive one test.
    QTemporaryDir dir;
    // The fake services record every dialog request and message that a command makes during the
    // test.
    ScopedFakeServices fake;
};

TEST_F(FileCommandsTest, SaveOffersTheTitleAsModelName) {
    // The offered name is the title, with ".qvln" appended unless the title already ends in it, in
    // any case. So "RUN1.QVLN" is kept, "run1.qvl" becomes "run1.qvl.qvln" and a bare "qvln"
    // becomes "qvln.qvln".
    const std::pair<const char*, const char*> names[] = {
        {"Untitled", "Untitled.qvln"}, {"run1.qvln", "run1.qvln"}, {"RUN1.QVLN", "RUN1.QVLN"},
        {"run1.qvl", "run1.qvl.qvln"}, {"abc", "abc.qvln"},        {"qvln", "qvln.qvln"},
    };
    for (const auto& [title, offered] : names) {
        Window1::instance()->setWindowTitle(QString::fromLatin1(title));
        // An empty answer cancels: the action reports false and the title must not change.
        fake->answerSaveFile({}); // cancel
        EXPECT_FALSE(App::instance()._FileSaveModel_Action());
        EXPECT_EQ(fake->saveRequests.back().defaultName, QString::fromLatin1(offered));
        EXPECT_EQ(Window1::instance()->windowTitle(), QString::fromLatin1(title));
    }
    EXPECT_TRUE(fake->saveRequests.back().filter.contains(QStringLiteral("*.qvln")));
}

// The modified flag is set before both the save and the open so the test can show that opening
// clears it.
TEST_F(FileCommandsTest, SaveAndOpenNameTheWindowAfterTheFile) {
    Window1* window = Window1::instance();
    window->setWindowModified(true);
    saveRichModelAs("run1.qvln");

    window->setWindowModified(true);
    fake->answerOpenFile(path("run1.qvln"));
    EXPECT_TRUE(App::instance()._FileOpen_Action());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("run1.qvln"));
    EXPECT_FALSE(window->isWindowModified());
    // The values nlines and nstep are checked against what the saved model carried, showing they
    // were read back from the file and were not left over.
    EXPECT_EQ(nlines, 2);
    EXPECT_EQ(nstep, 2);
    EXPECT_TRUE(fake->openFilters.back().contains(QStringLiteral("*.qvln")));

    // Cancelling the open dialog makes the action report false.
    fake->answerOpenFile({});
    EXPECT_FALSE(App::instance()._FileOpen_Action());
}

TEST_F(FileCommandsTest, RefusedFileKeepsModelAndTitle) {
    // The placed model's box at x = 300 serves as a marker that the refused open must leave
    // untouched.
    placeModel(300, 300, 50);
    const QString foreign = path("notes.qvln");
    writeAll(foreign, "just some notes\n");
    Window1::instance()->setWindowModified(true);
    fake->answerOpenFile(foreign);
    EXPECT_FALSE(App::instance()._FileOpen_Action());
    EXPECT_EQ(fake->messages, std::vector<QString>{kNotAModel});
    EXPECT_EQ(Window1::instance()->windowTitle(), QStringLiteral("Untitled"));
    // A refused open keeps both the old title and the unsaved-changes flag.
    EXPECT_TRUE(Window1::instance()->isWindowModified());
    EXPECT_EQ(BoxCoords(0).x, 300);
}

TEST_F(FileCommandsTest, SaveIsRefusedWhilePlacementIsPending) {
    // While a placement waits for a drag, saving is refused before any save dialog appears, so no
    // save request is recorded.
    draggingObjects = true;
    EXPECT_FALSE(App::instance()._FileSaveModel_Action());
    EXPECT_EQ(fake->messages, std::vector<QString>{QStringLiteral(
                                  "You must drag to add the objects before doing anything else!")});
    EXPECT_TRUE(fake->saveRequests.empty());
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheTitle) {
    // The folder does not exist, so the write fails. The test expects exactly one message and
    // leaves the title unchanged, because only a successful save renames the window.
    fake->answerSaveFile(path("no/such/folder/run.qvln"));
    EXPECT_FALSE(App::instance()._FileSaveModel_Action());
    EXPECT_EQ(fake->messages.size(), 1u);
    EXPECT_EQ(Window1::instance()->windowTitle(), QStringLiteral("Untitled"));
}

TEST_F(FileCommandsTest, OpeningEndsAnimationAndPendingPlacement) {
    saveRichModelAs("run1.qvln");
    // A running animation, a pending placement and its waiting window are all set up so that one
    // successful open can be shown to end all three.
    Window1::instance()->Timer1()->start(30);
    draggingObjects = true;
    Window_WaitingForDrag::instance();
    fake->answerOpenFile(path("run1.qvln"));
    EXPECT_TRUE(App::instance()._FileOpen_Action());
    EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
    EXPECT_FALSE(draggingObjects);
    // The waiting window is checked only after pending events have run, since it is gone only once
    // those events are processed.
    QApplication::processEvents();
    EXPECT_EQ(Window_WaitingForDrag::existing(), nullptr);
}

TEST_F(FileCommandsTest, AnUnreadableFileLeavesTheAnimationRunningAndTheLogAsItWas) {
    saveRichModelAs("run1.qvln");
    QFile damaged(path("run1.qvln"));
    // Cutting the saved model to half its size makes it unreadable. The refusal must come before
    // the animation is stopped and before anything is written to the log.
    ASSERT_TRUE(damaged.resize(damaged.size() / 2));
    Window1::instance()->Timer1()->start(30);
    const QString log = Window1::instance()->TextArea1()->logText();
    fake->answerOpenFile(path("run1.qvln"));
    EXPECT_FALSE(App::instance()._FileOpen_Action());
    EXPECT_EQ(fake->messages, std::vector<QString>{kNotAModel});
    EXPECT_TRUE(Window1::instance()->Timer1()->isActive());
    EXPECT_EQ(Window1::instance()->TextArea1()->logText(), log);
}

TEST_F(FileCommandsTest, DocumentFromTheShellOpensWhateverItsName) {
    saveRichModelAs("handed over.dat");
    // A file handed over by the shell opens despite its ".dat" name, without the extension check a
    // dialog filter implies, and without any message.
    App::instance().Event_OpenDocument(HandedFile(path("handed over.dat")));
    EXPECT_TRUE(fake->messages.empty());
    EXPECT_EQ(Window1::instance()->windowTitle(), QStringLiteral("handed over.dat"));
    EXPECT_EQ(nlines, 2);
}

TEST_F(FileCommandsTest, ImportFitsTheOutlineToThePlot) {
    const QSize canvas = Window1::instance()->Canvas1()->size();
    const double W = canvas.width(), H = canvas.height();
    Window1::instance()->Timer1()->start(30);
    // The plain LF file and the CRLF file with a byte-order mark must import to identical results.
    for (const char* file : {"outline_rect.txt", "outline_rect_crlf_bom.csv"}) {
        SCOPED_TRACE(file);
        fake->answerOpenFile(QStringLiteral(QUORVALIN_TEST_DATA "/") + QString::fromLatin1(file));
        ASSERT_TRUE(App::instance()._FileImportTextFile_Action());
        EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
        EXPECT_TRUE(fake->messages.empty());
        EXPECT_TRUE(fake->openFilters.back().contains(QStringLiteral("*.txt")));
        EXPECT_EQ(nFossil, 1);
        EXPECT_EQ(nVertFossil(1), 4);
        EXPECT_TRUE(FossilEntered);
        EXPECT_TRUE(PlotFossil()->isChecked());
        // The 200 x 100 outline fills half the canvas in its tighter direction, centred.
        const double s = std::min(W / 400, H / 200);
        EXPECT_DOUBLE_EQ(fossil(1, 1).x, W / 2 - 100 * s);
        EXPECT_DOUBLE_EQ(fossil(1, 1).y, H / 2 - 50 * s);
        EXPECT_DOUBLE_EQ(fossil(1, 3).x - fossil(1, 1).x, 200 * s);
        EXPECT_DOUBLE_EQ(fossil(1, 3).y - fossil(1, 1).y, 100 * s);
        // The circle radius comes out as half the scaled width, 100·s.
        EXPECT_DOUBLE_EQ(circRad, 100 * s);
        // The import leaves nstep at 0.
        EXPECT_EQ(nstep, 0);
    }
}

// Whatever the import takes, Save Model writes and File > Open reads back; whatever it cannot
// keep, it refuses with a message and leaves the model as it was.
TEST_F(FileCommandsTest, EveryImportedOutlineFileIsSavedAndOpenedAgain) {
    using outline_import::kNumberTooLarge;
    using outline_import::kNumberTooLong;
    using outline_import::kTooManyPoints;
    // The largest count of empty outlines after one of 2,047 vertices that the arrays can hold.
    const std::int64_t longest = 2047;
    // With atLimit empty lines the file yields atLimit outlines, the long one included, and is
    // taken. One more empty line adds one more outline, and that file is refused with
    // kTooManyPoints.
    const std::int64_t atLimit = Module_Globals::kMaxFossilCells / (longest + 1) - 1;
    // A case whose refusal is empty must be taken; for a refused case, outlines is 0 and is not
    // read.
    struct Case {
        const char* name;
        QByteArray text;
        std::int64_t outlines; // stored when the file is taken
        QString refusal;       // or the message that refuses it
    };
    // The refusals depend on both the number of outlines and the longest one. 3,000 empty lines
    // are taken after an outline of 100 vertices but refused after one of 2,000. For the numbers:
    // -1e308..1e308 spans 2e308 and 1e308 + 1.7e308 sums to 2.7e308, both beyond the largest
    // double even though the values themselves fit. The thin outline's x extent is 0, and it is
    // still taken. The long decimal is "0." plus 1,098 zeros plus "1", which is 1,101 characters.
    const Case cases[] = {
        {"sand grains: tab, LF", outlineFile(grains(36), "\t", "\n"), 36, {}},
        {"cortical outlines: comma and blank, CRLF, byte-order mark",
         "\xEF\xBB\xBF" +
             outlineFile(Outlines(12, lumpyEllipse(500, 40, 30, 25, 18)), ", ", "\r\n"),
         12,
         {}},
        {"blank, CR", outlineFile(grains(24), " ", "\r"), 24, {}},
        {"400 small outlines and one of 1,000",
         outlineFile(smallAndOneLong(400, 1000), "\t", "\n"),
         401,
         {}},
        {"2,100 small outlines and one of 2,000",
         outlineFile(smallAndOneLong(2100, 2000), "\t", "\n"), 0, kTooManyPoints},
        // The last empty line ends the file and separates nothing; each one before it adds an
        // outline without vertices.
        {"100 vertices and 3,000 empty lines", longThenEmptyLines(100, 3000), 3000, {}},
        {"2,000 vertices and 3,000 empty lines", longThenEmptyLines(2000, 3000), 0, kTooManyPoints},
        {"at the limit", longThenEmptyLines(int(longest), atLimit), atLimit, {}},
        {"one outline over the limit", longThenEmptyLines(int(longest), atLimit + 1), 0,
         kTooManyPoints},
        {"a thin outline far from the origin", "1e307,0\n1e307,1\n1e307,2\n", 1, {}},
        {"an extent that overflows", "-1e308,0\n1e308,1\n", 0, kNumberTooLarge},
        {"a centre that overflows", "1e308,0\n1.7e308,1\n", 0, kNumberTooLarge},
        {"a tiny number of 1,101 characters", "0." + QByteArray(1098, '0') + "1,0\n1,1\n", 0,
         kNumberTooLong},
    };

    const QString text = path("outlines.txt");
    const QString model = path("outlines.qvln");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another model is on screen.
        resetToCreation();
        placeModel(400, 300, 60, {20});
        const QByteArray before = modelSnapshot();
        fake->messages.clear();
        writeAll(text, c.text);
        fake->answerOpenFile(text);
        const bool imported = App::instance()._FileImportTextFile_Action();
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(imported);
            EXPECT_EQ(fake->messages, std::vector<QString>{c.refusal});
            EXPECT_EQ(modelSnapshot(), before);
            continue;
        }
        ASSERT_TRUE(imported);
        EXPECT_TRUE(fake->messages.empty());
        EXPECT_EQ(nFossil, c.outlines);
        const std::vector<double> outlines = outlinesInModel();
        // Fitting must never produce an infinite or NaN coordinate, even for the far and thin
        // outlines.
        EXPECT_TRUE(std::all_of(outlines.begin(), outlines.end(),
                                [](double d) { return std::isfinite(d); }));
        EXPECT_TRUE(std::isfinite(circRad) && circRad > 0);

        fake->answerSaveFile(model);
        ASSERT_TRUE(App::instance()._FileSaveModel_Action());
        resetToCreation();
        // The imported model is replaced before reopening, so the comparison below can only pass
        // if the file carried every vertex.
        placeModel(400, 300, 60, {20});
        fake->answerOpenFile(model);
        ASSERT_TRUE(App::instance()._FileOpen_Action());
        EXPECT_TRUE(fake->messages.empty());
        // The test compares with exact equality and no tolerance, so saving and opening must
        // preserve every double bit for bit.
        EXPECT_TRUE(outlinesInModel() == outlines);
    }
}

TEST_F(FileCommandsTest, RefusedImportChangesNothing) {
    const QString oneLine = path("one.txt");
    // A single vertex line is refused as too few fields. A missing file gets the same message, and
    // neither changes the outline count or the arrays' vertex bound of 400.
    writeAll(oneLine, "10\t20\n");
    for (const QString& file : {oneLine, path("missing.txt")}) {
        fake->messages.clear();
        fake->answerOpenFile(file);
        EXPECT_FALSE(App::instance()._FileImportTextFile_Action());
        EXPECT_EQ(fake->messages, std::vector<QString>{kRefusedOutline});
        EXPECT_EQ(nFossil, 0);
        EXPECT_EQ(fossil.ubound(2), 400);
    }
    // Cancelling the import dialog makes the action report false without a message check.
    fake->answerOpenFile({});
    EXPECT_FALSE(App::instance()._FileImportTextFile_Action());
}

} // namespace

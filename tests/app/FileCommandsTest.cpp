#include "app/App.h"
#include "app/FileTypes1.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "model/ModelFileFixture.h"
#include "platform/CanvasWidget.h"
#include "support/FakeServices.h"

#include <QTimer>

using namespace Module_Globals;

namespace {

const QString kNotAModel = QStringLiteral("File is not a Quorvalin 3 binary file.");
const QString kRefusedOutline = QStringLiteral(
    "File either does not have enought fields or does not use tab, space, or comma as a field "
    "delimiter. Can't read this file");

class FileCommandsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        FileTypes1::_Initialize();
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Saves the rich model as name through File > Save Model and leaves a different model.
    void saveRichModelAs(const char* name) {
        buildRichModel();
        fake->answerSaveFile(path(name));
        ASSERT_TRUE(App::instance()._FileSaveModel_Action());
        ResetToCreation();
        Window1::instance()->setWindowTitle(QStringLiteral("Untitled"));
    }

    QTemporaryDir dir;
    ScopedFakeServices fake;
};

TEST_F(FileCommandsTest, SaveOffersTheTitleAsModelName) {
    const std::pair<const char*, const char*> names[] = {
        {"Untitled", "Untitled.qvln"}, {"run1.qvln", "run1.qvln"}, {"RUN1.QVLN", "RUN1.QVLN"},
        {"run1.qvl", "run1.qvl.qvln"}, {"abc", "abc.qvln"},        {"qvln", "qvln.qvln"},
    };
    for (const auto& [title, offered] : names) {
        Window1::instance()->setWindowTitle(QString::fromLatin1(title));
        fake->answerSaveFile({}); // cancel
        EXPECT_FALSE(App::instance()._FileSaveModel_Action());
        EXPECT_EQ(fake->saveRequests.back().defaultName, QString::fromLatin1(offered));
        EXPECT_EQ(Window1::instance()->windowTitle(), QString::fromLatin1(title));
    }
    EXPECT_TRUE(fake->saveRequests.back().filter.contains(QStringLiteral("*.qvln")));
}

TEST_F(FileCommandsTest, SaveAndOpenNameTheWindowAfterTheFile) {
    Window1* window = Window1::instance();
    window->setWindowModified(true);
    saveRichModelAs("run1.qvln");

    window->setWindowModified(true);
    fake->answerOpenFile(path("run1.qvln"));
    EXPECT_TRUE(App::instance()._FileOpen_Action());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("run1.qvln"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(nlines, 2);
    EXPECT_EQ(nstep, 2);
    EXPECT_TRUE(fake->openFilters.back().contains(QStringLiteral("*.qvln")));

    fake->answerOpenFile({});
    EXPECT_FALSE(App::instance()._FileOpen_Action());
}

TEST_F(FileCommandsTest, RefusedFileKeepsModelAndTitle) {
    placeModel(300, 300, 50);
    const QString foreign = path("notes.qvln");
    writeAll(foreign, "just some notes\n");
    Window1::instance()->setWindowModified(true);
    fake->answerOpenFile(foreign);
    EXPECT_FALSE(App::instance()._FileOpen_Action());
    EXPECT_EQ(fake->messages, std::vector<QString>{kNotAModel});
    EXPECT_EQ(Window1::instance()->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_TRUE(Window1::instance()->isWindowModified());
    EXPECT_EQ(BoxCoords(0).x, 300);
}

TEST_F(FileCommandsTest, SaveIsRefusedWhilePlacementIsPending) {
    draggingObjects = true;
    EXPECT_FALSE(App::instance()._FileSaveModel_Action());
    EXPECT_EQ(fake->messages, std::vector<QString>{QStringLiteral(
                                  "You must drag to add the objects before doing anything else!")});
    EXPECT_TRUE(fake->saveRequests.empty());
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheTitle) {
    fake->answerSaveFile(path("no/such/folder/run.qvln"));
    EXPECT_FALSE(App::instance()._FileSaveModel_Action());
    EXPECT_EQ(fake->messages.size(), 1u);
    EXPECT_EQ(Window1::instance()->windowTitle(), QStringLiteral("Untitled"));
}

TEST_F(FileCommandsTest, OpeningEndsAnimationAndPendingPlacement) {
    saveRichModelAs("run1.qvln");
    Window1::instance()->Timer1()->start(30);
    draggingObjects = true;
    Window_WaitingForDrag::instance();
    fake->answerOpenFile(path("run1.qvln"));
    EXPECT_TRUE(App::instance()._FileOpen_Action());
    EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
    EXPECT_FALSE(draggingObjects);
    QApplication::processEvents();
    EXPECT_EQ(Window_WaitingForDrag::existing(), nullptr);
}

TEST_F(FileCommandsTest, DocumentFromTheShellOpensWhateverItsName) {
    saveRichModelAs("handed over.dat");
    App::instance().Event_OpenDocument(path("handed over.dat"));
    EXPECT_TRUE(fake->messages.empty());
    EXPECT_EQ(Window1::instance()->windowTitle(), QStringLiteral("handed over.dat"));
    EXPECT_EQ(nlines, 2);
}

TEST_F(FileCommandsTest, ImportFitsTheOutlineToThePlot) {
    const QSize canvas = Window1::instance()->Canvas1()->size();
    const double W = canvas.width(), H = canvas.height();
    Window1::instance()->Timer1()->start(30);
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
        EXPECT_DOUBLE_EQ(circRad, 100 * s);
        EXPECT_EQ(nstep, 0);
    }
}

TEST_F(FileCommandsTest, RefusedImportChangesNothing) {
    const QString oneLine = path("one.txt");
    writeAll(oneLine, "10\t20\n");
    for (const QString& file : {oneLine, path("missing.txt")}) {
        fake->messages.clear();
        fake->answerOpenFile(file);
        EXPECT_FALSE(App::instance()._FileImportTextFile_Action());
        EXPECT_EQ(fake->messages, std::vector<QString>{kRefusedOutline});
        EXPECT_EQ(nFossil, 0);
        EXPECT_EQ(fossil.ubound(2), 400);
    }
    fake->answerOpenFile({});
    EXPECT_FALSE(App::instance()._FileImportTextFile_Action());
}

} // namespace

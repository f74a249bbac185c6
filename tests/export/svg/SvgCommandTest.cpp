/*
 * Drives the SavePlotSVG menu command through fake services, which answer save dialogs and collect
 * messages. It checks the refusals the command gives before any dialog, a cancelled dialog that
 * writes nothing, and the exact shape of the file written for a plot with nothing on it.
 */
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

using SvgCommandTest = WindowTest;

// The handler's return value is false when the command refused and true when it handled the
// request, including a cancel.
bool runCommand() { return MenuBar1::instance().handlers().run(QStringLiteral("SavePlotSVG")); }

TEST_F(SvgCommandTest, RefusalsComeBeforeAnyDialogAndWriteNothing) {
    FileTypes1::_Initialize();
    struct Case {
        int tab;
        bool withObjects;
        const char* message;
    };
    // One case refuses on the Info tab even with objects placed; the other refuses on the Mohr tab
    // of an empty model. The messages must match exactly and must be the only ones shown.
    const Case cases[] = {
        {Window1::kInfoTab, true, "Show the Plot or Mohrs Circle tab to save it as SVG."},
        {Window1::kMohrsCircleTab, false, "You need to enter some objects first!"},
    };
    for (const Case& c : cases) {
        // The reset makes the second case start without the objects the first case placed.
        Module_Globals::resetToCreation();
        if (c.withObjects)
            placeModel(400, 300, 100, {30});
        Window1::instance()->TabPanel1()->setCurrentIndex(c.tab);
        ScopedFakeServices services; // fails the test on any dialog
        EXPECT_FALSE(runCommand());
        EXPECT_EQ(services->messages, std::vector<QString>{c.message});
        EXPECT_TRUE(services->saveRequests.empty());
    }
}

TEST_F(SvgCommandTest, CancelIsHandledAndAnEmptyPlotIsHeaderAndClosingTag) {
    FileTypes1::_Initialize();
    Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.svg");
    ScopedFakeServices services;
    // The two answers are used in order: the empty path cancels the first run, and the real path
    // serves the second run.
    services->answerSaveFile(QString());
    services->answerSaveFile(path);
    EXPECT_TRUE(runCommand());
    // A cancelled save must leave no file behind.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(runCommand());
    const QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_EQ(lines.size(), 10); // eight header lines, the closing tag, the final line end
    // Splitting on the final newline leaves lines[9] empty, so the closing tag is at index 8.
    EXPECT_EQ(lines[8], "</svg>");
    EXPECT_TRUE(services->messages.empty());
}

} // namespace

/*
 * Checks that each save command, whether model, SVG, picture or PDF, fails under a small file size
 * limit. On failure it shows the write-failure message, returns false where it returns a result,
 * and leaves the larger file already at that path unchanged. The window title stays Untitled.
 * Faked services answer the save dialog with that path and record the messages shown.
 */
#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

using namespace Module_Globals;

namespace {

// The exact message each failed save must show, and the only one.
const QString kWriteFailure = QStringLiteral(
    "The file is already in use or you do not have permission to write to that directory");

struct SaveCommand {
    const char* name;
    const char* file;
    std::function<bool()> run;
    bool reportsResult; // PDF export tells only through its message
};

using SaveOnFullDiskTest = WindowTest;

// Each new file is far smaller than the buffer a file keeps before it writes, so the failing
// write only happens when the file is completed; the old file is larger than the new one.
TEST_F(SaveOnFullDiskTest, AWriteThatDoesNotFitReportsFailureAndKeepsTheOldFile) {
    FileTypes1::_Initialize();
    // A model with lines, a triangle and circle and line plots, so each save has content to write.
    placeModel(300, 250, 100, {30, 120});
    lines = true;
    triangle = true;
    Window1* window = Window1::instance();
    window->PlotCircle()->setChecked(true);
    window->PlotLines()->setChecked(true);
    window->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
    const SaveCommand commands[] = {
        {"Save Model", "old.qvln", [] { return App::instance()._FileSaveModel_Action(); }, true},
        {"SVG", "old.svg",
         [] { return MenuBar1::instance().handlers().run(QStringLiteral("SavePlotSVG")); }, true},
        {"picture", "old.emf", [window] { return window->_SavePlotPICT_Action(); }, true},
        {"PDF", "old.pdf",
         [window] {
             window->DoSavePlotAsPDF();
             return false;
         },
         false},
    };
    for (const SaveCommand& command : commands) {
        SCOPED_TRACE(command.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(command.file));
        // 100000 bytes of repeating letters: larger than any new file, so a truncated or replaced
        // file would differ from it.
        QByteArray old(100000, '\0');
        for (int i = 0; i < old.size(); ++i)
            old[i] = static_cast<char>('a' + i % 26);
        writeAll(path, old);
        ScopedFakeServices services;
        // The save dialog is answered with the old file's path, so the save tries to overwrite it.
        services->answerSaveFile(path);
        bool saved = false;
        {
            // The 512-byte limit holds only while the command runs, so writeAll before and readAll
            // after are not limited.
            const FileSizeLimit limit(512);
            saved = command.run();
        }
        if (command.reportsResult) {
            EXPECT_FALSE(saved);
        }
        EXPECT_EQ(services->messages, std::vector<QString>{kWriteFailure});
        EXPECT_EQ(readAll(path), old);
    }
    // No failed save may name the window after the file.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled"));
}

} // namespace

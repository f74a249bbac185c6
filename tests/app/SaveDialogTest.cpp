#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "support/DialogWatch.h"
#include "support/WindowFixture.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

namespace {

// Every save that asks for a file name, and the extension of the type it writes.
const struct {
    const char* name;
    std::function<void()> run;
    const char* extension;
} kRoads[] = {
    {"Save Model", [] { App::instance()._FileSaveModel_Action(); }, "qvln"},
    {"SVG", [] { MenuBar1::instance().handlers().run(QStringLiteral("SavePlotSVG")); }, "svg"},
    {"picture", [] { Window1::instance()->_SavePlotPICT_Action(); }, "emf"},
    {"PDF", [] { Window1::instance()->DoSavePlotAsPDF(); }, "pdf"},
};

using SaveDialogTest = WindowTest;

// In Qt's own file dialog, driven through its widgets as the user types: a name without an
// extension gets the file type's, a name with one is kept as typed.
TEST_F(SaveDialogTest, ANameTypedWithoutExtensionGetsTheFileTypes) {
    FileTypes1::_Initialize();
    Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
    for (const auto& road : kRoads)
        for (const char* typed : {"lesson", "lesson.v2"}) {
            SCOPED_TRACE(std::string(road.name) + ", typed " + typed);
            QTemporaryDir dir;
            DialogWatch<QFileDialog> watch([&](QFileDialog& dialog) {
                answerFileDialog(dialog, dir.filePath(QString::fromLatin1(typed)));
            });
            road.run();
            EXPECT_EQ(watch.count, 1);
            const QString expected = QString::fromLatin1(typed).contains(u'.')
                                         ? QString::fromLatin1(typed)
                                         : QString::fromLatin1(typed) + u'.' + road.extension;
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(u' ').toStdString(),
                      expected.toStdString());
        }
}

} // namespace

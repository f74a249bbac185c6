// Where Qt's own file dialogs start, as the production services show them: in the folder the
// user last opened a model from, saved into, imported from or exported into during this run.
#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/Services.h"
#include "support/DialogWatch.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QFile>
#include <QPrintDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

namespace {

enum class Folder { Any, A, B };

// One command that shows a file dialog: where the dialog should start and what name it should
// offer, and the file the user then chooses (nullptr cancels).
struct Step {
    const char* what;
    std::function<void()> command;
    Folder startsIn;
    const char* offered;
    Folder chosenIn;
    const char* chosen;
};

void saveModel() { App::instance()._FileSaveModel_Action(); }
void openModel() { App::instance()._FileOpen_Action(); }
void importText() { App::instance()._FileImportTextFile_Action(); }
void saveSvg() { MenuBar1::instance().handlers().run(QStringLiteral("SavePlotSVG")); }
void savePicture() { Window1::instance()->_SavePlotPICT_Action(); }
void savePdf() { Window1::instance()->DoSavePlotAsPDF(); }

class FileDialogStartTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        FileTypes1::_Initialize();
        Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("A")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("B")));
        // The services of a program just started: no file used yet.
        setServices(nullptr);
    }
    void TearDown() override {
        setServices(nullptr); // the folders go with the test
        WindowTest::TearDown();
    }

    QString folder(Folder f) const {
        return QDir(root.path())
            .filePath(f == Folder::A ? QStringLiteral("A") : QStringLiteral("B"));
    }

    // Runs the step's command with a stand-in user at its dialog.
    void take(const Step& step) {
        SCOPED_TRACE(step.what);
        QString startedIn, offered;
        DialogWatch<QFileDialog> watch([&](QFileDialog& dialog) {
            startedIn = dialog.directory().canonicalPath();
            offered = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            answerFileDialog(
                dialog, step.chosen
                            ? QDir(folder(step.chosenIn)).filePath(QString::fromLatin1(step.chosen))
                            : QString());
        });
        step.command();
        ASSERT_EQ(watch.count, 1);
        if (step.startsIn != Folder::Any) {
            EXPECT_EQ(startedIn.toStdString(),
                      QDir(folder(step.startsIn)).canonicalPath().toStdString());
        }
        EXPECT_EQ(offered.toStdString(), step.offered);
    }

    QTemporaryDir root;
};

TEST_F(FileDialogStartTest, DialogsStartWhereTheLastFileWasOpenedOrSaved) {
    // A model and an outline to open from B.
    ASSERT_TRUE(Module_Globals::WriteBinaryStream(QDir(folder(Folder::B)).filePath("other.qvln")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVALIN_TEST_DATA "/outline_rect.txt"),
                            QDir(folder(Folder::B)).filePath("outline.txt")));
    using enum Folder;
    const Step steps[] = {
        {"first save", saveModel, Any, "Untitled.qvln", A, "lesson1"},
        {"save again", saveModel, A, "lesson1.qvln", Any, nullptr},
        {"open", openModel, A, "", B, "other.qvln"},
        {"save after open", saveModel, B, "other.qvln", Any, nullptr},
        {"SVG", saveSvg, B, "", A, "plot"},
        {"open after export", openModel, A, "", Any, nullptr},
        {"import", importText, A, "", B, "outline.txt"},
        {"picture after import", savePicture, B, "Untitled.emf", Any, nullptr},
        {"PDF", savePdf, B, "Quorvalin Plot.pdf", A, "plot"},
        {"save after PDF", saveModel, A, "other.qvln", Any, nullptr},
    };
    for (const Step& step : steps)
        ASSERT_NO_FATAL_FAILURE(take(step));
    EXPECT_TRUE(QFile::exists(QDir(folder(A)).filePath("plot.pdf")));

    // A model opened from the command line or the desktop counts as one opened.
    App::instance().Event_OpenDocument(QDir(folder(B)).filePath("other.qvln"));
    ASSERT_NO_FATAL_FAILURE(take({"open after the desktop's", openModel, B, "", Any, nullptr}));
}

// File > Print comes back printing to the file printed to last.
TEST_F(FileDialogStartTest, PrintOffersTheFileLastPrintedTo) {
    const QString printed = QDir(folder(Folder::A)).filePath("print1.pdf");
    QStringList offered;
    DialogWatch<QPrintDialog> watch([&](QPrintDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_TRUE(name && printers);
        offered << name->text();
        if (offered.size() > 1) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return;
        }
        printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
        name->setText(printed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    Window1::instance()->_FilePrint_Action();
    ASSERT_TRUE(QFile::exists(printed));
    Window1::instance()->_FilePrint_Action();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[1].toStdString(), printed.toStdString());
}

} // namespace

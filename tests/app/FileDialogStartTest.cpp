// Where Qt's own file dialogs start, as the production services show them: in the folder the
// user last opened a model from, saved into, imported from or exported into during this run.
#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/Services.h"
#include "support/DialogWatch.h"
#include "support/FileContents.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Folder { Any, A, B };

// One command that shows a file dialog: where the dialog should start and what name it should
// offer, the file the user then chooses (nullptr cancels; a name chosen in Any is entered alone,
// in the folder the dialog shows) and the message that refuses it, if one does.
struct Step {
    const char* what;
    std::function<void()> command;
    Folder startsIn;
    const char* offered;
    Folder chosenIn;
    const char* chosen;
    const char* refusal = nullptr;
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
        // Qt cannot name the files whose names are not UTF-8, so they are removed here.
        std::filesystem::remove_all(QFile::encodeName(root.path()).toStdString());
        WindowTest::TearDown();
    }

    QString folder(Folder f) const {
        return QDir(root.path())
            .filePath(f == Folder::A ? QStringLiteral("A") : QStringLiteral("B"));
    }

    // Runs the step's command with a stand-in user at its dialog and at any message after it.
    void take(const Step& step) {
        SCOPED_TRACE(step.what);
        QString startedIn, offered;
        QStringList messages;
        DialogWatch<QDialog> watch([&](QDialog& shown) {
            if (auto* box = qobject_cast<QMessageBox*>(&shown)) {
                messages << box->text();
                box->done(QMessageBox::Ok);
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(&shown);
            ASSERT_NE(dialog, nullptr) << shown.metaObject()->className();
            startedIn = dialog->directory().canonicalPath();
            offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            const QString name = QString::fromUtf8(step.chosen);
            answerFileDialog(*dialog, name.isEmpty() || step.chosenIn == Folder::Any
                                          ? name
                                          : QDir(folder(step.chosenIn)).filePath(name));
        });
        step.command();
        EXPECT_EQ(messages.join(u'\n').toStdString(), step.refusal ? step.refusal : "");
        ASSERT_EQ(watch.count, step.refusal ? 2 : 1);
        if (step.startsIn != Folder::Any) {
            EXPECT_EQ(startedIn.toStdString(),
                      QDir(folder(step.startsIn)).canonicalPath().toStdString());
        }
        EXPECT_EQ(offered.toStdString(), step.offered);
    }

    // File > Print through Qt's dialog: prints to the file at path, or cancels where path is
    // empty. Returns the file the dialog offered to print to.
    static QString print(const QString& path) {
        QString offered;
        DialogWatch<QPrintDialog> watch([&](QPrintDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_TRUE(name && printers);
            offered = name->text();
            if (path.isEmpty()) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
                return;
            }
            printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        Window1::instance()->_FilePrint_Action();
        EXPECT_EQ(watch.count, 1);
        return offered;
    }

    QTemporaryDir root;
};

// A file chosen counts whether the command takes it or refuses it, as Qt's own dialogs come back
// to the folder last browsed.
TEST_F(FileDialogStartTest, DialogsStartWhereTheLastFileWasChosen) {
    // A model and an outline to open from B, and files the commands refuse.
    ASSERT_TRUE(Module_Globals::WriteBinaryStream(QDir(folder(Folder::B)).filePath("other.qvln")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVALIN_TEST_DATA "/outline_rect.txt"),
                            QDir(folder(Folder::B)).filePath("outline.txt")));
    writeAll(QDir(folder(Folder::B)).filePath("huge.txt"), "1e400,0\n1,1\n");
    writeAll(QDir(folder(Folder::A)).filePath("notes.qvln"), "not a model\n");
    const char* const tooLarge = "This file holds a number too large for Quorvalin to use.";
    const char* const notAModel = "File is not a Quorvalin 3 binary file.";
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
        {"refused import", importText, A, "", B, "huge.txt", tooLarge},
        {"open after a refused import", openModel, B, "", B, "other.qvln"},
        {"refused open", openModel, B, "", A, "notes.qvln", notAModel},
        {"import after a refused open", importText, A, "", Any, nullptr},
    };
    for (const Step& step : steps)
        ASSERT_NO_FATAL_FAILURE(take(step));
    EXPECT_TRUE(QFile::exists(QDir(folder(A)).filePath("plot.pdf")));

    // A model opened from the command line or the desktop counts as one opened.
    App::instance().Event_OpenDocument(HandedFile(QDir(folder(B)).filePath("other.qvln")));
    ASSERT_NO_FATAL_FAILURE(take({"open after the desktop's", openModel, B, "", Any, nullptr}));
}

// A model named on the command line by a name Qt cannot decode is read through a descriptor, but
// the user works where the file lies: the dialogs start in its folder where Qt can name that, and
// Save Model there under the name it offers saves, as a file named as the window shows it. From a
// folder Qt cannot name, the dialogs start where they started before.
TEST_F(FileDialogStartTest, AModelNamedInAnyEncodingIsSavedWhereTheUserWorks) {
    const QByteArray rootName = QFile::encodeName(root.path());
    const QByteArray saved = QFile::encodeName(QDir(folder(Folder::B)).filePath("saved.qvln"));
    ASSERT_TRUE(Module_Globals::WriteBinaryStream(QFile::decodeName(saved)));
    ASSERT_EQ(link(saved.constData(), (rootName + "/A/caf\xE9.qvln").constData()), 0);
    App::instance().openStartingFile(rootName + "/A/caf\xE9.qvln");
    ASSERT_EQ(Window1::instance()->windowTitle().toStdString(), "caf\u00E9.qvln");
    using enum Folder;
    ASSERT_NO_FATAL_FAILURE(take({"open", openModel, A, "", Any, nullptr}));
    ASSERT_NO_FATAL_FAILURE(take({"save", saveModel, A, "caf\u00E9.qvln", Any, "caf\u00E9.qvln"}));
    EXPECT_TRUE(QFileInfo(QDir(folder(A)).filePath("caf\u00E9.qvln")).isFile());
    EXPECT_EQ(Window1::instance()->windowTitle().toStdString(), "caf\u00E9.qvln");

    // In a folder whose name is not UTF-8, named from outside it and from within it.
    ASSERT_EQ(mkdir((rootName + "/caf\xE9").constData(), 0700), 0);
    ASSERT_EQ(link(saved.constData(), (rootName + "/caf\xE9/run.qvln").constData()), 0);
    const QByteArray started = QFile::encodeName(QDir::currentPath());
    for (const auto& [from, name] :
         {std::pair<QByteArray, QByteArray>{started, rootName + "/caf\xE9/run.qvln"},
          {rootName + "/caf\xE9", "run.qvln"}}) {
        SCOPED_TRACE(name.toStdString());
        Window1::instance()->setWindowTitle(QStringLiteral("Untitled"));
        ASSERT_EQ(chdir(from.constData()), 0);
        App::instance().openStartingFile(name);
        ASSERT_EQ(chdir(started.constData()), 0);
        ASSERT_EQ(Window1::instance()->windowTitle().toStdString(), "run.qvln");
        ASSERT_NO_FATAL_FAILURE(take({"save", saveModel, A, "run.qvln", Any, nullptr}));
    }
}

// A print to a file is a save like any other: the first offers the model's name as a PDF file in
// the working folder, the dialogs that follow start where it printed, and File > Print comes back
// printing to the file printed to last.
TEST_F(FileDialogStartTest, APrintToAFileOffersTheModelsNameAndCountsAsASave) {
    const auto expectFile = [](const QString& path, const QString& folder, const char* name) {
        EXPECT_EQ(QFileInfo(path).dir().canonicalPath().toStdString(),
                  QDir(folder).canonicalPath().toStdString());
        EXPECT_EQ(QFileInfo(path).fileName().toStdString(), name);
    };
    expectFile(print(QString()), QDir::currentPath(), "Untitled.pdf");
    ASSERT_NO_FATAL_FAILURE(
        take({"save", saveModel, Folder::Any, "Untitled.qvln", Folder::A, "lesson"}));
    const QString printed = QDir(folder(Folder::B)).filePath("plot.pdf");
    expectFile(print(printed), folder(Folder::A), "lesson.pdf");
    ASSERT_TRUE(QFile::exists(printed));
    ASSERT_NO_FATAL_FAILURE(
        take({"save after the print", saveModel, Folder::B, "lesson.qvln", Folder::Any, nullptr}));
    EXPECT_EQ(print(QString()).toStdString(), printed.toStdString());
}

} // namespace

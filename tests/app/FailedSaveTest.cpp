#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/PlaceModel.h"
#include "support/UnwritableFile.h"
#include "support/WindowFixture.h"

#include <QDirIterator>
#include <QMap>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace Module_Globals;

namespace {

const QString kWriteFailure = QStringLiteral(
    "The file is already in use or you do not have permission to write to that directory");

// Every way a file is written, as the user starts it. `handled` is what the command reports
// when the file could not be written; PDF export reports nothing.
struct Road {
    const char* name;
    const char* file;
    std::function<bool(FakeServices&, const QString& path)> run;
    std::optional<bool> handled;
};

bool answerSaveAndRun(FakeServices& services, const QString& path,
                      const std::function<bool()>& command) {
    services.answerSaveFile(path);
    return command();
}

const Road kRoads[] = {
    {"Save Model", "old.qvln",
     [](FakeServices& s, const QString& path) {
         return answerSaveAndRun(s, path, [] { return App::instance()._FileSaveModel_Action(); });
     },
     false},
    {"SVG", "old.svg",
     [](FakeServices& s, const QString& path) {
         return answerSaveAndRun(s, path, [] {
             return MenuBar1::instance().handlers().run(QStringLiteral("SavePlotSVG"));
         });
     },
     false},
    {"picture", "old.emf",
     [](FakeServices& s, const QString& path) {
         return answerSaveAndRun(s, path,
                                 [] { return Window1::instance()->_SavePlotPICT_Action(); });
     },
     false},
    {"PDF", "old.pdf",
     [](FakeServices& s, const QString& path) {
         return answerSaveAndRun(s, path, [] {
             Window1::instance()->DoSavePlotAsPDF();
             return false;
         });
     },
     std::nullopt},
    {"print to a file", "old.pdf",
     [](FakeServices& s, const QString& path) {
         s.answerPrinter(true, [path](QPrinter& printer) {
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(path);
         });
         return Window1::instance()->_FilePrint_Action();
     },
     true},
};

enum class Way { FullDisk, ReadOnlyFolder, NameOfAFolder, MissingFolder };

const struct {
    Way way;
    const char* name;
} kWays[] = {
    {Way::FullDisk, "a file-size limit"},
    {Way::ReadOnlyFolder, "a read-only folder"},
    {Way::NameOfAFolder, "the name of a folder"},
    {Way::MissingFolder, "a missing folder"},
};

// What a failed save must leave as it was: every file and folder under the folder, with each
// file's bytes, and the target itself (which lies elsewhere for the superuser). A new file may
// have no name until it is complete, so the files this process holds open there count too: a
// partly written one takes disk space as long as it is open.
QMap<QString, QByteArray> snapshot(const QString& folder, const QString& target) {
    QMap<QString, QByteArray> found{{target, readAll(target)}};
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        found[entry.filePath()] =
            entry.isDir() ? QByteArray("<folder>") : readAll(entry.filePath());
    }
    QDirIterator descriptors(QStringLiteral("/proc/self/fd"), QDir::AllEntries | QDir::System);
    while (descriptors.hasNext()) {
        char opened[4096] = {};
        const QByteArray link = QFile::encodeName(descriptors.next());
        if (readlink(link.constData(), opened, sizeof opened - 1) > 0 &&
            QString::fromLocal8Bit(opened).startsWith(folder + '/'))
            found[QStringLiteral("open: ") + QString::fromLocal8Bit(opened)] = {};
    }
    return found;
}

// A place where a save of `name` fails in the given way.
struct FailingPlace {
    QTemporaryDir dir;
    std::optional<UnwritableFile> unwritable;
    std::optional<FileSizeLimit> limit;
    QString folder;
    QString path;

    FailingPlace(Way way, const QString& name) : folder(dir.path()), path(dir.filePath(name)) {
        switch (way) {
        case Way::FullDisk: {
            // Far larger than any new file, so nothing of it may remain in a complete one.
            QByteArray old(100000, '\0');
            for (int i = 0; i < old.size(); ++i)
                old[i] = static_cast<char>('a' + i % 26);
            writeAll(path, old);
            break;
        }
        case Way::ReadOnlyFolder:
            unwritable.emplace(name);
            folder = unwritable->dir.path();
            path = unwritable->path;
            break;
        case Way::NameOfAFolder:
            QDir().mkpath(path);
            writeAll(path + "/notes.txt", "kept");
            break;
        case Way::MissingFolder:
            path = dir.filePath("missing/folder/" + name);
            break;
        }
    }
    // Writes fail from here on as they would on a full disk.
    void fillDisk(Way way) {
        if (way == Way::FullDisk)
            limit.emplace(512);
    }
};

using FailedSaveTest = WindowTest;

// Whichever way the file is written and whatever keeps it from being written, the command says
// so with the one message, reports failure where it reports anything, and leaves the folder as it
// was: the old file byte for byte, and no partly written file, not even while the message shows.
TEST_F(FailedSaveTest, ShowsTheMessageAndLeavesTheFolderAsItWas) {
    FileTypes1::_Initialize();
    placeModel(300, 250, 100, {30, 120});
    lines = true;
    triangle = true;
    Window1* window = Window1::instance();
    window->PlotCircle()->setChecked(true);
    window->PlotLines()->setChecked(true);
    window->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
    window->TextArea1()->clear();
    window->TextArea1()->appendReport(QStringLiteral("Start of Run"), {});
    for (const Road& road : kRoads) {
        for (const auto& way : kWays) {
            SCOPED_TRACE(std::string(road.name) + " into " + way.name);
            FailingPlace place(way.way, QString::fromLatin1(road.file));
            const auto before = snapshot(place.folder, place.path);
            ASSERT_FALSE(before.isEmpty());
            ScopedFakeServices services;
            std::optional<QMap<QString, QByteArray>> whileShown;
            services->whileShowingMessage = [&](const QString&) {
                whileShown = snapshot(place.folder, place.path);
            };
            place.fillDisk(way.way);
            const bool handled = road.run(*services, place.path);
            place.limit.reset();
            if (road.handled) {
                EXPECT_EQ(handled, *road.handled);
            }
            EXPECT_EQ(services->messages, std::vector<QString>{kWriteFailure});
            EXPECT_EQ(whileShown, before);
            EXPECT_EQ(snapshot(place.folder, place.path), before);
        }
    }
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled"));
}

} // namespace

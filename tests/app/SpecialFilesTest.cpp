#include "app/App.h"
#include "app/FileTypes1.h"
#include "model/outline/OutlineImport.h"
#include "support/FakeServices.h"
#include "support/ModelFileFixture.h"
#include "support/ModelSnapshot.h"
#include "support/PipeWriter.h"
#include "support/WindowFixture.h"

#include <sys/stat.h>

using namespace Module_Globals;

namespace {

const QString kNotAModel = QStringLiteral("File is not a Quorvalin 3 binary file.");

// The ways the user names a file to read.
struct Road {
    const char* name;
    std::function<void(FakeServices&, const QString& path)> open;
    bool model; // a model file's road, else the outline import's
};

const Road kRoads[] = {
    {"File > Open",
     [](FakeServices& s, const QString& path) {
         s.answerOpenFile(path);
         App::instance()._FileOpen_Action();
     },
     true},
    {"Import Text File",
     [](FakeServices& s, const QString& path) {
         s.answerOpenFile(path);
         App::instance()._FileImportTextFile_Action();
     },
     false},
    {"the command line or the desktop",
     [](FakeServices&, const QString& path) {
         App::instance().openStartingFile(QFile::encodeName(path));
     },
     true},
};

class SpecialFilesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        FileTypes1::_Initialize();
        Window1::instance();
    }
    QTemporaryDir dir;
};

// Every road to read a file takes only a regular one, and reads no more of it
// than it could accept: a device that never ends, a named pipe with no writer
// and a file of gigabytes are refused with the road's message, and nothing
// changes. A road that waited on a pipe or read a device for good would hang,
// which ctest's timeout ends.
TEST_F(SpecialFilesTest, EveryOpenRoadRefusesDevicesPipesAndHugeFilesAtOnce) {
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    PipeWriter writer(QFile::encodeName(pipe));
    // Sparse files: 4 GB of nothing, and a saved model followed by nearly as
    // much, which the model reader would take for its log.
    const QString huge = dir.filePath(QStringLiteral("huge"));
    writeAll(huge, {});
    ASSERT_TRUE(QFile::resize(huge, qint64{4} << 30));
    buildRichModel();
    const QString paddedModel = dir.filePath(QStringLiteral("padded.qvln"));
    ASSERT_TRUE(WriteBinaryStream(paddedModel));
    ASSERT_TRUE(QFile::resize(paddedModel, qint64{4} << 30));
    resetToCreation();
    placeModel(300, 250, 100, {30});
    Window1::instance()->TextArea1()->clear();
    Window1::instance()->TextArea1()->appendReport(QStringLiteral("my own run\n"), {});

    const struct {
        const char* name;
        QString path;
        const QString& importMessage;
    } files[] = {
        {"/dev/zero", QStringLiteral("/dev/zero"), outline_import::kRefusal},
        {"/dev/urandom", QStringLiteral("/dev/urandom"), outline_import::kRefusal},
        {"a named pipe", pipe, outline_import::kRefusal},
        {"a folder", dir.path(), outline_import::kRefusal},
        {"a sparse file of 4 GB", huge, outline_import::kTooManyPoints},
        {"a model padded to 4 GB", paddedModel, outline_import::kTooManyPoints},
    };
    const QByteArray model = modelSnapshot();
    for (const Road& road : kRoads)
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(road.name) + ": " + file.name);
            ScopedFakeServices services;
            road.open(*services, file.path);
            EXPECT_EQ(services->messages,
                      std::vector<QString>{road.model ? kNotAModel : file.importMessage});
            EXPECT_EQ(modelSnapshot(), model);
            EXPECT_EQ(Window1::instance()->windowTitle(), QStringLiteral("Untitled"));
            EXPECT_EQ(Window1::instance()->TextArea1()->logText(), QStringLiteral("my own run\n"));
        }
}

// A symbolic link to a regular file is as good as the file, on every road.
TEST_F(SpecialFilesTest, ALinkToARegularFileIsRead) {
    buildRichModel();
    const QString model = dir.filePath(QStringLiteral("run.qvln"));
    ASSERT_TRUE(WriteBinaryStream(model));
    const QString outlines = dir.filePath(QStringLiteral("outlines.txt"));
    writeAll(outlines, "1,1\n4,1\n4,3\n1,3\n");
    const QString modelLink = dir.filePath(QStringLiteral("link.qvln"));
    const QString outlinesLink = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(model, modelLink));
    ASSERT_TRUE(QFile::link(outlines, outlinesLink));

    ScopedFakeServices services;
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        resetToCreation();
        road.open(*services, road.model ? modelLink : outlinesLink);
        EXPECT_TRUE(services->messages.empty());
        EXPECT_EQ(road.model ? nlines : nFossil, road.model ? 2 : 1);
    }
}

} // namespace

#include "app/App.h"
#include "app/FileTypes1.h"
#include "support/FakeServices.h"
#include "support/ModelFileFixture.h"
#include "support/ModelSnapshot.h"
#include "support/PipeWriter.h"
#include "support/WindowFixture.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace Module_Globals;

namespace {

const QString kNotAModel = QStringLiteral("File is not a Quorvalin 3 binary file.");

// The model file the program is started with, named by the bytes main() is given: here a name
// in Latin-1 ("caf\xE9"), which is not UTF-8, can be written as the system holds it.
class StartingFileTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        FileTypes1::_Initialize();
        Window1::instance();
        ASSERT_EQ(mkdir(name("caf\xE9").constData(), 0700), 0);
    }
    // Qt cannot name the files whose names are not UTF-8, so they are removed here.
    void TearDown() override {
        std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString());
        WindowTest::TearDown();
    }

    // The name of a file in the test's folder, in the system's bytes.
    QByteArray name(const QByteArray& inFolder) const {
        return QFile::encodeName(dir.path()) + '/' + inFolder;
    }

    QTemporaryDir dir;
    ScopedFakeServices fake;
};

// Opened whatever the encoding of its name, and the window named after it as the user reads it:
// UTF-8 as such, a name that is not UTF-8 as Latin-1.
TEST_F(StartingFileTest, OpensTheModelWhateverTheEncodingOfItsName) {
    buildRichModel();
    const QString saved = dir.filePath(QStringLiteral("saved.qvln"));
    ASSERT_TRUE(WriteBinaryStream(saved));
    resetToCreation();
    App::instance().Event_OpenDocument(HandedFile(saved));
    const QByteArray model = modelSnapshot();

    const struct {
        QByteArray file;
        QString title;
    } cases[] = {
        {"caf\xC3\xA9.qvln", QStringLiteral("caf\u00E9.qvln")},
        {"caf\xE9.qvln", QStringLiteral("caf\u00E9.qvln")},
        {"caf\xE9/run.qvln", QStringLiteral("run.qvln")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toHex(' ').toStdString());
        ASSERT_EQ(link(QFile::encodeName(saved).constData(), name(c.file).constData()), 0);
        resetToCreation();
        Window1::instance()->setWindowTitle(QStringLiteral("Untitled"));
        App::instance().openStartingFile(name(c.file));
        EXPECT_TRUE(fake->messages.empty());
        EXPECT_EQ(modelSnapshot(), model);
        EXPECT_EQ(Window1::instance()->windowTitle(), c.title);
    }
}

// A name that is not UTF-8 and holds no model is refused as any other, with the model as it was: a
// missing file, a folder, and a named pipe that no program writes to (waiting on it would hang,
// which ctest's timeout ends).
TEST_F(StartingFileTest, RefusesWhatIsNoModelWhateverItsName) {
    ASSERT_EQ(mkfifo(name("pipe\xE9").constData(), 0600), 0);
    PipeWriter writer(name("pipe\xE9"));
    placeModel(300, 250, 100, {30});
    const QByteArray model = modelSnapshot();
    for (const char* file : {"missing\xE9.qvln", "caf\xE9", "pipe\xE9"}) {
        SCOPED_TRACE(QByteArray(file).toHex(' ').toStdString());
        fake->messages.clear();
        App::instance().openStartingFile(name(file));
        EXPECT_EQ(fake->messages, std::vector<QString>{kNotAModel});
        EXPECT_EQ(modelSnapshot(), model);
        EXPECT_EQ(Window1::instance()->windowTitle(), QStringLiteral("Untitled"));
    }
}

} // namespace

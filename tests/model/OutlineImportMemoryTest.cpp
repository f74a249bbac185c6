#include "model/OutlineImport.h"
#include "support/FileContents.h"
#include "support/PeakMemory.h"

#include <QTemporaryDir>

namespace {

// The import is run in a child process, so the peak is its own and not whatever the tests
// before it used.
TEST(OutlineImportMemory, RefusingAHugeFileTakesLittleMoreThanTheFileItself) {
    constexpr qsizetype kFileBytes = 100 << 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty-lines.txt"));
    writeAll(path, QByteArray(kFileBytes, '\n'));

    const PeakRise rise = peakRiseInChild(
        [&] { return std::holds_alternative<QString>(outline_import::parse(readAll(path))); });
    ASSERT_TRUE(rise.ran);
    EXPECT_TRUE(rise.succeeded) << "the file is refused";
    RecordProperty("peakRiseMiB", static_cast<int>(rise.bytes >> 20));
    // The file's bytes themselves, the sanitizers' bookkeeping of them, and little else.
    EXPECT_LT(rise.bytes, 3 * kFileBytes) << "peak rise of " << rise.bytes / (1 << 20) << " MiB";
}

} // namespace

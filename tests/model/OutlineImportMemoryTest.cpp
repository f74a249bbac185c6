#include "model/Module_Globals.h"
#include "model/outline/OutlineImport.h"
#include "support/FileContents.h"
#include "support/PeakMemory.h"

#include <QTemporaryDir>

namespace {

// Imports the file in a child process, so the peak is the import's own and not whatever the tests
// before it used. Reports -1 when the file is refused, else the bytes of the fossil arrays the
// import leaves in the model.
PeakRise importMeasured(const QString& path) {
    return peakRiseInChild([&]() -> long long {
        using namespace Module_Globals;
        auto read = outline_import::parse(readAll(path));
        if (std::holds_alternative<QString>(read))
            return -1;
        outline_import::store(std::get<outline_import::Outlines>(std::move(read)));
        const long long cells = (fossil.ubound(1) + 1) * (fossil.ubound(2) + 1);
        return 2 * cells * qsizetype(sizeof(Vertex)) +
               (nVertFossil.ubound() + 1) * qsizetype(sizeof(std::int64_t));
    });
}

QByteArray repeated(const QByteArray& piece, qsizetype times) {
    QByteArray bytes;
    bytes.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        bytes += piece;
    return bytes;
}

// Beyond the file's bytes, an import takes little more than the fossil arrays it fills: a
// refused file none at all, whatever its lines hold. The bounds leave room for the sanitizers'
// bookkeeping, which adds about a fifth to the file.
TEST(OutlineImportMemory, TakesLittleMoreThanTheFileAndTheFossilArrays) {
    constexpr qsizetype kHuge = 100 << 20;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool refused;
    };
    const Case cases[] = {
        {"empty lines", QByteArray(kHuge, '\n'), true},
        {"a line of commas", "1,2" + QByteArray(kHuge, ','), true},
        {"a line of blanks", "1 2" + QByteArray(kHuge, ' '), true},
        {"blanks before the second number", "1," + QByteArray(kHuge, ' ') + "2", true},
        // One number as long as the file, beside short lines of the same size (refused as more
        // points than the arrays take).
        {"one number filling the file", QByteArray(kHuge, '7') + ",1\n2,3\n", true},
        {"short lines", repeated("1,2\n", kHuge / 4), true},
        // Two million outlines of one vertex each.
        {"many tiny outlines", repeated("1,2\n\n3,4\n\n", 1'000'000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("outlines.txt"));
        writeAll(path, c.bytes);
        const PeakRise rise = importMeasured(path);
        ASSERT_TRUE(rise.ran);
        const bool refused = rise.reported < 0;
        EXPECT_EQ(refused, c.refused);
        const long long needed = c.bytes.size() + (refused ? 0 : rise.reported);
        RecordProperty(std::string(c.name) + " peakRiseMiB", static_cast<int>(rise.bytes >> 20));
        EXPECT_LT(rise.bytes, c.refused ? needed * 3 / 2 : needed * 5 / 4)
            << "peak rise of " << rise.bytes / (1 << 20) << " MiB";
    }
}

} // namespace

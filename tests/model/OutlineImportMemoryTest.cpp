#include "model/Module_Globals.h"
#include "model/OutlineImport.h"
#include "support/FileContents.h"

#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A figure in kB from /proc/self/status, such as the peak resident memory VmHWM.
long long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1));
    return -1;
}

struct Import {
    long long peakRise = -1; // bytes
    bool refused = false;
    long long arrayBytes = 0; // what the fossil arrays the import leaves take
};

// How far the peak resident memory of this process rises while it reads the file and imports
// it, up to storing the outlines in the model; the peak is reset to the current memory first.
Import importMeasured(const QString& path) {
    using namespace Module_Globals;
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = statusKb("VmHWM");
    Import import;
    auto read = outline_import::parse(readAll(path));
    import.refused = std::holds_alternative<QString>(read);
    if (!import.refused)
        outline_import::store(std::get<outline_import::Outlines>(std::move(read)));
    import.peakRise = (statusKb("VmHWM") - before) * 1024;
    const long long cells = (fossil.ubound(1) + 1) * (fossil.ubound(2) + 1);
    import.arrayBytes = 2 * cells * qsizetype(sizeof(Vertex)) +
                        (nVertFossil.ubound() + 1) * qsizetype(sizeof(std::int64_t));
    return import;
}

// The import is run in a child process, so the peak is its own and not whatever the tests
// before it used.
Import importInChild(const QString& path) {
    int result[2];
    if (pipe(result) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        const Import import = importMeasured(path);
        const bool written = write(result[1], &import, sizeof import) == sizeof import;
        _exit(written ? 0 : 1);
    }
    close(result[1]);
    Import import;
    const bool read = child > 0 && ::read(result[0], &import, sizeof import) == sizeof import;
    close(result[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? import : Import{};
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
// bookkeeping.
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
        // Two million outlines of one vertex each.
        {"many tiny outlines", repeated("1,2\n\n3,4\n\n", 1'000'000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("outlines.txt"));
        writeAll(path, c.bytes);
        const Import import = importInChild(path);
        ASSERT_GE(import.peakRise, 0) << "the child reported back";
        EXPECT_EQ(import.refused, c.refused);
        const long long needed = c.bytes.size() + (c.refused ? 0 : import.arrayBytes);
        RecordProperty(std::string(c.name) + " peakRiseMiB",
                       static_cast<int>(import.peakRise >> 20));
        EXPECT_LT(import.peakRise, c.refused ? 3 * needed : needed * 5 / 4)
            << "peak rise of " << import.peakRise / (1 << 20) << " MiB";
    }
}

} // namespace

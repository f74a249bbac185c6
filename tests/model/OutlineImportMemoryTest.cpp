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

// How far the peak resident memory of this process rises while it reads the file and imports
// it, in bytes; the peak is reset to the current memory first.
long long peakRiseOfImporting(const QString& path, bool& refused) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = statusKb("VmHWM");
    refused = std::holds_alternative<QString>(outline_import::parse(readAll(path)));
    return (statusKb("VmHWM") - before) * 1024;
}

// The import is run in a child process, so the peak is its own and not whatever the tests
// before it used.
TEST(OutlineImportMemory, RefusingAHugeFileTakesLittleMoreThanTheFileItself) {
    constexpr qsizetype kFileBytes = 100 << 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty-lines.txt"));
    writeAll(path, QByteArray(kFileBytes, '\n'));

    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool refused = false;
        const long long rise = peakRiseOfImporting(path, refused);
        const long long report[2] = {rise, refused};
        const bool written = write(result[1], report, sizeof report) == sizeof report;
        _exit(written ? 0 : 1);
    }
    close(result[1]);
    long long report[2] = {-1, 0};
    const bool read = ::read(result[0], report, sizeof report) == sizeof report;
    close(result[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(read && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(report[1]) << "the file is refused";
    RecordProperty("peakRiseMiB", static_cast<int>(report[0] >> 20));
    // The file's bytes themselves, the sanitizers' bookkeeping of them, and little else.
    EXPECT_LT(report[0], 3 * kFileBytes) << "peak rise of " << report[0] / (1 << 20) << " MiB";
}

} // namespace

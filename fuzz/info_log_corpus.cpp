// Writes the corpus of fuzz_info_log_deep: for each seed named, the bytes that make the fuzzer
// replay the test's random sequence of that seed, as many actions long as asked. The meaning of
// the bytes changes whenever the Info log's actions do; the corpus is written again then (README).
//   info_log_corpus <folder> <actions> <seed>...
#include "support/InfoLogChoices.h"
#include "support/InfoLogDifferential.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <folder> <actions> <seed>...\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const int actions = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        log_differential::ChoiceRecorder recorder(quint32(std::atoll(argv[i])));
        log_differential::LogBesidePlainEditor editors;
        const std::string difference =
            editors.run([&recorder](int from, int to) { return recorder(from, to); }, actions);
        QFile file(folder.filePath(QStringLiteral("seed-%1.bin").arg(argv[i])));
        if (!file.open(QIODevice::WriteOnly) || file.write(recorder.bytes()) < 0)
            return 1;
        std::printf("seed %s: %lld bytes%s%s\n", argv[i], qlonglong(recorder.bytes().size()),
                    difference.empty() ? "" : ", differs at ", difference.c_str());
    }
    return 0;
}

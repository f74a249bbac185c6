// What the Info log costs the user on the big model with the window shown: each road timed once
// with an empty log and once with a log at its capacity, in the same run, and given as the ratio
// full / empty. A log that costs the same at any size gives ratios near 1. Two rows give instead
// the memory the log keeps after opens and after it is emptied, counted in full logs' text.
#include "BenchModels.h"
#include "mainwindow/PrintAndPicture.h"
#include "model/ModelView.h"
#include "support/PeakMemory.h"

#include <QAccessible>
#include <QBuffer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <functional>

using namespace Module_Globals;

namespace {

// A log of lines of 64 characters, the newline included, `characters` long.
QString logOf(qsizetype characters) {
    QString text;
    text.reserve(characters);
    for (qsizetype i = 0; text.size() + 64 <= characters; ++i) {
        const QString number = QStringLiteral("entry %1 ").arg(i, 8, 10, QLatin1Char('0'));
        text += number + QString(63 - number.size(), u'.') + u'\n';
    }
    return text;
}

// One line `characters` long, of words of 60 letters.
QString oneLineOf(qsizetype characters) {
    QString line(characters, u'w');
    for (qsizetype i = 60; i < characters; i += 61)
        line[i] = u' ';
    return line;
}

void settle() { QApplication::processEvents(); }

void fillLog(const QString& text) {
    Window1::instance()->TextArea1()->clear();
    if (!text.isEmpty())
        modelView().appendLog(text);
    settle();
}

void fillLog(qsizetype characters) { fillLog(characters > 0 ? logOf(characters) : QString()); }

// The editor that shows the log, painted as the screen would.
void paintLog() {
    Window1::instance()->TextArea1()->findChild<QPlainTextEdit*>()->viewport()->repaint();
}

// The CPU time the calling thread has used, in seconds: the GUI thread's own work, without what
// other threads or other programs on a busy machine take.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times `road` after `prepare` (untimed), `rounds` times with each log, and reports the mean of
// each, wall and thread CPU time, and their ratio. The benchmark's own time is the full log's, or
// the second one named.
template <typename Prepare, typename Road>
void emptyAgainstFull(benchmark::State& state, int rounds, Prepare prepare, Road road,
                      const std::string& first = "empty", const std::string& second = "full") {
    double seconds[2] = {0, 0}, cpu[2] = {0, 0};
    for (auto _ : state) {
        for (const bool full : {false, true}) {
            for (int round = 0; round < rounds; ++round) {
                prepare(full);
                const double cpuBefore = threadCpuSeconds();
                QElapsedTimer clock;
                clock.start();
                road(full);
                seconds[full] += clock.nsecsElapsed() * 1e-9 / rounds;
                cpu[full] += (threadCpuSeconds() - cpuBefore) / rounds;
            }
        }
        state.SetIterationTime(seconds[1]);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters[first + "_ms"] = seconds[0] * 1e3 / runs;
    state.counters[first + "_cpu_ms"] = cpu[0] * 1e3 / runs;
    state.counters[second + "_ms"] = seconds[1] * 1e3 / runs;
    state.counters[second + "_cpu_ms"] = cpu[1] * 1e3 / runs;
    state.counters[second + "_per_" + first] = seconds[1] / seconds[0];
}

// One logged entry: a shear step's report, with the Info tab shown and painted.
void BM_LogEntry(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    Window1* window = Window1::instance();
    window->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    bool filled = false;
    emptyAgainstFull(
        state, 20,
        [&](bool full) {
            if (!full || !filled)
                fillLog(full ? kLogCapacity : 0);
            filled = full;
        },
        [&](bool) {
            SimpleShear = true;
            window->RecordStep(Window1::StepLog::SingleStep);
            paintLog();
            settle();
        });
}
BENCHMARK(BM_LogEntry)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Ten keys typed at the end of a log 1,000 characters short of its capacity, so nothing drops:
// the log of lines against the log of one line, which the view holds in pieces. The Info tab is
// shown and painted after each key.
void BM_TypeTenKeys(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    Window1* window = Window1::instance();
    window->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    window->activateWindow();
    int filled = -1;
    emptyAgainstFull(
        state, 5,
        [&](bool oneLine) {
            if (filled != oneLine) {
                const qsizetype length = kLogCapacity - 1000;
                fillLog(oneLine ? oneLineOf(length) : logOf(length));
                filled = oneLine;
            }
            window->TextArea1()->setFocus();
            window->TextArea1()->setCaret(window->TextArea1()->logLength());
            settle();
        },
        [&](bool) {
            for (int i = 0; i < 10; ++i) {
                const QString letter(QChar(u'a' + i));
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i, Qt::NoModifier, letter);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + i, Qt::NoModifier, letter);
                QApplication::sendEvent(QApplication::focusWidget(), &press);
                QApplication::sendEvent(QApplication::focusWidget(), &release);
                paintLog();
                settle();
            }
        },
        "lines", "one_line");
}
BENCHMARK(BM_TypeTenKeys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A model file whose stored log is empty, and one whose stored log is full: of lines, or `full`.
struct StoredLogs {
    QTemporaryDir dir;
    QString file[2];
    explicit StoredLogs(const QString& full = logOf(kLogCapacity)) {
        for (const bool isFull : {false, true}) {
            file[isFull] =
                dir.filePath(isFull ? QStringLiteral("full.qvln") : QStringLiteral("e.qvln"));
            fillLog(isFull ? full : QString());
            WriteBinaryStream(file[isFull]);
        }
        fillLog(0);
    }
};

// File > Open into an empty log, of a model whose stored log is empty or full.
void BM_OpenStoredLog(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    const StoredLogs logs;
    emptyAgainstFull(
        state, 2, [](bool) { fillLog(0); },
        [&](bool full) {
            OpenBinaryStream(logs.file[full]);
            settle();
        });
}
BENCHMARK(BM_OpenStoredLog)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The same open again, right after the first: with a full stored log it drops the oldest lines.
// The peak and resident memory after all the opens are reported above the empty log's.
void BM_OpenStoredLogAgain(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    const StoredLogs logs;
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts at the memory held now
    const long long before = statusKb("VmRSS");
    emptyAgainstFull(
        state, 3,
        [&](bool full) {
            fillLog(0);
            OpenBinaryStream(logs.file[full]);
            settle();
        },
        [&](bool full) {
            OpenBinaryStream(logs.file[full]);
            settle();
        });
    state.counters["peak_rise_MiB"] = static_cast<double>(statusKb("VmHWM") - before) / 1024;
    state.counters["resident_rise_MiB"] = static_cast<double>(statusKb("VmRSS") - before) / 1024;
    state.counters["log_MiB"] = static_cast<double>(kLogCapacity * 2) / (1 << 20);
}
BENCHMARK(BM_OpenStoredLogAgain)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The CPU time the whole process has used, all its threads together, in seconds.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// File > Open as the menu takes it, of a model whose stored log is full, with the Plot tab shown
// and the Info tab never shown: into an empty log, then again into the full log the first open
// left, which it replaces whole. The wall and the CPU time of each, the mean of three rounds; the
// benchmark's own time is the second open's wall time.
void BM_FileOpenFullLogOnPlotTab(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
    const StoredLogs logs;
    bench::benchServices().openPath = logs.file[true];
    constexpr int kRounds = 3;
    double wall[2] = {0, 0}, cpu[2] = {0, 0};
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            fillLog(0);
            for (const bool intoFull : {false, true}) {
                const double cpuBefore = processCpuSeconds();
                QElapsedTimer clock;
                clock.start();
                App::instance()._FileOpen_Action();
                settle();
                wall[intoFull] += clock.nsecsElapsed() * 1e-9 / kRounds;
                cpu[intoFull] += (processCpuSeconds() - cpuBefore) / kRounds;
            }
        }
        state.SetIterationTime(wall[1]);
    }
    state.counters["into_empty_ms"] = wall[0] * 1e3;
    state.counters["into_empty_cpu_ms"] = cpu[0] * 1e3;
    state.counters["into_full_ms"] = wall[1] * 1e3;
    state.counters["into_full_cpu_ms"] = cpu[1] * 1e3;
}
BENCHMARK(BM_FileOpenFullLogOnPlotTab)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The resident memory held above `empty` (kB of VmRSS, taken with the log empty), counted in
// full logs' UTF-16 text (32 MiB).
double residentInLogs(long long empty) {
    return static_cast<double>(statusKb("VmRSS") - empty) * 1024 / (kLogCapacity * 2);
}

// Opens a model eight times in a row, each time into the log the open before left, and reports the
// resident memory above `empty` after the first open and after the eighth. Timed: the eight opens.
template <typename Open> void openEightTimes(benchmark::State& state, long long empty, Open open) {
    double afterOne = 0, cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = threadCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        for (int count = 1; count <= 8; ++count) {
            open();
            settle();
            if (count == 1)
                afterOne = residentInLogs(empty);
        }
        state.SetIterationTime(clock.nsecsElapsed() * 1e-9);
        cpu = threadCpuSeconds() - cpuBefore;
    }
    state.counters["cpu_ms"] = cpu * 1e3;
    state.counters["resident_1_open_per_log_text"] = afterOne;
    state.counters["resident_8_opens_per_log_text"] = residentInLogs(empty);
}

// File > Open of a model whose stored log is full, eight times in a row, each into the log the
// one before left: the resident memory after the first open and after the eighth, which holds no
// more logs than the first. Timed: the eight opens.
void BM_OpenFullLogEightTimes(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    settle();
    const long long empty = statusKb("VmRSS");
    const StoredLogs logs;
    openEightTimes(state, empty, [&] { OpenBinaryStream(logs.file[true]); });
}
BENCHMARK(BM_OpenFullLogEightTimes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// File > Open as the menu takes it, eight times in a row, of a model saved with a log the program
// filled with its own reports (lines of 59 characters, the newline included) until the oldest
// went: such a log stands 52 characters under its capacity, more than the note takes, so each open
// keeps the last line of the log before and drops the rest under the note. The resident memory
// after the first open and after the eighth. Timed: the eight opens.
void BM_FileOpenFilledLogEightTimes(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    settle();
    const long long empty = statusKb("VmRSS");
    QString report;
    for (int line = 0; line < 1000; ++line)
        report += QStringLiteral("step %1: shear 0.0100, ellipse ratio 1.0100 at 12.50 deg\n")
                      .arg(line, 4, 10, QLatin1Char('0'));
    InfoLogArea* log = Window1::instance()->TextArea1();
    while (log->logLength() + report.size() <= kLogCapacity)
        modelView().appendLog(report);
    modelView().appendLog(report);
    const QTemporaryDir dir;
    SilentServices& services = bench::benchServices();
    services.savePath = services.openPath = dir.filePath(QStringLiteral("filled.qvln"));
    App::instance()._FileSaveModel_Action();
    settle();
    openEightTimes(state, empty, [] { App::instance()._FileOpen_Action(); });
}
BENCHMARK(BM_FileOpenFilledLogEightTimes)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The log filled to its capacity and emptied, four times: the resident memory while it was first
// full and after the fourth emptying, which gives back what the full log held. Timed: the four
// clears.
void BM_ClearFullLog(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    const QString full = logOf(kLogCapacity);
    settle();
    const long long empty = statusKb("VmRSS");
    double whileFull = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int round = 1; round <= 4; ++round) {
            modelView().appendLog(full);
            settle();
            if (round == 1)
                whileFull = residentInLogs(empty);
            QElapsedTimer clock;
            clock.start();
            Window1::instance()->TextArea1()->clear();
            settle();
            seconds += clock.nsecsElapsed() * 1e-9;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["resident_full_per_log_text"] = whileFull;
    state.counters["resident_then_empty_per_log_text"] = residentInLogs(empty);
}
BENCHMARK(BM_ClearFullLog)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// File > Open of a model whose stored log is one line as long as the whole log, into the shown
// Info tab, painted at the line's end.
void BM_OpenOneLongLine(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    Window1* window = Window1::instance();
    window->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    const StoredLogs logs(oneLineOf(kLogCapacity));
    emptyAgainstFull(
        state, 2, [](bool) { fillLog(0); },
        [&](bool full) {
            OpenBinaryStream(logs.file[full]);
            paintLog();
            settle();
        });
}
BENCHMARK(BM_OpenOneLongLine)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The Info tab shown for the first time in a fresh window, after the log was filled, and painted.
void BM_ShowInfoTab(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    emptyAgainstFull(
        state, 2,
        [&](bool full) {
            delete Window1::existing();
            bench::buildModel(bench::kBig);
            fillLog(full ? kLogCapacity : 0);
        },
        [&](bool) {
            Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
            paintLog();
            settle();
        });
}
BENCHMARK(BM_ShowInfoTab)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// File > Print to a PDF file: the plot and the log laid out on pages in memory. The full log is
// lines, or one line as long.
void printLogToPdf(benchmark::State& state, const QString& full) {
    const bench::OpenModel model(bench::kBig, state);
    Window1* window = Window1::instance();
    PlotExtent extent;
    window->GetMinMax(extent.xMin, extent.yMin, extent.xMax, extent.yMax);
    const auto plot = window->GetMyPlot();
    int pages = 1;
    emptyAgainstFull(
        state, 1, [&](bool isFull) { fillLog(isFull ? full : QString()); },
        [&](bool) {
            QBuffer document;
            document.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&document);
            pdf.setResolution(1200);
            pages = 1;
            printPlotAndLog(pdf, *plot, extent, window->TextArea1()->logText(),
                            [&](qsizetype) { return ++pages > 0; });
        });
    state.counters["full_pages"] = pages;
}
void BM_PrintLogToPdf(benchmark::State& state) { printLogToPdf(state, logOf(kLogCapacity)); }
void BM_PrintOneLongLineToPdf(benchmark::State& state) {
    printLogToPdf(state, oneLineOf(kLogCapacity));
}
BENCHMARK(BM_PrintLogToPdf)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOneLongLineToPdf)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Ten keys typed into a line of 16,000,000 characters, at its start (0) or its middle (1), then
// taken back with one Undo and brought again with one Redo; the line is a run without blanks, or
// words. Each of the three is timed, wall and the GUI thread's CPU time, the Info tab shown and
// painted after each key and press. The benchmark's own time is the ten keys'. unwrapped: the
// window is made so small that the log no longer wraps, and each piece of the line is a row.
void keysUndoRedo(benchmark::State& state, const QString& line, bool unwrapped = false) {
    const bench::OpenModel model(bench::kBig, state);
    Window1* window = Window1::instance();
    window->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    window->activateWindow();
    if (unwrapped) {
        window->resize(window->minimumSize());
        settle();
        const auto* editor = window->TextArea1()->findChild<QPlainTextEdit*>();
        if (editor->lineWrapMode() != QPlainTextEdit::NoWrap) {
            state.SkipWithError("the log still wraps");
            return;
        }
    }
    const auto press = [](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
        paintLog();
        settle();
    };
    const std::function<void()> roads[] = {
        [&] {
            for (int i = 0; i < 10; ++i)
                press(Qt::Key_A + i, Qt::NoModifier, QString(QChar(u'a' + i)));
        },
        [&] { press(Qt::Key_Z, Qt::ControlModifier, {}); },
        [&] { press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}); },
    };
    const char* names[] = {"keys", "undo", "redo"};
    double wall[3] = {0, 0, 0}, cpu[3] = {0, 0, 0};
    for (auto _ : state) {
        fillLog(line);
        window->TextArea1()->setFocus();
        window->TextArea1()->setCaret(state.range(0) == 0 ? 0 : line.size() / 2);
        settle();
        for (int road = 0; road < 3; ++road) {
            const double cpuBefore = threadCpuSeconds();
            QElapsedTimer clock;
            clock.start();
            roads[road]();
            wall[road] = clock.nsecsElapsed() * 1e-3 * 1e-3;
            cpu[road] = (threadCpuSeconds() - cpuBefore) * 1e3;
        }
        state.SetIterationTime(wall[0] * 1e-3);
    }
    for (int road = 0; road < 3; ++road) {
        state.counters[std::string(names[road]) + "_ms"] = wall[road];
        state.counters[std::string(names[road]) + "_cpu_ms"] = cpu[road];
    }
}
void BM_KeysUndoRedoInARun(benchmark::State& state) {
    keysUndoRedo(state, QString(16'000'000, u'w'));
}
void BM_KeysUndoRedoInWords(benchmark::State& state) { keysUndoRedo(state, oneLineOf(16'000'000)); }
BENCHMARK(BM_KeysUndoRedoInARun)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeysUndoRedoInWords)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
void BM_KeysUndoRedoInWordsUnwrapped(benchmark::State& state) {
    keysUndoRedo(state, oneLineOf(16'000'000), true);
}
BENCHMARK(BM_KeysUndoRedoInWordsUnwrapped)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// What a word costs in one line of 16,000,000 characters, with the Info tab shown: `action` at
// five places of a line of words of 60 letters, against the same in a run without a blank (a long
// number, one word the whole line long), in the same run. The wall and the GUI thread's CPU time
// per action, the mean of the five places; the benchmark's own time is the run's wall time.
template <typename Action> void wordsAgainstRun(benchmark::State& state, Action action) {
    const bench::OpenModel model(bench::kBig, state);
    Window1* window = Window1::instance();
    window->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    window->activateWindow();
    constexpr qsizetype kLength = 16'000'000;
    constexpr int kPlaces = 5;
    double wall[2] = {0, 0}, cpu[2] = {0, 0};
    for (auto _ : state) {
        for (const bool run : {false, true}) {
            QString line = oneLineOf(kLength);
            if (run) {
                for (qsizetype i = 0; i < kLength; ++i)
                    line[i] = QChar(char16_t(u'0' + i % 10));
            }
            fillLog(line);
            for (int place = 1; place <= kPlaces; ++place) {
                const qsizetype at = kLength * place / (kPlaces + 1) + 7;
                const double cpuBefore = threadCpuSeconds();
                QElapsedTimer clock;
                clock.start();
                action(at);
                wall[run] += clock.nsecsElapsed() * 1e-9 / kPlaces;
                cpu[run] += (threadCpuSeconds() - cpuBefore) / kPlaces;
            }
        }
        state.SetIterationTime(wall[1]);
    }
    state.counters["words_ms"] = wall[0] * 1e3;
    state.counters["words_cpu_ms"] = cpu[0] * 1e3;
    state.counters["run_ms"] = wall[1] * 1e3;
    state.counters["run_cpu_ms"] = cpu[1] * 1e3;
    state.counters["run_per_words"] = wall[1] / wall[0];
}

// A screen reader's read of the word at an offset, as it asks at each move of the caret.
void BM_WordReadInARunWithoutBlanks(benchmark::State& state) {
    wordsAgainstRun(state, [](qsizetype at) {
        auto* editor = Window1::instance()->TextArea1()->findChild<QPlainTextEdit*>();
        int start = 0, end = 0;
        benchmark::DoNotOptimize(
            QAccessible::queryAccessibleInterface(editor)->textInterface()->textAtOffset(
                int(at), QAccessible::WordBoundary, &start, &end));
    });
}
BENCHMARK(BM_WordReadInARunWithoutBlanks)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Ctrl+Right from an offset, the view then following the caret and painted.
void BM_CtrlRightInARunWithoutBlanks(benchmark::State& state) {
    wordsAgainstRun(state, [](qsizetype at) {
        InfoLogArea* log = Window1::instance()->TextArea1();
        log->setFocus();
        log->setCaret(at);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        paintLog();
        settle();
    });
}
BENCHMARK(BM_CtrlRightInARunWithoutBlanks)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

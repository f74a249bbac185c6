/*
 * Times saving and reopening a long run's model file. buildLongRun fills the global model directly
 * rather than by stepping, and each benchmark then writes or reads that model at a path inside a
 * temporary directory.
 */
#include "BenchModels.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Module_Globals;

namespace {

// A long classroom run: four lines after 10,000 steps and 100 outlines of 400 vertices. The
// history is filled in directly; only its size matters to the file.
void buildLongRun() {
    bench::benchServices();
    ResetToCreation();
    box = circle = triangle = lines = FossilEntered = true;
    nlines = 4;
    nstep = 10000;
    // Each of the four lines gives two path rows, so 8 rows, filled for every step k from 0 to
    // nstep.
    ParticlePaths.resize(2 * nlines, nstep);
    allLines.resize(nlines + 3, nstep);
    for (std::int64_t k = 0; k <= nstep; ++k) {
        for (std::int64_t p = 1; p <= 2 * nlines; ++p)
            ParticlePaths(p, k) = {400.0 + p + k * 0.01, 300.0 - p - k * 0.02};
        for (std::int64_t m = 1; m <= nlines + 3; ++m)
            allLines(m, k) = {100.0 + k * 0.01, 30.0 + m, 0.001, k * 0.001};
    }
    nFossil = 100;
    nVertFossil.resize(nFossil);
    fossil.resize(nFossil, 400);
    initfossil.resize(nFossil, 400);
    // The deformed and original outlines get the same coordinates, giving 100 × 400 vertices in
    // each table.
    for (std::int64_t f = 1; f <= nFossil; ++f) {
        nVertFossil(f) = 400;
        for (std::int64_t v = 1; v <= 400; ++v)
            fossil(f, v) = initfossil(f, v) = {300.0 + f, 200.0 + v * 0.5};
    }
}

void BM_SaveLongRun(benchmark::State& state) {
    buildLongRun();
    // The directory and the run.qvln file in it are removed when dir leaves scope at the end of
    // the benchmark.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.qvln"));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBinaryStream(path));
    delete Window1::existing(); // before the menu bar goes at exit
}
BENCHMARK(BM_SaveLongRun)->Unit(benchmark::kMillisecond);

void BM_OpenLongRun(benchmark::State& state) {
    buildLongRun();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.qvln"));
    // Written once before the timed loop, so every iteration opens the same file and the cost of
    // writing is left out.
    WriteBinaryStream(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenBinaryStream(path));
    delete Window1::existing();
}
BENCHMARK(BM_OpenLongRun)->Unit(benchmark::kMillisecond);

} // namespace

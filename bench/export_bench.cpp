// Saving and opening the big model, and writing its plot as SVG, PDF and EMF, each through the
// command the user runs (the save dialog answered with a file in a temporary folder).
#include "BenchModels.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Module_Globals;

namespace {

// The big model with the save dialog pointed at a fresh file named `name`.
struct BigModelWithFile {
    bench::OpenModel model;
    QTemporaryDir dir;
    QString path;
    BigModelWithFile(const char* name, benchmark::State& state) : model(bench::kBig, state) {
        path = dir.filePath(QString::fromLatin1(name));
        bench::benchServices().savePath = path;
        Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
    }
};

void BM_SaveBig(benchmark::State& state) {
    BigModelWithFile model("big.qvln", state);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBinaryStream(model.path));
}
BENCHMARK(BM_SaveBig)->Unit(benchmark::kMillisecond);

void BM_OpenBig(benchmark::State& state) {
    BigModelWithFile model("big.qvln", state);
    WriteBinaryStream(model.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenBinaryStream(model.path));
}
BENCHMARK(BM_OpenBig)->Unit(benchmark::kMillisecond);

void BM_ExportSvg(benchmark::State& state) {
    BigModelWithFile model("plot.svg", state);
    for (auto _ : state)
        benchmark::DoNotOptimize(Window1::instance()->_SavePlotSVG_Action());
}
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond);

void BM_ExportPdf(benchmark::State& state) {
    BigModelWithFile model("plot.pdf", state);
    for (auto _ : state)
        Window1::instance()->DoSavePlotAsPDF();
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

void BM_ExportEmf(benchmark::State& state) {
    BigModelWithFile model("plot.emf", state);
    for (auto _ : state)
        benchmark::DoNotOptimize(Window1::instance()->_SavePlotPICT_Action());
}
BENCHMARK(BM_ExportEmf)->Unit(benchmark::kMillisecond);

} // namespace

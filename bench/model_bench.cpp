// The increment alone, without drawing.
#include "BenchModels.h"

#include <benchmark/benchmark.h>

using namespace Module_Globals;

namespace {

// One step of the big model: every point of its 100 outlines of 400 vertices moves, and the
// step is measured and recorded in the history and the step table.
void BM_IncrementWithFossils(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    for (auto _ : state)
        bench::oneMoreStep([] {});
}
BENCHMARK(BM_IncrementWithFossils)->Unit(benchmark::kMillisecond);

// Every step appends a column to the history tables; a whole run must stay linear in steps.
void BM_SuccessiveIncrements(benchmark::State& state) {
    const bench::OpenModel model({1, 0, 0}, state);
    for (auto _ : state) {
        state.PauseTiming();
        resetToCreation();
        bench::placeObjects(0, 0);
        state.ResumeTiming();
        bench::runSteps(state.range(0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SuccessiveIncrements)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

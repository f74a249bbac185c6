#include "model/Module_Globals.h"

#include <benchmark/benchmark.h>

using namespace Module_Globals;

namespace {

// A fresh model placed in the square of half side 100 about (400, 300), with four lines.
void placeFreshModel() {
    ResetToCreation();
    circle = true;
    nlines = 4;
    Langle(1) = 0;
    Langle(2) = 30;
    Langle(3) = 90;
    Langle(4) = 135;
    BoxCoords(0) = {400, 300};
    BoxCoords(1) = {300, 200};
    BoxCoords(2) = {500, 200};
    BoxCoords(3) = {500, 400};
    BoxCoords(4) = {300, 400};
    CircCenter = BoxCoords(0);
    circRad = 100;
    LoadCircle();
    LoadTri();
    LoadLines();
    AddtoAllLines();
}

// Imported fossil outlines: `outlines` of `vertices` points each, scattered about the centre.
void addFossils(std::int64_t outlines, std::int64_t vertices) {
    nFossil = outlines;
    nVertFossil.resize(outlines);
    fossil.resize(outlines, vertices);
    for (std::int64_t f = 1; f <= outlines; ++f) {
        nVertFossil(f) = vertices;
        for (std::int64_t v = 1; v <= vertices; ++v)
            fossil(f, v) = {300.0 + static_cast<double>(f), 200.0 + static_cast<double>(v) / 2};
    }
    initfossil = fossil;
    FossilEntered = true;
}

// Alternating shear keeps the model bounded however many steps the benchmark runs.
void nextSimpleShearStep() {
    ++nstep;
    gam = nstep % 2 == 0 ? 0.05 : -0.05;
    SimpleT();
}

void BM_IncrementWithFossils(benchmark::State& state) {
    placeFreshModel();
    addFossils(100, 400);
    for (auto _ : state)
        nextSimpleShearStep();
    benchmark::DoNotOptimize(fossil(100, 400));
    ResetToCreation();
}
BENCHMARK(BM_IncrementWithFossils);

// Every step appends a column to the history tables; the whole run must stay linear in steps.
void BM_SuccessiveIncrements(benchmark::State& state) {
    for (auto _ : state) {
        placeFreshModel();
        for (std::int64_t n = 0; n < state.range(0); ++n)
            nextSimpleShearStep();
        benchmark::DoNotOptimize(allLines(7, nstep));
    }
    state.SetComplexityN(state.range(0));
    ResetToCreation();
}
BENCHMARK(BM_SuccessiveIncrements)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity(benchmark::oN);

} // namespace

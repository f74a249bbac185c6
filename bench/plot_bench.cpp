#include "BenchModels.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/SceneRenderer.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace Module_Globals;

namespace {

// A model with every layer on: box, circle, triangle, 4 lines, 100 fossil outlines of 400
// vertices, placed at the middle of the layout's plot canvas, then `steps` simple-shear steps.
void busyModel(int steps) {
    bench::benchServices();
    ResetToCreation();
    box = circle = triangle = lines = true;
    TriBisectors = true;
    nlines = 4;
    const double angles[] = {0, 30, 60, -45};
    for (int i = 1; i <= 4; ++i) {
        Langle(i) = angles[i - 1];
        lineStyle(i) = Style{1, 0, 0, 0x000000, 100, 0};
    }
    BoxCoords(0) = {623, 325};
    BoxCoords(1) = {523, 225};
    BoxCoords(2) = {723, 225};
    BoxCoords(3) = {723, 425};
    BoxCoords(4) = {523, 425};
    CircCenter = BoxCoords(0);
    circRad = 100;
    LoadCircle();
    LoadTri();
    LoadLines();
    AddtoAllLines();

    FossilEntered = true;
    nFossil = 100;
    nVertFossil.resize(100);
    fossil.resize(100, 400);
    initfossil.resize(100, 400);
    for (int f = 1; f <= 100; ++f) {
        nVertFossil(f) = 400;
        const double cx = 60 + ((f - 1) % 10) * 112.0, cy = 60 + ((f - 1) / 10) * 58.0;
        for (int v = 1; v <= 400; ++v) {
            const double a = 2 * M_PI * v / 400;
            fossil(f, v) = initfossil(f, v) = {cx + 50 * std::cos(a), cy + 25 * std::sin(a)};
        }
    }
    SimpleShear = true;
    gam = 0.01;
    for (int k = 0; k < steps; ++k) {
        ++nstep;
        SimpleT();
    }
    for (QAction* mark :
         {PlotBox(), PlotCircle(), PlotTriangle(), PlotLines(), PlotFossil(), PlotPrincipalAxes(),
          PlotLNFE(), PlotParticlePaths(), PlotShowOriginalObjects()})
        mark->setChecked(true);
}

// Building and painting the whole plot scene into the layout's canvas size.
void BM_BuildAndPaintPlot(benchmark::State& state) {
    busyModel(static_cast<int>(state.range(0)));
    Window1* window = Window1::instance();
    QImage image(1247, 650, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        drawScene(painter, *window->GetMyPlot());
    }
    ResetToCreation();
}
BENCHMARK(BM_BuildAndPaintPlot)->Arg(200)->Unit(benchmark::kMillisecond);

// One animation tick late in a long run: an increment, the scene built and painted.
void BM_AnimationTick(benchmark::State& state) {
    busyModel(static_cast<int>(state.range(0)));
    Window1* window = Window1::instance();
    QImage image(1247, 650, QImage::Format_ARGB32_Premultiplied);
    gam = 1e-6; // keeps the model almost still however many ticks the benchmark runs
    for (auto _ : state) {
        ++nstep;
        SimpleT();
        image.fill(Qt::white);
        QPainter painter(&image);
        drawScene(painter, *window->GetMyPlot());
    }
    ResetToCreation();
}
BENCHMARK(BM_AnimationTick)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

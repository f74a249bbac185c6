#pragma once

// The models the tick and export benchmarks run on, built the way a student builds them: the
// program's start-up defaults, objects placed in a square, fossil outlines, then a run of real
// simple-shear increments that add up to a shear of 2 however many steps it takes.

#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "mainwindow/WindowLayout.h"
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/ListBox.h"
#include "support/SilentServices.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QSize>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>

namespace bench {

// The plot canvas at the main window's designed size.
inline constexpr int kCanvasWidth = window_layout::kCanvasRect.width();
inline constexpr int kCanvasHeight = window_layout::kCanvasRect.height();

struct ModelSize {
    std::int64_t steps;
    std::int64_t outlines;
    std::int64_t vertices;
};

inline constexpr ModelSize kBig{5000, 100, 400};
inline constexpr ModelSize kClassroom{100, 3, 200};

// The application and the quiet services, once per process. The application is left to the
// end of the process; the main window is closed by each benchmark (OpenModel), so nothing of it
// is left to destroy after Qt's own statics have gone.
inline SilentServices& benchServices() {
    static SilentServices* installed = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "quorvalin_bench";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        // QUORVALIN_BENCH_POOL_THREADS=1 leaves the canvas one pool thread, which then draws
        // every frame whole: the pipeline on one core, to set the threads' gain against.
        if (const int threads = qEnvironmentVariableIntValue("QUORVALIN_BENCH_POOL_THREADS");
            threads > 0)
            QThreadPool::globalInstance()->setMaxThreadCount(threads);
        FileTypes1::_Initialize(); // the save dialogs' filters, as main() sets them up
        auto services = std::make_unique<SilentServices>();
        SilentServices* raw = services.get();
        setServices(std::move(services));
        return raw;
    }();
    return *installed;
}

// Each step shears by the same amount, so a model of any step count ends in the same shape:
// the box's top edge 2 half-sides to the right of its bottom edge.
inline void runSteps(std::int64_t steps) {
    using namespace Module_Globals;
    gam = 2.0 / static_cast<double>(steps);
    for (std::int64_t n = 0; n < steps; ++n)
        stepModel(StepKind::Simple);
}

// Places the objects in a reset model, with four lines and the given fossil outlines, and
// records step 0.
inline void placeObjects(std::int64_t outlines, std::int64_t vertices) {
    using namespace Module_Globals;
    // A square of half side 150 in the middle of the canvas leaves room for a shear of 2.
    const double cx = kCanvasWidth / 2.0, cy = kCanvasHeight / 2.0, half = 150;
    box = circle = triangle = lines = true;
    nlines = 4;
    for (int i = 1; i <= 4; ++i)
        Langle(i) = 45.0 * (i - 1);
    BoxCoords(0) = {cx, cy};
    BoxCoords(1) = {cx - half, cy - half};
    BoxCoords(2) = {cx + half, cy - half};
    BoxCoords(3) = {cx + half, cy + half};
    BoxCoords(4) = {cx - half, cy + half};
    for (int k = 0; k <= 4; ++k)
        InitBoxCoords(k) = BoxCoords(k);
    CircCenter = BoxCoords(0);
    circRad = half;
    LoadCircle();
    LoadTri();
    LoadLines();

    // Oval outlines on a grid over the square, each a little different.
    if (outlines > 0) {
        nFossil = outlines;
        nVertFossil.resize(outlines);
        fossil.resize(outlines, vertices);
        const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(outlines)));
        const double cell = 2 * half / static_cast<double>(side);
        for (std::int64_t f = 1; f <= outlines; ++f) {
            nVertFossil(f) = vertices;
            const double fx = cx - half + cell * (static_cast<double>((f - 1) % side) + 0.5);
            const double fy = cy - half + cell * (static_cast<double>((f - 1) / side) + 0.5);
            for (std::int64_t v = 1; v <= vertices; ++v) {
                const double a = 2 * M_PI * static_cast<double>(v) / static_cast<double>(vertices);
                const double r = cell * (0.4 + 0.03 * std::sin(7 * a + static_cast<double>(f)));
                fossil(f, v) = {fx + r * std::cos(a), fy + 0.6 * r * std::sin(a)};
            }
        }
        initfossil = fossil;
        FossilEntered = true;
    }
    AddtoAllLines();
}

// Builds the model of the given size in the main window, with every layer of the plot on.
inline void buildModel(const ModelSize& size) {
    benchServices();
    Module_Globals::resetToCreation();
    App::instance().Event_Open();
    Window1* window = Window1::instance();
    window->setContentSize(window_layout::kDesignSize.width(), window_layout::kDesignSize.height());
    // The window keeps within its screen, and the offscreen screen is narrower than the canvas
    // the figures are for: grow the window past it by what the canvas still lacks.
    const QSize lacking = QSize(kCanvasWidth, kCanvasHeight) - window->Canvas1()->size();
    window->resize(window->size() + lacking);
    window->layout()->activate();
    for (QAction* mark :
         {window->PlotBox(), window->PlotCircle(), window->PlotTriangle(), window->PlotLines(),
          window->PlotFossil(), window->PlotPrincipalAxes(), window->PlotLNFE(),
          window->PlotParticlePaths(), window->PlotShowOriginalObjects()})
        mark->setChecked(true);
    placeObjects(size.outlines, size.vertices);
    runSteps(size.steps);
}

// A benchmark's model in its own main window, closed again when the benchmark ends. It fails the
// benchmark when a message box was shown meanwhile: a save that could not write, say, would have
// timed something other than what the benchmark names.
class OpenModel {
public:
    OpenModel(const ModelSize& size, benchmark::State& state) : state_(state) {
        benchServices().messages.clear();
        buildModel(size);
        const QSize canvas = Window1::instance()->Canvas1()->size();
        if (canvas != QSize(kCanvasWidth, kCanvasHeight))
            state.SkipWithError(QStringLiteral("the canvas is %1 x %2 pixels")
                                    .arg(canvas.width())
                                    .arg(canvas.height())
                                    .toStdString()
                                    .c_str());
    }
    ~OpenModel() {
        delete Window1::existing();
        const std::vector<QString>& shown = benchServices().messages;
        if (!shown.empty())
            state_.SkipWithError(("message shown: " + shown.front().toStdString()).c_str());
    }
    OpenModel(const OpenModel&) = delete;
    OpenModel& operator=(const OpenModel&) = delete;

private:
    benchmark::State& state_;
};

// One more step of the open model, then `then` (a paint, say); afterwards the step counter and
// the step table's new row are wound back, and the next step shears the other way. However
// many times a benchmark calls it, the model keeps its stated size and the next step rewrites
// the same history column.
template <typename Then> void oneMoreStep(Then then) {
    using namespace Module_Globals;
    gam = -gam;
    stepModel(StepKind::Simple);
    then();
    --nstep;
    ListBox* table = Window1::instance()->Listbox1();
    table->setRowCount(table->rowCount() - 1);
}

} // namespace bench

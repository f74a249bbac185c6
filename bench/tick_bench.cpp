// One animation tick as the screen sees it: the increment, then the plot canvas building the
// scene afresh and painting it antialiased into its image, as a paint of the canvas does.
#include "BenchModels.h"
#include "platform/scene/SceneWalker.h"
#include "platform/widgets/CanvasWidget.h"
#include "plot/PlotBuilders.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace Module_Globals;

namespace {

// One more step, drawn by the plot canvas as a paint would draw it.
void tick() {
    bench::oneMoreStep([] { Window1::instance()->Canvas1()->renderFrame(); });
}

void BM_TickBig(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    for (auto _ : state)
        tick();
}
BENCHMARK(BM_TickBig)->Unit(benchmark::kMillisecond);

void BM_TickClassroom(benchmark::State& state) {
    const bench::OpenModel model(bench::kClassroom, state);
    for (auto _ : state)
        tick();
}
BENCHMARK(BM_TickClassroom)->Unit(benchmark::kMillisecond);

// The same models without the undeformed objects, as the plot starts: nothing stays drawn between
// ticks.
void BM_TickBigWithoutOriginals(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    Window1::instance()->PlotShowOriginalObjects()->setChecked(false);
    for (auto _ : state)
        tick();
}
BENCHMARK(BM_TickBigWithoutOriginals)->Unit(benchmark::kMillisecond);

void BM_TickClassroomWithoutOriginals(benchmark::State& state) {
    const bench::OpenModel model(bench::kClassroom, state);
    Window1::instance()->PlotShowOriginalObjects()->setChecked(false);
    for (auto _ : state)
        tick();
}
BENCHMARK(BM_TickClassroomWithoutOriginals)->Unit(benchmark::kMillisecond);

// The big model at other step counts: a tick must cost in proportion to the steps drawn.
void BM_TickSteps(benchmark::State& state) {
    const bench::OpenModel model({state.range(0), bench::kBig.outlines, bench::kBig.vertices},
                                 state);
    for (auto _ : state)
        tick();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TickSteps)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The Mohr's circle diagram of the big model, built and painted on its own canvas.
void BM_MohrScene(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    for (auto _ : state)
        Window1::instance()->MohrCanvas()->renderFrame();
}
BENCHMARK(BM_MohrScene)->Unit(benchmark::kMillisecond);

// --- The big plot for the matplotlib comparison -------------------------------------------

QString hexColor(Color c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')); }

QJsonArray pointAt(const scene::Placement& at, double x, double y) { return {at.x(x), at.y(y)}; }

QJsonObject lookOf(const scene::Look& look, const scene::Placement& at) {
    return {{"edge", hexColor(look.pen.color)},
            {"edgeAlpha", look.pen.opacity / 100},
            {"width", look.pen.width * at.scale},
            {"face", hexColor(look.brush.color)},
            {"faceAlpha", look.brush.opacity / 100}};
}

// The shapes of a plot scene by kind, as the scene walker hands them to every back-end, in
// drawing order within each kind; runs of connected segments of one look become one polyline,
// as the screen renderer draws them. The plot has no other kinds of shape.
class JsonSink : public scene::SceneSink {
public:
    QJsonObject document() const {
        QJsonArray polylines;
        for (const Run& run : runs_) {
            QJsonObject polyline = run.look;
            polyline["points"] = run.points;
            polylines.append(polyline);
        }
        return {{"polygons", polygons_},
                {"polylines", polylines},
                {"ovals", ovals_},
                {"texts", texts_}};
    }

    void figure(std::span<const scene::Figure::Line> lines, const scene::Look& look,
                const scene::Placement& at) override {
        QJsonArray points;
        for (const scene::Figure::Line& l : lines)
            points.append(pointAt(at, l.x1, l.y1));
        QJsonObject polygon = lookOf(look, at);
        polygon["points"] = points;
        polygons_.append(polygon);
    }

    void segment(QPointF from, QPointF to, const scene::Pen& pen,
                 const scene::Placement& at) override {
        const QJsonArray start = pointAt(at, from.x(), from.y());
        const QJsonObject look = lookOf({pen, {}}, at);
        if (runs_.empty() || runs_.back().look != look || runs_.back().points.last() != start)
            runs_.push_back({look, QJsonArray{start}});
        runs_.back().points.append(pointAt(at, to.x(), to.y()));
    }

    void oval(QPointF centre, QSizeF size, const scene::Look& look,
              const scene::Placement& at) override {
        QJsonObject oval = lookOf(look, at);
        oval["center"] = pointAt(at, centre.x(), centre.y());
        oval["size"] = QJsonArray{size.width() * at.scale, size.height() * at.scale};
        ovals_.append(oval);
    }

    void text(const scene::Text& text, const QFont&, const scene::Brush& colour,
              const scene::Placement& at) override {
        QJsonObject json = lookOf({{}, colour}, at);
        json["at"] = pointAt(at, text.x, text.y);
        json["text"] = text.text;
        json["size"] = text.size * at.scale;
        texts_.append(json);
    }

    void rectangle(QRectF, const scene::Look&, const scene::Placement&) override {}
    void roundRectangle(QRectF, QSizeF, const scene::Look&, const scene::Placement&) override {}
    void arc(QPointF, QSizeF, double, double, const scene::Look&,
             const scene::Placement&) override {}
    void pixmap(QPointF, const QImage&, const scene::Placement&) override {}

private:
    struct Run {
        QJsonObject look;
        QJsonArray points;
    };
    QJsonArray polygons_, ovals_, texts_;
    std::vector<Run> runs_;
};

// The shapes of one layer of the plot, as JsonSink writes them.
QJsonObject layerDocument(const scene::Shape* layer) {
    JsonSink json;
    if (layer)
        scene::walkScene(*layer, json);
    return json.document();
}

// Builds and paints the big model's plot without the increment, the part matplotlib is
// compared with. With QUORVALIN_BENCH_SCENE set, the plot is written there first as JSON, in its
// two layers: the kept one (the undeformed objects) and the one drawn over it.
void BM_PlotBig(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    if (const QString path = qEnvironmentVariable("QUORVALIN_BENCH_SCENE"); !path.isEmpty()) {
        const plot::PlotLayers layers = plot::plotLayers(Window1::instance()->plotMarks());
        const QJsonObject document{{"width", bench::kCanvasWidth},
                                   {"height", bench::kCanvasHeight},
                                   {"kept", layerDocument(layers.undeformed.get())},
                                   {"over", layerDocument(layers.deformed.get())}};
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(document).toJson(QJsonDocument::Compact));
    }
    for (auto _ : state)
        Window1::instance()->Canvas1()->renderFrame();
}
BENCHMARK(BM_PlotBig)->Unit(benchmark::kMillisecond);

// The part of BM_PlotBig that the paint handler does on the GUI thread before any drawing: the
// big model's plot scene built from the model and the Plot menu's marks, without the window.
void BM_PlotSceneBig(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    const plot::PlotMarks marks = Window1::instance()->plotMarks();
    for (auto _ : state)
        benchmark::DoNotOptimize(plot::plotScene(marks));
}
BENCHMARK(BM_PlotSceneBig)->Unit(benchmark::kMillisecond);

} // namespace

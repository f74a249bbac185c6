// One animation tick as the screen sees it: the increment, then the plot canvas building the
// scene afresh and painting it antialiased into its image, as a paint of the canvas does.
#include "BenchModels.h"
#include "platform/widgets/CanvasWidget.h"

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

QJsonObject lookOf(const scene::Shape& s) {
    return {{"edge", hexColor(s.borderColor)},
            {"edgeAlpha", s.borderOpacity / 100},
            {"width", s.borderWidth},
            {"face", hexColor(s.fillColor)},
            {"faceAlpha", s.fillOpacity / 100}};
}

// The shapes of a plot scene by kind, in drawing order within each kind; runs of connected
// segments of one look become one polyline, as the screen renderer draws them.
struct SceneJson {
    QJsonArray polygons, ovals, texts;
    struct Run {
        QJsonObject look;
        QJsonArray points;
    };
    std::vector<Run> runs;

    QJsonArray polylines() const {
        QJsonArray all;
        for (const Run& run : runs) {
            QJsonObject polyline = run.look;
            polyline["points"] = run.points;
            all.append(polyline);
        }
        return all;
    }

    void add(const scene::Shape& shape, double dx, double dy) {
        switch (shape.kind()) {
        case scene::ShapeKind::Group:
            for (const auto& item : static_cast<const scene::Group&>(shape).items)
                add(*item, dx + shape.x, dy + shape.y);
            break;
        case scene::ShapeKind::Figure: {
            QJsonArray points;
            for (const auto& l : static_cast<const scene::Figure&>(shape).lines)
                points.append(QJsonArray{l.x1 + shape.x + dx, l.y1 + shape.y + dy});
            QJsonObject polygon = lookOf(shape);
            polygon["points"] = points;
            polygons.append(polygon);
            break;
        }
        case scene::ShapeKind::Segment: {
            const auto& s = static_cast<const scene::Segment&>(shape);
            const QJsonArray start{s.x + dx, s.y + dy}, end{s.x2 + dx, s.y2 + dy};
            const QJsonObject look = lookOf(s);
            if (runs.empty() || runs.back().look != look || runs.back().points.last() != start)
                runs.push_back({look, QJsonArray{start}});
            runs.back().points.append(end);
            break;
        }
        case scene::ShapeKind::Oval: {
            const auto& o = static_cast<const scene::Oval&>(shape);
            QJsonObject oval = lookOf(o);
            oval["center"] = QJsonArray{o.x + dx, o.y + dy};
            oval["size"] = QJsonArray{o.width, o.height};
            ovals.append(oval);
            break;
        }
        case scene::ShapeKind::Text: {
            const auto& t = static_cast<const scene::Text&>(shape);
            QJsonObject text = lookOf(t);
            text["at"] = QJsonArray{t.x + dx, t.y + dy};
            text["text"] = t.text;
            text["size"] = t.size;
            texts.append(text);
            break;
        }
        default:
            break;
        }
    }
};

// Builds and paints the big model's plot without the increment, the part matplotlib is
// compared with. With QUORVALIN_BENCH_SCENE set, the scene is written there first as JSON.
void BM_PlotBig(benchmark::State& state) {
    const bench::OpenModel model(bench::kBig, state);
    if (const QString path = qEnvironmentVariable("QUORVALIN_BENCH_SCENE"); !path.isEmpty()) {
        SceneJson json;
        json.add(*Window1::instance()->GetMyPlot(), 0, 0);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(QJsonObject{{"width", bench::kCanvasWidth},
                                                 {"height", bench::kCanvasHeight},
                                                 {"polygons", json.polygons},
                                                 {"polylines", json.polylines()},
                                                 {"ovals", json.ovals},
                                                 {"texts", json.texts}})
                           .toJson(QJsonDocument::Compact));
    }
    for (auto _ : state)
        Window1::instance()->Canvas1()->renderFrame();
}
BENCHMARK(BM_PlotBig)->Unit(benchmark::kMillisecond);

} // namespace

#include "platform/SceneRenderer.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace scene;

namespace {

// A plot at its busiest: 400 particle paths of 100 steps in 8 line styles, and 100 filled
// outlines of 400 vertices, on a canvas of the main window's size.
std::shared_ptr<Group> busyPlot() {
    auto plot = std::make_shared<Group>();
    const Color colors[] = {0x000000, 0xFF0000, 0x00A000, 0x0000FF,
                            0x808000, 0x800080, 0x008080, 0x404040};
    for (int outline = 0; outline < 100; ++outline) {
        auto figure = std::make_shared<Figure>();
        const float cx = 60.0f + static_cast<float>(outline % 10) * 112;
        const float cy = 60.0f + static_cast<float>(outline / 10) * 58;
        const int n = 400;
        for (int i = 0; i < n; ++i) {
            const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 1) / n;
            figure->addLine(cx + 50 * static_cast<float>(std::cos(a0)),
                            cy + 25 * static_cast<float>(std::sin(a0)),
                            cx + 50 * static_cast<float>(std::cos(a1)),
                            cy + 25 * static_cast<float>(std::sin(a1)));
        }
        figure->fillColor = colors[outline % 8];
        figure->fillOpacity = 30;
        plot->append(figure);
    }
    for (int particle = 0; particle < 400; ++particle) {
        double x = 20 + (particle % 40) * 30.0;
        double y = 20 + (particle / 40) * 60.0;
        for (int step = 0; step < 100; ++step) {
            auto s = std::make_shared<Segment>();
            s->borderColor = colors[particle % 8];
            s->borderWidth = 1;
            s->x = x;
            s->y = y;
            x += 0.3;
            y += 0.2 * std::sin(step * 0.1);
            s->x2 = x;
            s->y2 = y;
            plot->append(s);
        }
    }
    return plot;
}

// The argument is the image format: plain ARGB32, and the premultiplied form that window
// backing stores use, which Qt blends several times faster.
void BM_DrawBusyPlot(benchmark::State& state) {
    const auto plot = busyPlot();
    QImage image(1247, 650, static_cast<QImage::Format>(state.range(0)));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        drawScene(painter, *plot);
    }
}
BENCHMARK(BM_DrawBusyPlot)
    ->Arg(QImage::Format_ARGB32)
    ->Arg(QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMillisecond);

} // namespace

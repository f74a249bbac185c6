#include "platform/widgets/CanvasWidget.h"

#include "support/ImageDifference.h"
#include "support/TestShapes.h"

#include <QApplication>
#include <QPainter>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace scene;

namespace {

// An oval outline of so many points, most far closer than a pixel, that a scene holding it is
// big enough for the canvas to draw in bands; it reaches over the whole height of the canvas.
ShapePtr fineOval() {
    static const auto oval = [] {
        auto f = std::make_shared<Figure>();
        constexpr int n = 70000;
        const auto at = [](int i) {
            const double a = 2 * M_PI * i / n;
            return QPointF(50 + 40 * std::cos(a), 150 + 140 * std::sin(a));
        };
        for (int i = 0; i < n; ++i)
            f->addLine(at(i).x(), at(i).y(), at(i + 1).x(), at(i + 1).y());
        f->fillColor = 0x0000FF;
        f->fillOpacity = 20;
        f->borderOpacity = 70;
        return f;
    }();
    return oval;
}

std::shared_ptr<const Group> sceneOf(ShapePtr first, ShapePtr second, double scale = 1) {
    auto g = std::make_shared<Group>();
    g->append(std::move(first));
    g->append(std::move(second));
    g->append(fineOval());
    g->scale = scale;
    return g;
}

// A label and a dot, which reach over several bands of the canvas.
ShapePtr labelAndDot() {
    auto g = std::make_shared<Group>();
    auto text = std::make_shared<Text>();
    text->text = QStringLiteral("Quorvalin");
    text->x = 50;
    text->y = 152;
    text->size = 30;
    g->append(text);
    auto dot = std::make_shared<Oval>();
    dot->x = 60;
    dot->y = 150;
    dot->width = 70;
    dot->height = 90;
    dot->fillOpacity = 30;
    g->append(dot);
    return g;
}

// Particle paths: zigzag runs of wide translucent segments, each ending in a dot, where a run
// drawn in two pieces would show a darker joint. Together with the fine oval they are enough for
// the canvas to record the scene in several slices, cut between the runs.
ShapePtr zigzagPaths() {
    auto g = std::make_shared<Group>();
    constexpr int runs = 4;
    constexpr int segments = 3000;
    for (int r = 0; r < runs; ++r) {
        const auto at = [r](int i) {
            return QPointF(10 + 20 * r + (i % 2) * 12, 5 + 290.0 * i / segments);
        };
        for (int i = 0; i < segments; ++i) {
            auto s = std::make_shared<Segment>();
            s->x = at(i).x();
            s->y = at(i).y();
            s->x2 = at(i + 1).x();
            s->y2 = at(i + 1).y();
            s->borderWidth = 3;
            s->borderOpacity = 50;
            s->borderColor = 0x0080FF;
            g->append(s);
        }
        auto dot = std::make_shared<Oval>();
        dot->x = at(segments).x();
        dot->y = at(segments).y();
        dot->width = dot->height = 8;
        g->append(dot);
    }
    return g;
}

// The frame drawn at once, by one painter over the whole image walking the scene itself.
QImage atOnce(const CanvasFrame& frame, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(frame.ground);
    QPainter painter(&image);
    if (frame.scene)
        drawScene(painter, *frame.scene);
    if (frame.line) {
        painter.setPen(Qt::black);
        painter.drawLine(*frame.line);
    }
    return image;
}

// The handler runs on the GUI thread, where it may read the model and the widgets; what it
// throws reaches the code that asked for the paint, and the canvas paints again afterwards.
TEST(CanvasWidgetTest, ThePaintHandlerRunsOnTheGuiThreadAndItsFailureReachesTheCaller) {
    CanvasWidget canvas;
    canvas.resize(40, 30);
    bool fail = true;
    bool onGuiThread = false;
    canvas.onPaint = [&] {
        onGuiThread = QThread::currentThread() == QApplication::instance()->thread();
        if (fail)
            throw std::runtime_error("paint failed");
        CanvasFrame frame;
        frame.ground = Qt::blue;
        return frame;
    };
    EXPECT_THROW(canvas.renderFrame(), std::runtime_error);
    EXPECT_TRUE(onGuiThread);

    fail = false;
    const QImage& image = canvas.renderFrame();
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixel(39, 29), QColor(Qt::blue).rgb());
}

// A run of paints of one canvas, as the plot canvas paints while a model deforms and is edited:
// drawn in bands of rows by several threads, with the first member kept between paints where the
// frame allows, and big scenes recorded in slices by several threads, every picture must look like
// the one the frame gives when drawn at once, whether
// the kept image was reused (same first member, even as a new but equal tree) or had to be drawn
// again. A small scene on the ground colour, with nothing kept, is drawn whole by one thread,
// exactly as at once.
TEST(CanvasWidgetTest, EveryPaintShowsTheFrameAsDrawnAtOnce) {
    struct Paint {
        const char* what;
        std::shared_ptr<const Group> scene;
        QSize size;
        std::optional<QLineF> line;
    };
    const QSize size(100, 300);
    auto small = std::make_shared<Group>();
    small->append(diagonal(30, 230));
    small->append(translucentSquare(12, 150, 40, 0x00FF00));
    const Paint paints[] = {
        {"first paint",
         sceneOf(translucentSquare(10, 60, 40, 0xFF0000), diagonal(10, 230)),
         size,
         {}},
        {"only the top layer moved",
         sceneOf(translucentSquare(10, 60, 40, 0xFF0000), diagonal(20, 230)),
         size,
         {}},
        {"a drag line", sceneOf(translucentSquare(10, 60, 40, 0xFF0000), diagonal(20, 230)), size,
         QLineF(3.5, 1, 97, 290)},
        {"the kept layer moved",
         sceneOf(translucentSquare(12, 150, 40, 0xFF0000), diagonal(20, 230)),
         size,
         {}},
        {"the kept layer's colour changed",
         sceneOf(translucentSquare(12, 150, 40, 0x00FF00), diagonal(20, 230)),
         size,
         {}},
        {"the canvas grew",
         sceneOf(translucentSquare(12, 150, 40, 0x00FF00), diagonal(20, 230)),
         QSize(120, 330),
         {}},
        {"text and an ellipse",
         sceneOf(translucentSquare(12, 150, 40, 0x00FF00), labelAndDot()),
         QSize(120, 330),
         {}},
        {"a different first member",
         sceneOf(diagonal(30, 230), translucentSquare(12, 150, 40, 0x00FF00)),
         QSize(120, 330),
         {}},
        {"a scaled scene, which the kept image cannot show",
         sceneOf(diagonal(30, 230), translucentSquare(12, 40, 40, 0x00FF00), 1.5),
         QSize(120, 330),
         {}},
        {"particle paths, recorded in slices",
         sceneOf(translucentSquare(12, 150, 40, 0x00FF00), zigzagPaths()),
         QSize(120, 330),
         {}},
        {"a small scene", small, QSize(120, 330), QLineF(3.5, 1, 97, 290)},
    };
    CanvasWidget canvas;
    CanvasFrame frame;
    canvas.onPaint = [&] { return frame; };
    for (const Paint& p : paints) {
        SCOPED_TRACE(p.what);
        frame.scene = p.scene;
        frame.keepFirstMember = p.scene != small;
        frame.line = p.line;
        canvas.resize(p.size);
        const QImage& painted = canvas.renderFrame();
        ASSERT_EQ(painted.size(), p.size);
        if (p.scene == small)
            EXPECT_EQ(painted, atOnce(frame, p.size));
        else
            EXPECT_LE(maxDifference(painted, atOnce(frame, p.size)), kBandedDifference);
    }
}

} // namespace

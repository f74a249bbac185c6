#include "platform/widgets/CanvasWidget.h"

#include "support/FakeServices.h"
#include "support/ImageDifference.h"
#include "support/TestShapes.h"

#include <QApplication>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtMath>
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

// A scene big enough to be drawn in bands: the top shape, then the fine oval.
std::shared_ptr<const Group> sceneOf(ShapePtr top, double scale = 1) {
    auto g = std::make_shared<Group>();
    g->append(std::move(top));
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

// A canvas on a screen of the given device pixel ratio.
class CanvasAtRatio : public CanvasWidget {
public:
    qreal ratio = 1;

protected:
    int metric(PaintDeviceMetric metric) const override {
        if (metric == PdmDevicePixelRatioScaled)
            return qRound(ratio * devicePixelRatioFScale());
        if (metric == PdmDevicePixelRatio)
            return qCeil(ratio);
        return CanvasWidget::metric(metric);
    }
};

// The frame drawn at once, by one painter over the whole image walking the scene itself.
QImage atOnce(const CanvasFrame& frame, QSize size, qreal ratio) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(frame.ground);
    QPainter painter(&image);
    if (frame.kept)
        drawScene(painter, *frame.kept);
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

// A paint handler that fails would fail again at every paint: the canvas keeps showing its last
// picture, and the failure's message shows once, after the paint, until a paint succeeds again.
TEST(CanvasWidgetTest, AFailingPaintKeepsTheLastPictureAndShowsItsMessageOnce) {
    ScopedFakeServices fake;
    CanvasWidget canvas;
    canvas.resize(40, 30);
    bool fail = false;
    canvas.onPaint = [&] {
        if (fail)
            throw std::runtime_error("paint failed");
        CanvasFrame frame;
        frame.ground = Qt::blue;
        return frame;
    };
    const auto shown = [&] {
        const QImage image = canvas.grab().toImage();
        QApplication::processEvents();
        return image.pixel(39, 29);
    };
    ASSERT_EQ(shown(), QColor(Qt::blue).rgb());
    fail = true;
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(shown(), QColor(Qt::blue).rgb()) << paint;
    EXPECT_EQ(fake->messages, std::vector<QString>{QStringLiteral("paint failed")});

    fail = false;
    shown();
    fail = true;
    shown();
    EXPECT_EQ(fake->messages.size(), 2u) << "a new failure after a good paint";

    // The last picture has nothing for the part a canvas grew by: the last ground shows there,
    // not whatever the screen held.
    canvas.resize(90, 70);
    const QImage grown = canvas.grab().toImage();
    QApplication::processEvents();
    for (const QPoint p : {QPoint(10, 10), QPoint(60, 10), QPoint(10, 50), QPoint(89, 69)})
        EXPECT_EQ(grown.pixel(p), QColor(Qt::blue).rgb()) << p.x() << "," << p.y();
}

// The pool's jobs draw the frame at the canvas's size as it was when the paint began: the widget
// belongs to the GUI thread, which may resize it while they run. Here the GUI thread shrinks the
// canvas while it frees the scene, before any band has started (the pool is held busy until
// then), and every band must still cover the whole image with the frame's ground.
TEST(CanvasWidgetTest, TheBandsDrawAtTheSizeThePaintBeganWith) {
    CanvasWidget canvas;
    canvas.resize(100, 300);
    CanvasFrame frame;
    frame.ground = Qt::red;
    canvas.onPaint = [&] { return frame; };
    canvas.renderFrame();

    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    if (threads < 2)
        GTEST_SKIP() << "one pool thread draws the frame whole, after the scene is freed";
    QSemaphore started, released;
    canvas.onPaint = [&] {
        // Every pool thread waits, so the bands can start only once the canvas has shrunk.
        for (int i = 0; i < threads; ++i)
            pool.start([&] {
                started.release();
                released.acquire();
            });
        started.acquire(threads);
        CanvasFrame big;
        big.ground = Qt::white;
        // An empty group ahead of the oval keeps the scene one slice, which this thread records
        // alone, with the pool held.
        auto scene = std::make_shared<Group>();
        scene->append(std::shared_ptr<Group>(new Group, [&](Group* freed) {
            delete freed;
            canvas.resize(50, 50);
            released.release(threads);
        }));
        scene->append(fineOval());
        big.scene = std::move(scene);
        return big;
    };
    const QImage& image = canvas.renderFrame();
    pool.waitForDone();
    ASSERT_EQ(image.size(), QSize(100, 300));
    EXPECT_EQ(image.pixel(99, 299), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(99, 0), QColor(Qt::white).rgb());
}

// A run of paints of one canvas, as the plot canvas paints while a model deforms and is edited:
// drawn in bands of rows by several threads, with the kept layer kept between paints, and big
// scenes recorded in slices by several threads, every picture must look like the one the frame
// gives when drawn at once, whether the kept image was reused (same kept layer, even as a new but
// equal tree) or had to be drawn again, at any device pixel ratio, and with the drag line drawn
// in one piece. A small scene on the ground colour, with nothing kept, is drawn whole by one
// thread, exactly as at once.
TEST(CanvasWidgetTest, EveryPaintShowsTheFrameAsDrawnAtOnce) {
    struct Paint {
        const char* what;
        ShapePtr kept;
        std::shared_ptr<const Group> scene;
        QSize size;
        std::optional<QLineF> line;
        qreal ratio = 1;
    };
    const QSize size(100, 300);
    auto small = std::make_shared<Group>();
    small->append(diagonal(30, 230));
    small->append(translucentSquare(12, 150, 40, 0x00FF00));
    const Paint paints[] = {
        {"first paint",
         translucentSquare(10, 60, 40, 0xFF0000),
         sceneOf(diagonal(10, 230)),
         size,
         {}},
        {"only the scene moved",
         translucentSquare(10, 60, 40, 0xFF0000),
         sceneOf(diagonal(20, 230)),
         size,
         {}},
        {"a drag line", translucentSquare(10, 60, 40, 0xFF0000), sceneOf(diagonal(20, 230)), size,
         QLineF(3.5, 1, 97, 290)},
        {"a steep drag line across every band's edge", translucentSquare(10, 60, 40, 0xFF0000),
         sceneOf(diagonal(20, 230)), size, QLineF(0, 0, 99, 299)},
        {"the kept layer moved",
         translucentSquare(12, 150, 40, 0xFF0000),
         sceneOf(diagonal(20, 230)),
         size,
         {}},
        {"the kept layer's colour changed",
         translucentSquare(12, 150, 40, 0x00FF00),
         sceneOf(diagonal(20, 230)),
         size,
         {}},
        {"the canvas grew",
         translucentSquare(12, 150, 40, 0x00FF00),
         sceneOf(diagonal(20, 230)),
         QSize(120, 330),
         {}},
        {"text and an ellipse",
         translucentSquare(12, 150, 40, 0x00FF00),
         sceneOf(labelAndDot()),
         QSize(120, 330),
         {}},
        {"a different kept layer",
         diagonal(30, 230),
         sceneOf(translucentSquare(12, 150, 40, 0x00FF00)),
         QSize(120, 330),
         {}},
        {"a scaled scene over the kept layer",
         diagonal(30, 230),
         sceneOf(translucentSquare(12, 40, 40, 0x00FF00), 1.5),
         QSize(120, 330),
         {}},
        {"particle paths, recorded in slices",
         translucentSquare(12, 150, 40, 0x00FF00),
         sceneOf(zigzagPaths()),
         QSize(120, 330),
         {}},
        {"a big scene with nothing kept", nullptr, sceneOf(zigzagPaths()), QSize(120, 330),
         QLineF(0, 0, 99, 299)},
        {"a small scene", nullptr, small, QSize(120, 330), QLineF(3.5, 1, 97, 290)},
        {"a screen of ratio 1.5",
         translucentSquare(12, 150, 40, 0x00FF00),
         sceneOf(zigzagPaths()),
         QSize(120, 330),
         {},
         1.5},
        {"a screen of ratio 2",
         translucentSquare(12, 150, 40, 0x00FF00),
         sceneOf(zigzagPaths()),
         QSize(120, 330),
         {},
         2},
        {"a screen of ratio 2, nothing kept", nullptr, sceneOf(zigzagPaths()), QSize(120, 330),
         QLineF(0, 0, 99, 299), 2},
        {"a small scene at ratio 2", nullptr, small, QSize(120, 330), {}, 2},
    };
    CanvasAtRatio canvas;
    CanvasFrame frame;
    canvas.onPaint = [&] { return frame; };
    for (const Paint& p : paints) {
        SCOPED_TRACE(p.what);
        frame.kept = p.kept;
        frame.scene = p.scene;
        frame.line = p.line;
        canvas.ratio = p.ratio;
        canvas.resize(p.size);
        const QImage& painted = canvas.renderFrame();
        const QImage expected = atOnce(frame, p.size, p.ratio);
        ASSERT_EQ(painted.size(), expected.size());
        if (p.scene == small)
            EXPECT_EQ(painted, expected);
        else
            EXPECT_LE(maxDifference(painted, expected), kBandedDifference);
    }
}

} // namespace

#include "platform/SceneRenderer.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace scene;

namespace {

std::shared_ptr<Figure> translucentSquare(float x0, float size, Color fill) {
    auto f = std::make_shared<Figure>();
    const float x1 = x0 + size;
    f->addLine(x0, x0, x1, x0);
    f->addLine(x1, x0, x1, x1);
    f->addLine(x1, x1, x0, x1);
    f->addLine(x0, x1, x0, x0);
    f->fillColor = fill;
    f->fillOpacity = 40;
    f->borderOpacity = 60;
    return f;
}

std::shared_ptr<Segment> diagonal(double y) {
    auto s = std::make_shared<Segment>();
    s->x = 5;
    s->y = y;
    s->x2 = 90;
    s->y2 = y + 50;
    s->borderWidth = 3;
    s->borderOpacity = 50;
    return s;
}

Group sceneOf(ShapePtr first, ShapePtr second) {
    Group g;
    g.append(std::move(first));
    g.append(std::move(second));
    return g;
}

// What the cache must always show: the ground filled and the whole scene drawn on it.
QImage reference(const Group& scene, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    drawScene(painter, scene);
    return image;
}

QImage cached(GroundCache& cache, const Group& scene, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black); // whatever the last frame left
    QPainter painter(&image);
    cache.paint(painter, size, scene, Qt::white);
    return image;
}

// A run of paints through one cache, as the plot canvas paints while a model deforms and is
// edited: every picture must be the one drawn from scratch, whether the kept image was reused
// (same first member, even as a new but equal tree) or had to be redrawn.
TEST(GroundCacheTest, EveryPaintShowsWhatDrawingFromScratchShows) {
    struct Paint {
        const char* what;
        Group scene;
        QSize size;
    };
    const QSize size(100, 80);
    const Paint paints[] = {
        {"first paint", sceneOf(translucentSquare(10, 40, 0xFF0000), diagonal(10)), size},
        {"only the top layer moved", sceneOf(translucentSquare(10, 40, 0xFF0000), diagonal(20)),
         size},
        {"the kept layer moved", sceneOf(translucentSquare(12, 40, 0xFF0000), diagonal(20)), size},
        {"the kept layer's colour changed",
         sceneOf(translucentSquare(12, 40, 0x00FF00), diagonal(20)), size},
        {"the canvas grew", sceneOf(translucentSquare(12, 40, 0x00FF00), diagonal(20)),
         QSize(120, 90)},
        {"a different first member", sceneOf(diagonal(30), translucentSquare(12, 40, 0x00FF00)),
         QSize(120, 90)},
    };
    GroundCache cache;
    for (const Paint& p : paints) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(cached(cache, p.scene, p.size), reference(p.scene, p.size));
    }
}

// A transformed painter (a print preview, say) is not drawing the device's pixels one to one,
// so the kept image cannot serve; the cache then fills and draws like anyone else.
TEST(GroundCacheTest, ATransformedPainterGetsTheSceneDrawnDirectly) {
    const Group scene = sceneOf(translucentSquare(10, 40, 0xFF0000), diagonal(10));
    GroundCache cache;
    cached(cache, scene, QSize(100, 80)); // keeps an image at scale 1

    QImage expected(200, 160, QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        painter.scale(2, 2);
        painter.fillRect(QRect(0, 0, 100, 80), Qt::white);
        drawScene(painter, scene);
    }
    QImage image(200, 160, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.scale(2, 2);
        cache.paint(painter, QSize(100, 80), scene, Qt::white);
    }
    EXPECT_EQ(image, expected);
}

// The cache's reuse rests on this comparison: any difference that changes the picture, however
// deep in the tree, must make two trees differ.
TEST(SameShapeTest, AnyDifferenceInTheTreeCounts) {
    const auto build = [] {
        auto inner = std::make_shared<Group>();
        inner->append(translucentSquare(10, 40, 0xFF0000));
        auto text = std::make_shared<Text>();
        text->text = QStringLiteral("A");
        inner->append(text);
        auto outer = std::make_shared<Group>();
        outer->append(inner);
        outer->append(diagonal(10));
        return outer;
    };
    const std::pair<const char*, void (*)(Group&)> changes[] = {
        {"a figure's line",
         [](Group& g) {
             static_cast<Figure&>(*static_cast<Group&>(*g.items[0]).items[0]).lines[2].x1 += 1;
         }},
        {"a nested member's opacity",
         [](Group& g) { static_cast<Group&>(*g.items[0]).items[0]->fillOpacity = 41; }},
        {"a text",
         [](Group& g) {
             static_cast<Text&>(*static_cast<Group&>(*g.items[0]).items[1]).text =
                 QStringLiteral("B");
         }},
        {"a segment's end", [](Group& g) { static_cast<Segment&>(*g.items[1]).y2 += 1; }},
        {"a group's scale", [](Group& g) { static_cast<Group&>(*g.items[0]).scale = 2; }},
        {"a member more", [](Group& g) { g.append(diagonal(40)); }},
        {"a member missing", [](Group& g) { g.items[1] = nullptr; }},
        {"another kind", [](Group& g) { g.items[1] = std::make_shared<Oval>(); }},
    };
    EXPECT_TRUE(sameShape(*build(), *build()));
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const auto changed = build();
        change(*changed);
        EXPECT_FALSE(sameShape(*build(), *changed));
        EXPECT_FALSE(sameShape(*changed, *build()));
    }
}

} // namespace

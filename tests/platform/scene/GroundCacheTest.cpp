/*
 * Checks the ground cache's reuse rule and the tree comparison it rests on: cache.image hands back
 * the same image, judged by its cacheKey, for an equal member tree, pixel size and ground colour,
 * and a newly drawn one when any of these changes, while sameShape must tell apart two trees that
 * differ anywhere that affects the picture.
 */
#include "platform/scene/SceneRenderer.h"

#include "support/TestShapes.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace scene;

namespace {

// The kept image is the point of the cache: it is drawn again only when what it shows changed.
TEST(GroundCacheTest, TheImageIsDrawnAgainOnlyWhenItsMemberOrGroundChanged) {
    GroundCache cache;
    const QSize size(100, 80);
    // cacheKey identifies the image's data, so equal keys mean the kept image came back without
    // being drawn again.
    const auto keyOf = [&](const ShapePtr& member, QSize pixels, const QColor& ground) {
        return cache.image(member, pixels, 1, ground).cacheKey();
    };
    const qint64 first = keyOf(translucentSquare(10, 10, 40, 0xFF0000), size, Qt::white);
    EXPECT_EQ(keyOf(translucentSquare(10, 10, 40, 0xFF0000), size, Qt::white), first)
        << "a new but equal tree";
    // Each case is compared only with the first key, so it shows a redraw relative to that image,
    // not to the case before.
    for (const auto& [what, key] :
         {std::pair{"moved", keyOf(translucentSquare(12, 12, 40, 0xFF0000), size, Qt::white)},
          std::pair{"another ground",
                    keyOf(translucentSquare(12, 12, 40, 0xFF0000), size, Qt::gray)},
          std::pair{"another size",
                    keyOf(translucentSquare(12, 12, 40, 0xFF0000), QSize(90, 80), Qt::gray)}})
        EXPECT_NE(key, first) << what;
}

// The cache's reuse rests on this comparison: any difference that changes the picture, however
// deep in the tree, must make two trees differ.
TEST(SameShapeTest, AnyDifferenceInTheTreeCounts) {
    const auto build = [] {
        auto inner = std::make_shared<Group>();
        inner->append(translucentSquare(10, 10, 40, 0xFF0000));
        auto text = std::make_shared<Text>();
        text->text = QStringLiteral("A");
        inner->append(text);
        auto outer = std::make_shared<Group>();
        outer->append(inner);
        outer->append(diagonal(10, 50));
        return outer;
    };
    const std::pair<const char*, void (*)(Group&)> changes[] = {
        {"a figure's line",
         [](Group& g) {
             // The casts follow build's layout: items[0] is the inner group holding the square
             // then the text, items[1] the diagonal.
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
        {"a member more", [](Group& g) { g.append(diagonal(40, 50)); }},
        {"a member missing", [](Group& g) { g.items[1] = nullptr; }},
        {"another kind", [](Group& g) { g.items[1] = std::make_shared<Oval>(); }},
    };
    EXPECT_TRUE(sameShape(*build(), *build()));
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const auto changed = build();
        change(*changed);
        // Both orders are checked, so a comparison that walks only one side's members, or ignores
        // a null on one side, fails.
        EXPECT_FALSE(sameShape(*build(), *changed));
        EXPECT_FALSE(sameShape(*changed, *build()));
    }
}

} // namespace

/*
 * Tests that drawScene puts each kind of shape where its numbers place it, with the fill and
 * border colours, opacities, widths and stacking order it carries. They also check that a group's
 * position and scale move its members, that text sits on its baseline as its alignment asks, and
 * that shapes holding non-finite numbers draw nothing. Each test paints into a 120 × 120 white
 * image through render, then reads pixels back with at or scans them with darkColumns.
 */
#include "platform/scene/SceneRenderer.h"

#include "support/TestShapes.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace scene;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class SceneRendererTest : public ::testing::Test {
protected:
    QImage image{120, 120, QImage::Format_ARGB32};

    // A new QImage's pixels are not initialized, and every check compares against white, so the
    // image is filled before each test.
    void SetUp() override { image.fill(Qt::white); }

    // Each call opens its own painter, which ends when the call returns, so the image is complete
    // before pixels are read. Calls draw over one another unless the test refills the image first.
    void render(const Shape& shape, double x = 0, double y = 0) {
        QPainter painter(&image);
        drawScene(painter, shape, x, y);
    }

    // Masking off the alpha byte lets the checks compare plain RGB values such as 0xFF0000u.
    QRgb at(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }

    // Columns holding any dark pixel, as [first, last]; {-1, -1} when none.
    std::pair<int, int> darkColumns() const {
        // Columns are scanned left to right and each column stops at its first dark pixel (gray
        // below 128). first is set once, and last moves to every dark column, so 120 columns cost
        // at most 120 × 120 reads.
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

TEST_F(SceneRendererTest, DrawsFigureOvalAndSegmentWhereTheyAre) {
    Group g;
    auto fig = square(10, 10, 30);
    fig->fillColor = 0xFF0000;
    fig->borderColor = 0x0000FF;
    fig->borderWidth = 4;
    g.append(fig);
    auto oval = std::make_shared<Oval>();
    oval->x = 80;
    oval->y = 25;
    oval->width = 30;
    oval->height = 20;
    oval->fillColor = 0x00FF00;
    oval->borderOpacity = 0;
    g.append(oval);
    auto seg = std::make_shared<Segment>();
    seg->x = 10;
    seg->y = 70;
    seg->x2 = 110;
    seg->y2 = 70;
    seg->borderWidth = 3;
    g.append(seg);
    render(g);

    EXPECT_EQ(at(25, 25), 0xFF0000u);        // inside the figure
    EXPECT_EQ(at(10, 25), 0x0000FFu);        // on its outline
    EXPECT_EQ(at(80, 25), 0x00FF00u);        // centre of the oval
    EXPECT_EQ(at(80, 12), 0xFFFFFFu);        // above the oval (height 20 about y 25)
    // The oval spans x 65 to 95 about its centre at 80, so column 94 is inside. Only the green
    // byte is checked there, because pixels at the edge are blended.
    EXPECT_EQ(at(94, 25) & 0xFF00, 0xFF00u); // still inside near its right end
    EXPECT_EQ(at(60, 70), 0x000000u);        // on the segment
    EXPECT_EQ(at(60, 75), 0xFFFFFFu);        // beside it
    EXPECT_EQ(at(5, 70), 0xFFFFFFu);         // before its start
}

TEST_F(SceneRendererTest, OpacitiesWidthsAndOrder) {
    Group g;
    g.fillOpacity = 0; // the group's own opacities do not reach its members
    g.borderOpacity = 0;
    auto halfRed = square(10, 10, 20);
    halfRed->fillColor = 0xFF0000;
    halfRed->fillOpacity = 50;
    halfRed->borderWidth = 0;
    g.append(halfRed);
    auto outlineOnly = square(50, 10, 20);
    outlineOnly->fillOpacity = 0;
    g.append(outlineOnly);
    // Crossing segments of two styles: the later one lies on top.
    const auto segment = [&](Color c, double x, double y, double x2, double y2) {
        auto s = std::make_shared<Segment>();
        s->borderColor = c;
        s->borderWidth = 5;
        s->x = x;
        s->y = y;
        s->x2 = x2;
        s->y2 = y2;
        g.append(s);
    };
    segment(0x0000FF, 30, 70, 90, 70);
    segment(0xFF0000, 60, 50, 60, 90);
    render(g);

    // The fill is 50% red over white: red stays at 255, and green and blue fall to about 127.
    const QColor blended(at(20, 20));
    EXPECT_EQ(blended.red(), 255);
    EXPECT_NEAR(blended.green(), 127, 2);
    EXPECT_EQ(at(60, 20), 0xFFFFFFu);  // no fill
    EXPECT_LT(qGray(at(50, 20)), 160); // but an outline
    EXPECT_EQ(at(60, 70), 0xFF0000u);  // red drawn over blue
    EXPECT_EQ(at(40, 70), 0x0000FFu);
}

TEST_F(SceneRendererTest, GroupScaleAndOffsetsMoveMembers) {
    Group g;
    g.x = 10;
    g.y = 10;
    g.scale = 2;
    auto r = std::make_shared<Rectangle>();
    r->x = 20; // 10 from the group's position, so 20 after scaling: 30..50
    r->y = 20;
    r->width = 10;
    r->height = 10;
    r->borderWidth = 0;
    g.append(r);
    // Column 45 lies inside the moved, doubled square. Columns 30 and 58 lie outside it, one on
    // each side.
    render(g, 5, 0);

    EXPECT_EQ(at(45, 40), 0x000000u);
    EXPECT_EQ(at(30, 40), 0xFFFFFFu);
    EXPECT_EQ(at(58, 40), 0xFFFFFFu);

    image.fill(Qt::white);
    auto fig = square(0, 0, 10);
    fig->x = 50; // a figure's lines are offset by its position
    fig->y = 60;
    fig->borderWidth = 0;
    render(*fig);
    EXPECT_EQ(at(55, 65), 0x000000u);
    EXPECT_EQ(at(5, 5), 0xFFFFFFu);
}

TEST_F(SceneRendererTest, TextIsAlignedOnItsPosition) {
    struct Case {
        TextAlign align;
        int firstAtLeast, lastAtMost;
    };
    // Left-aligned ink starts near x 60 and may run to the edge. Right-aligned ink ends near 60.
    // Centred ink must centre on 60 to within 3 pixels.
    for (const Case c : {Case{TextAlign::Left, 59, 119}, Case{TextAlign::Right, 0, 61},
                         Case{TextAlign::Center, 20, 100}}) {
        image.fill(Qt::white);
        Text t;
        t.text = "HHH";
        t.size = 24;
        t.bold = true;
        t.x = 60;
        t.y = 80;
        t.alignment = c.align;
        render(t);
        const auto [first, last] = darkColumns();
        ASSERT_GE(first, 0) << "no text drawn";
        EXPECT_GE(first, c.firstAtLeast);
        EXPECT_LE(last, c.lastAtMost);
        if (c.align == TextAlign::Center) {
            EXPECT_NEAR((first + last) / 2.0, 60, 3);
        }
        // baseline at y: ink just above it, nothing below it (H has no descender)
        const auto inkInRow = [&](int y) {
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            return false;
        };
        // The baseline is at y 80. Rows 78 and 65 cross the H's stems, row 83 is below the
        // baseline, and row 50 is 30 pixels up, above the cap height of 24-pixel type.
        EXPECT_TRUE(inkInRow(78));
        EXPECT_FALSE(inkInRow(83));
        EXPECT_TRUE(inkInRow(65));
        EXPECT_FALSE(inkInRow(50)); // 24-pixel type stands less than 24 pixels tall
    }
}

// Every member holds one non-finite number, or is null. The image must stay pure white, so the
// square holding the bad line is left out whole, not just that line.
TEST_F(SceneRendererTest, ShapesWithNonFiniteNumbersAreLeftOut) {
    Group g;
    auto fig = square(10, 10, 30);
    fig->addLine(10, 10, std::numeric_limits<float>::infinity(), 5);
    g.append(fig);
    auto oval = std::make_shared<Oval>();
    oval->x = 60;
    oval->y = 60;
    oval->width = nan;
    oval->height = 10;
    g.append(oval);
    auto seg = std::make_shared<Segment>();
    seg->x2 = nan;
    seg->y2 = 50;
    g.append(seg);
    auto text = std::make_shared<Text>();
    text->text = "X";
    text->y = nan;
    g.append(text);
    auto wide = square(50, 50, 10);
    wide->borderWidth = std::numeric_limits<double>::infinity();
    g.append(wide);
    g.append(nullptr);
    render(g);

    Group scaled;
    scaled.scale = nan;
    scaled.append(square(0, 0, 100));
    render(scaled);
    render(*square(0, 0, 100), nan, 0);

    // QImage equality also compares formats, so the reference image is built with the same size
    // and format.
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    EXPECT_EQ(image, white);
}

} // namespace

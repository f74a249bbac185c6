/*
 * Checks drawObject, which writes a tree of scene shapes into the page, by rasterising the result
 * with checkPdf and sampling pixel colours. The first test lays out one shape of each kind,
 * including a scaled group, and probes inside and just outside each; the second pairs a red square
 * with a shape holding a NaN or infinite number and checks that only the square is written.
 */
#include "pdf/pdfFile.h"
#include "support/PdfCheck.h"
#include "support/TestShapes.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace scene;

bool near(const QColor& a, const QColor& b) {
    // Rasterising softens edges, so colours within 40 per channel count as the same.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST(PdfScene, DrawObjectPaintsTheSceneWhereTheCanvasShowsIt) {
    auto root = std::make_shared<Group>();
    auto rect = make<Rectangle>(20, 20);
    rect->width = 60;
    rect->height = 40;
    rect->fillColor = 0xFF0000;
    rect->fillOpacity = 100;
    rect->borderOpacity = 0;
    root->append(rect);
    // The oval is centred on its position, so with a diameter of 40 it covers 130 to 170 across
    // and 30 to 70 down; the probe at (150, 25) falls outside.
    auto oval = make<Oval>(150, 50); // centred
    oval->width = oval->height = 40;
    oval->fillColor = 0x0000FF;
    oval->fillOpacity = 100;
    oval->borderOpacity = 0;
    root->append(oval);
    auto segment = make<Segment>(10, 150);
    segment->x2 = 190;
    segment->y2 = 150;
    segment->borderColor = 0x00AA00;
    // With a width of 6 the segment covers y 147 to 153, so the probe at y 140 stays white.
    segment->borderWidth = 6;
    segment->borderOpacity = 100;
    root->append(segment);
    auto figure = make<Figure>(0, 0);
    figure->addLine(220, 20, 280, 20);
    figure->addLine(280, 20, 250, 80);
    figure->addLine(250, 80, 220, 20);
    figure->fillColor = 0xFFAA00;
    figure->fillOpacity = 100;
    figure->borderOpacity = 0;
    root->append(figure);
    // A group drawn at half size about its position (200, 100).
    auto half = make<Group>(200, 100);
    // Scaling by 0.5 about (200, 100) leaves the inner rectangle's corner there and shrinks it to
    // 40 by 40, so (215, 115) is inside and (245, 125) is not.
    half->scale = 0.5;
    auto inner = make<Rectangle>(200, 100);
    inner->width = inner->height = 80;
    inner->fillColor = 0x800080;
    inner->fillOpacity = 100;
    inner->borderOpacity = 0;
    half->append(inner);
    root->append(half);
    auto text = make<Text>(150, 190);
    text->text = "Strain";
    text->fillColor = 0;
    text->fillOpacity = 100;
    root->append(text);

    pdfFile pdf(300, 200);
    pdf.textFont = "Helvetica";
    pdf.textSize = 12;
    pdf.foreColor = 0xFFFFFF;
    // The page is painted white first, and the white probes check that no shape spills past its
    // edges.
    pdf.fillRect(0, 0, 300, 200);
    pdf.foreColor = 0;
    pdf.drawObject(*root, 0, 0);
    const PdfReading reading = checkPdf(pdf.data());
    const QImage& page = reading.page1;
    ASSERT_EQ(page.size(), QSize(300, 200));
    const struct {
        int x, y;
        QColor colour;
    } probes[] = {
        {50, 40, Qt::red},
        {150, 50, Qt::blue},
        {100, 150, QColor(0, 170, 0)},
        {250, 40, QColor(255, 170, 0)},
        {215, 115, QColor(128, 0, 128)},
        {5, 5, Qt::white},
        {150, 25, Qt::white},
        {100, 140, Qt::white},
        {245, 125, Qt::white},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(near(page.pixelColor(p.x, p.y), p.colour))
            << p.x << "," << p.y << " is " << page.pixelColor(p.x, p.y).name().toStdString();
    EXPECT_TRUE(reading.text.contains("Strain"));
}

// Each case is a shape with one number that is not finite beside a red square. The square is
// drawn; the other shape is left out, where a number written as 0 would put a stroke or a patch
// of black at the page's edge.
TEST(PdfScene, AShapeWithANumberThatIsNotFiniteIsLeftOut) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, std::function<ShapePtr()>> cases[] = {
        {"segment end",
         [] {
             auto s = make<Segment>(150, 100);
             s->x2 = nan;
             s->y2 = 20;
             s->borderWidth = 4;
             return s;
         }},
        {"figure point",
         [] {
             auto f = make<Figure>(0, 0);
             f->addLine(150, 60, 200, 60);
             f->addLine(200, 60, float(nan), 150);
             f->addLine(float(nan), 150, 150, 60);
             return f;
         }},
        {"oval position",
         [] {
             auto o = make<Oval>(nan, 100);
             o->width = o->height = 60;
             return o;
         }},
        {"rectangle height",
         [] {
             auto r = make<Rectangle>(150, 20);
             r->width = 40;
             r->height = -inf;
             return r;
         }},
        {"text position",
         [] {
             auto t = make<Text>(inf, 100);
             t->text = "Strain";
             t->alignment = TextAlign::Left;
             return t;
         }},
        {"group scale",
         [] {
             auto g = make<Group>(150, 100);
             // The child's own numbers are finite, yet the NaN scale leaves the whole group out.
             g->scale = nan;
             auto r = make<Rectangle>(150, 100);
             r->width = r->height = 40;
             g->append(r);
             return g;
         }},
        {"group position",
         [] {
             auto g = make<Group>(nan, 100);
             g->scale = 0.5;
             auto r = make<Rectangle>(150, 100);
             r->width = r->height = 40;
             g->append(r);
             return g;
         }},
    };
    for (const auto& [name, shape] : cases) {
        SCOPED_TRACE(name);
        auto root = std::make_shared<Group>();
        auto square = make<Rectangle>(20, 20);
        square->width = square->height = 40;
        square->fillColor = 0xFF0000;
        square->borderOpacity = 0;
        root->append(square);
        // Each case builds a fresh shape, so no case sees another's state.
        root->append(shape());
        pdfFile pdf(300, 200);
        pdf.drawObject(*root, 0, 0);
        const QByteArray bytes = pdf.data();
        // One path, the square's: even a shape that would leave no visible mark is not written.
        EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("\\d m ")), 1);
        const PdfReading reading = checkPdf(bytes);
        const QImage& page = reading.page1;
        ASSERT_EQ(page.size(), QSize(300, 200));
        EXPECT_TRUE(near(page.pixelColor(40, 40), Qt::red));
        int marked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if ((x > 62 || y > 62) && page.pixelColor(x, y) != QColor(Qt::white))
                    ++marked;
        EXPECT_EQ(marked, 0);
        // The text case's string must not be written either.
        EXPECT_FALSE(reading.text.contains("Strain"));
    }
}

} // namespace

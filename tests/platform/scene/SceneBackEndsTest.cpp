// The same scenes drawn by the three back-ends, read the way a user sees them: the screen
// renderer's pixels, the EMF picture converted by emf2svg-conv and rsvg-convert, and the PDF
// page rendered by pdftoppm. All three must put the same colours in the same places.
#include "pdf/pdfFile.h"
#include "platform/scene/EmfWriter.h"
#include "platform/scene/SceneRenderer.h"
#include "support/EmfReader.h"
#include "support/ExternalTool.h"
#include "support/FileContents.h"
#include "support/ImageDifference.h"
#include "support/PdfCheck.h"
#include "support/TestShapes.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace scene;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<Rectangle> rectangle(Group& group, double x, double y, double width,
                                     double height) {
    auto rect = add<Rectangle>(group, x, y);
    rect->width = width;
    rect->height = height;
    return rect;
}

void fill(Shape& shape, Color colour, double opacity = 100) {
    shape.fillColor = colour;
    shape.fillOpacity = opacity;
    shape.borderOpacity = 0;
}

struct Probe {
    QPoint at;
    QColor colour;
    // Whether what the probe sees depends on how wide an outline is. The EMF reader draws
    // every outline one pixel wide, so such probes are not asked of it; lines lie on pixel
    // middles, so their middle pixel is theirs whatever their width.
    bool onOutlineWidth = false;
};

struct SceneCase {
    const char* name;
    std::function<void(Group&)> build;
    std::vector<Probe> probes;
    // Areas holding text: the box around each back-end's ink must be the screen's, give or
    // take a little for the fonts the readers choose.
    std::vector<QRect> textAreas;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

const QColor white(255, 255, 255);

const SceneCase sceneCases[] = {
    {"EveryKind",
     [](Group& root) {
         auto figure = add(root, polygon({{10, 10}, {40, 10}, {40, 40}, {10, 40}}));
         figure->fillColor = 0xFF0000;
         figure->borderColor = 0x0000FF;
         figure->borderWidth = 2;
         auto segment = add<Segment>(root, 50.5, 15);
         segment->x2 = 50.5;
         segment->y2 = 55;
         segment->borderColor = 0x00AA00;
         segment->borderWidth = 6;
         auto oval = add<Oval>(root, 80, 30);
         oval->width = 30;
         oval->height = 40;
         fill(*oval, 0x0000FF);
         rectangle(root, 100, 10, 30, 20)->fillColor = 0xFFAA00;
         auto pixmap = add<Pixmap>(root, 140, 10);
         pixmap->image = QImage(20, 10, QImage::Format_RGB32);
         pixmap->image.fill(Qt::blue);
         QPainter(&pixmap->image).fillRect(0, 0, 10, 10, Qt::red);
         auto round = add<RoundRectangle>(root, 10, 60);
         round->width = 50;
         round->height = 40;
         round->cornerWidth = round->cornerHeight = 20;
         round->fillColor = 0x800080;
         // A quarter from 3 o'clock counter-clockwise: the upper right.
         auto arc = add<Arc>(root, 100, 85);
         arc->width = arc->height = 50;
         arc->fillColor = 0x008080;
     },
     {{{25, 25}, QColor(255, 0, 0)},
      {{50, 35}, QColor(0, 170, 0)},
      {{80, 30}, QColor(0, 0, 255)},
      {{80, 7}, white},
      {{115, 20}, QColor(255, 170, 0)},
      {{144, 15}, QColor(255, 0, 0)},
      {{156, 15}, QColor(0, 0, 255)},
      {{35, 80}, QColor(128, 0, 128)},
      {{11, 61}, white}, // cut off by the rounded corner
      {{108, 77}, QColor(0, 128, 128)},
      {{92, 93}, white}},
     {}},
    {"NestedScaledGroups",
     [](Group& root) {
         auto outer = add<Group>(root, 50, 60);
         outer->scale = 2;
         fill(*rectangle(*outer, 40, 50, 10, 10), 0xFF0000); // lands on 30..50, 40..60
         auto line = add<Segment>(*outer, 60, 40.25);        // 70..90 along y 20.5, 6 wide
         line->x2 = 70;
         line->y2 = 40.25;
         line->borderWidth = 3;
         // Half of double size about (60, 60): one to one, moved by (10, 10).
         auto inner = add<Group>(*outer, 60, 60);
         inner->scale = 0.5;
         auto figure = add(*inner, polygon({{100, 30}, {130, 30}, {130, 60}, {100, 60}}));
         figure->x = 20; // a figure's lines are offset by its position
         fill(*figure, 0x0000FF);
     },
     {{{40, 50}, QColor(255, 0, 0)},
      {{25, 50}, white},
      {{55, 50}, white},
      {{80, 20}, QColor(0, 0, 0)},
      {{80, 22}, QColor(0, 0, 0), true}, // the outline's width is scaled too
      {{80, 25}, white},
      {{145, 55}, QColor(0, 0, 255)},
      {{125, 55}, white}},
     {}},
    {"TranslucentFills",
     [](Group& root) {
         root.fillOpacity = 0; // a group's own opacities do not reach its members
         fill(*add(root, polygon({{10, 10}, {60, 10}, {60, 60}, {10, 60}})), 0xFF0000, 40);
         auto oval = add<Oval>(root, 100, 35);
         oval->width = oval->height = 40;
         fill(*oval, 0x00FF00, 50);
         auto segment = add<Segment>(root, 140.5, 10);
         segment->x2 = 140.5;
         segment->y2 = 60;
         segment->borderColor = 0x0000FF;
         segment->borderOpacity = 30;
         segment->borderWidth = 8;
         auto hidden = rectangle(root, 20, 80, 40, 30);
         hidden->fillOpacity = 0;
         hidden->borderWidth = 0;
     },
     {{{35, 35}, QColor(255, 153, 153)},
      {{100, 35}, QColor(128, 255, 128)},
      {{140, 35}, QColor(179, 179, 255)},
      {{40, 95}, white}},
     {}},
    {"NonFinitePoint",
     [](Group& root) {
         fill(*add(root, polygon({{10, 10}, {50, 10}, {50, 50}, {10, 50}})), 0xFF0000);
         // Drawn with its NaN as 0, this triangle would cover (85, 60).
         add(root, polygon({{150, 20}, {190, 20}, {nan, 100}}));
         auto segment = add<Segment>(root, 190, 110);
         segment->x2 = nan;
         segment->y2 = 110;
         segment->borderWidth = 6;
         auto lost = add<Group>(root, nan, 60);
         lost->scale = 0.5;
         fill(*rectangle(*lost, 150, 60, 30, 30), 0x000000);
     },
     {{{30, 30}, QColor(255, 0, 0)},
      {{170, 25}, white},
      {{85, 60}, white},
      {{100, 110}, white},
      {{150, 65}, white}},
     {}},
    {"Text",
     [](Group& root) {
         const std::pair<TextAlign, QPointF> lines[] = {{TextAlign::Left, {10, 35}},
                                                        {TextAlign::Center, {100, 70}},
                                                        {TextAlign::Right, {190, 105}}};
         for (const auto& [align, at] : lines) {
             auto text = add<Text>(root, at.x(), at.y());
             text->text = QStringLiteral("HIH");
             text->size = 24;
             text->alignment = align;
         }
     },
     {},
     {QRect(0, 5, kWidth, 37), QRect(0, 42, kWidth, 35), QRect(0, 77, kWidth, 35)}},
};

QImage onScreen(const Shape& scene) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawScene(painter, scene);
    return image;
}

QImage throughEmf(const Shape& scene) {
    QTemporaryDir dir;
    const QString emf = dir.filePath("scene.emf");
    const QString svg = dir.filePath("scene.svg");
    const QString png = dir.filePath("scene.png");
    writeAll(emf, writeEmf(scene, kWidth, kHeight));
    EXPECT_EQ(runTool("emf2svg-conv", {"-i", emf, "-o", svg}).problem, "");
    EXPECT_EQ(runTool("rsvg-convert", {"-b", "white", "-o", png, svg}).problem, "");
    return QImage(png);
}

QImage throughPdf(const Shape& scene) {
    pdfFile pdf(kWidth, kHeight);
    pdf.drawObject(scene, 0, 0);
    return checkPdf(pdf.data()).page1;
}

// The scene printed: drawn on a page of the canvas's size by Qt's PDF engine, which File > Print
// draws with, and read back by qpdf and pdftoppm.
QImage throughPrint(const Shape& scene) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&document);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point),
                                      QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(72);
        QPainter painter(&pdf);
        drawScene(painter, scene);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("print.pdf");
    writeAll(path, document.data());
    EXPECT_EQ(runTool("qpdf", {"--check", path}).problem, "");
    EXPECT_EQ(runTool("pdftoppm", {"-r", "72", "-png", "-singlefile", path, dir.filePath("page")})
                  .problem,
              "");
    return QImage(dir.filePath("page.png"));
}

bool near(const QColor& a, const QColor& b) {
    constexpr int tolerance = 8;
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The box around the pixels within the area that are darker than mid-grey.
QRect inkIn(const QImage& image, const QRect& area) {
    const QRect within = area & image.rect();
    QRect ink;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

class SceneBackEnds : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneBackEnds, AllThreeDrawTheSameColoursInTheSamePlaces) {
    Group root;
    GetParam().build(root);
    const QImage screen = onScreen(root);
    const std::pair<const char*, QImage> drawn[] = {
        {"screen", screen}, {"EMF", throughEmf(root)}, {"PDF", throughPdf(root)}};
    for (const auto& [backEnd, image] : drawn) {
        SCOPED_TRACE(backEnd);
        // The EMF reader makes the picture a pixel narrower and shorter than the canvas (it
        // takes the difference of the inclusive bounds), with the drawing in place.
        ASSERT_GE(image.width(), kWidth - 1);
        ASSERT_GE(image.height(), kHeight - 1);
        for (const Probe& probe : GetParam().probes) {
            if (probe.onOutlineWidth && std::string(backEnd) == "EMF")
                continue;
            const QColor seen = image.pixelColor(probe.at);
            EXPECT_TRUE(near(seen, probe.colour))
                << "at " << probe.at.x() << "," << probe.at.y() << ": " << seen.name().toStdString()
                << " for " << probe.colour.name().toStdString();
        }
        for (const QRect& area : GetParam().textAreas) {
            const QRect expected = inkIn(screen, area);
            const QRect ink = inkIn(image, area);
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_NEAR(ink.left(), expected.left(), 3) << "text left in " << area.y();
            EXPECT_NEAR(ink.right(), expected.right(), 3) << "text right in " << area.y();
            EXPECT_NEAR(ink.top(), expected.top(), 2) << "text top in " << area.y();
            EXPECT_NEAR(ink.bottom(), expected.bottom(), 1) << "baseline in " << area.y();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneBackEnds, ::testing::ValuesIn(sceneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A weight of 1e20 typed in the Inspector: a pen far wider than the canvas is drawn as wide as
// the canvas's diagonal, inside a group that doubles it too. A segment across the middle becomes
// a flat-ended band over the whole height between its ends; the outline of a small square in the
// middle covers the whole canvas. Drawn as given, such pens break into wedges or vanish.
TEST(SceneBackEndPens, APenIsNeverWiderThanTheCanvassDiagonal) {
    const double diagonal = std::hypot(kWidth, kHeight);
    const QColor black(0, 0, 0);
    struct PenCase {
        const char* name;
        std::function<void(Group&, double)> build; // into a group at double size about (50, 60)
        std::vector<Probe> probes;
    };
    const PenCase cases[] = {
        {"segment",
         [](Group& doubled, double width) {
             auto segment = add<Segment>(doubled, 50, 60); // from 50 to 110 at double size
             segment->x2 = 80;
             segment->y2 = 60;
             segment->borderWidth = width;
         },
         {{{80, 2}, black},
          {{80, 117}, black},
          {{52, 60}, black},
          {{108, 5}, black},
          {{45, 60}, white},
          {{115, 60}, white},
          {{20, 100}, white},
          {{180, 10}, white}}},
        {"square",
         [](Group& doubled, double width) {
             auto square = add(doubled, polygon({{75, 55}, {85, 55}, {85, 65}, {75, 65}}));
             square->fillOpacity = 0;
             square->borderWidth = width;
         },
         {{{1, 1}, black},
          {{198, 1}, black},
          {{1, 118}, black},
          {{198, 118}, black},
          {{110, 60}, black},
          {{60, 100}, black}}},
    };
    for (const PenCase& c : cases)
        for (const double width : {1e20, std::numeric_limits<double>::max()}) {
            SCOPED_TRACE(std::string(c.name) + " " + QString::number(width).toStdString());
            Group root;
            auto doubled = add<Group>(root, 50, 60);
            doubled->scale = 2;
            c.build(*doubled, width);

            const std::pair<const char*, QImage> drawn[] = {{"screen", onScreen(root)},
                                                            {"PDF", throughPdf(root)}};
            for (const auto& [backEnd, image] : drawn) {
                SCOPED_TRACE(backEnd);
                for (const Probe& probe : c.probes) {
                    const QColor seen = image.pixelColor(probe.at);
                    EXPECT_TRUE(near(seen, probe.colour))
                        << "at " << probe.at.x() << "," << probe.at.y() << ": "
                        << seen.name().toStdString();
                }
            }
            // The EMF reader draws every outline one pixel wide; the pen's record says how wide
            // it is, in sixteenths of a pixel.
            const EmfFile emf = readEmf(writeEmf(root, kWidth, kHeight));
            ASSERT_EQ(emf.error, "");
            const std::vector<EmfRecord> pens = emf.ofType(38); // EMR_CREATEPEN
            ASSERT_EQ(pens.size(), 1u);
            EXPECT_NEAR(pens[0].i32(16), diagonal * 16, 1);
        }
}

// Shapes reaching a trillion pixels past the canvas, as a far-deformed model's lines do, drawn by
// every back-end: what each writes is read without complaint, and each draws the canvas as it
// draws the same shapes ending just past it. So a shape is cut, not bent: a far end moved to the
// edge of what a back-end can hold would tilt the line, and one left out would leave a gap.
TEST(SceneBackEndExtremes, ShapesFarBeyondTheCanvasAreCutNotBent) {
    const auto build = [](Group& root, double reach) {
        auto line = add<Segment>(root, 10, 10);
        line->x2 = 10 + reach;
        line->y2 = 10 + 0.4 * reach;
        line->borderWidth = 3;
        line->borderColor = 0x0000FF;
        fill(*add(root, polygon({{10, 100},
                                 {60, 100},
                                 {60 + reach, 100 - 0.3 * reach},
                                 {10 + reach, 100 - 0.3 * reach}})),
             0xFF0000);
        auto block = rectangle(root, 150, 70, reach, reach);
        fill(*block, 0x00AA00);
        block->borderOpacity = 100;
        block->borderWidth = 2;
        // A circle whose top crosses the canvas at y = 112: straight there, within far less than
        // a pixel, once it is this large.
        auto circle = add<Oval>(root, 100, 112 + 1e12);
        circle->width = circle->height = 2e12;
        fill(*circle, 0x800080);
    };
    Group far, near;
    build(far, 1e12);
    build(near, 1000); // past the canvas, but within what every back-end holds
    // The PDF reader shades a shape's edges a little differently as the shape's extent changes,
    // by up to about 20 of 255 along the band's long edge; a shape bent or lost differs by far
    // more.
    constexpr int readerShading = 24;
    const struct {
        const char* name;
        std::function<QImage(const Shape&)> draw;
        int difference;
    } backEnds[] = {{"screen", onScreen, kBandedDifference},
                    {"EMF", throughEmf, kBandedDifference},
                    {"PDF", throughPdf, readerShading},
                    {"print", throughPrint, readerShading}};
    for (const auto& backEnd : backEnds) {
        SCOPED_TRACE(backEnd.name);
        const QImage drawnFar = backEnd.draw(far);
        const QImage drawnNear = backEnd.draw(near);
        ASSERT_EQ(drawnFar.size(), drawnNear.size());
        EXPECT_LE(maxDifference(drawnFar, drawnNear), backEnd.difference);
        EXPECT_TRUE(::near(drawnFar.pixelColor(100, 116), QColor(128, 0, 128)));
    }
}

// Shapes of no size, as a plot holds them before its objects are deformed: each draws nothing,
// and no back-end hands a reader a path with nothing in it. A translucent outline is what Qt's
// PDF engine strokes itself, and for a shape of no size it wrote a fill of no path at all.
TEST(SceneBackEndExtremes, ShapesOfNoSizeDrawNothing) {
    const auto build = [](Group& root, bool withEmptyShapes) {
        auto line = add<Segment>(root, 20, 20);
        line->x2 = 180;
        line->y2 = 100;
        line->borderWidth = 3;
        if (!withEmptyShapes)
            return;
        const auto outline = [](Shape& shape) {
            shape.borderOpacity = 30;
            shape.borderWidth = 3;
            shape.fillOpacity = 50;
        };
        auto dot = add<Segment>(root, 50, 50); // ends where it starts
        dot->x2 = dot->y2 = 50;
        outline(*dot);
        outline(*add(root, polygon({{60, 60}, {60, 60}, {60, 60}})));
        outline(*add<Oval>(root, 70, 70));
        outline(*add<Rectangle>(root, 80, 80));
        outline(*add<RoundRectangle>(root, 90, 90));
        auto arc = add<Arc>(root, 100, 100);
        arc->width = arc->height = 40;
        arc->arcAngle = 0;
        outline(*arc);
        outline(*add<Arc>(root, 110, 60));
        auto path = add<Group>(root);
        for (int i = 0; i < 3; ++i) {
            auto still = add<Segment>(*path, 120, 30); // a particle that has not moved
            still->x2 = 120;
            still->y2 = 30;
            outline(*still);
        }
    };
    Group plain, withEmpty;
    build(plain, false);
    build(withEmpty, true);
    const struct {
        const char* name;
        std::function<QImage(const Shape&)> draw;
    } backEnds[] = {
        {"screen", onScreen}, {"EMF", throughEmf}, {"PDF", throughPdf}, {"print", throughPrint}};
    for (const auto& backEnd : backEnds) {
        SCOPED_TRACE(backEnd.name);
        EXPECT_EQ(maxDifference(backEnd.draw(withEmpty), backEnd.draw(plain)), 0);
    }
}

} // namespace

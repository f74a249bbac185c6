/*
 * Writes small scenes with writeEmf, parses the bytes back with readEmf and checks them field by
 * field: header and record framing, the lifetime of pens, brushes and fonts in the object table,
 * colours blended toward white, positions in 1/16 pixel inside scaled groups, the switch to 32-bit
 * polygon points, omission of shapes with non-finite numbers, text and bitmap records, and a round
 * trip through external converters judged by pixel. Each offset given to u32, i32 or i16 counts
 * bytes from the start of a record, whose type and size take the first eight bytes.
 */
#include "platform/scene/EmfWriter.h"
#include "support/EmfReader.h"
#include "support/ExternalTool.h"
#include "support/FileContents.h"
#include "support/TestShapes.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QtMath>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace scene;

namespace {

// Record type numbers of the EMF format; the tests pick records out of the parsed file by these
// values.
enum : quint32 {
    HEADER = 1,
    POLYGON = 3,
    SETTEXTALIGN = 22,
    SETTEXTCOLOR = 24,
    SELECTOBJECT = 37,
    CREATEPEN = 38,
    CREATEBRUSH = 39,
    DELETEOBJECT = 40,
    ELLIPSE = 42,
    RECTANGLE = 43,
    ROUNDRECT = 44,
    ARC = 45,
    PIE = 47,
    EOF_RECORD = 14,
    STRETCHDIBITS = 81,
    CREATEFONT = 82,
    EXTTEXTOUTW = 84,
    POLYGON16 = 86,
    POLYLINE16 = 87,
};

// One shape of every kind, some inside a scaled group.
Group everyKind() {
    // Besides one shape of each kind, the nested group with scale 3 holds a plain and a bold text
    // and a filled square, so the walk passes a group transform and changes of text style and fill
    // colour.
    Group root;
    add(root, square(10, 10, 30));
    auto s = add<Segment>(root);
    s->x2 = 50;
    s->y2 = 60;
    s->borderWidth = 2;
    add<Oval>(root)->width = 20;
    auto rect = add<Rectangle>(root);
    rect->width = 25;
    rect->height = 15;
    rect->fillColor = 0x00FF00;
    add<RoundRectangle>(root)->width = 40;
    add<Arc>(root)->width = 30;
    auto pixmap = add<Pixmap>(root);
    pixmap->image = QImage(3, 2, QImage::Format_ARGB32);
    pixmap->image.fill(Qt::red);
    auto inner = add<Group>(root);
    inner->scale = 3;
    add<Text>(*inner)->text = QStringLiteral("Strain");
    auto bold = add<Text>(*inner);
    bold->text = QStringLiteral("ellipse");
    bold->bold = true;
    add(*inner, square(1, 2, 3))->fillColor = 0x123456;
    return root;
}

} // namespace

TEST(EmfWriter, HeaderAndRecordFramingAreConsistent) {
    const QByteArray file = writeEmf(everyKind(), 400, 300);
    const EmfFile emf = readEmf(file);
    ASSERT_EQ(emf.error, "");
    ASSERT_GE(emf.records.size(), 3u);
    const EmfRecord& h = emf.records.front();
    ASSERT_EQ(h.type, HEADER);
    EXPECT_EQ(h.u32(40), 0x464D4520u); // " EMF"
    // The total byte count at offset 48 and the record count at 52 must agree with what the reader
    // actually found.
    EXPECT_EQ(h.u32(48), static_cast<quint32>(file.size()));
    EXPECT_EQ(h.u32(52), emf.records.size());
    EXPECT_EQ(emf.records.back().type, EOF_RECORD);
    for (std::size_t i = 1; i + 1 < emf.records.size(); ++i)
        EXPECT_NE(emf.records[i].type, HEADER);
    // Bounds in pixels (inclusive), frame in 0.01 mm at 96 dpi, the reference device at 96 dpi.
    EXPECT_EQ(h.i32(8), 0);
    // Inclusive bounds: a 400 by 300 canvas spans pixels 0 to 399 and 0 to 299.
    EXPECT_EQ(h.i32(16), 399);
    EXPECT_EQ(h.i32(20), 299);
    EXPECT_EQ(h.i32(32), 10583); // 400 px = 105.83 mm
    // 300 px at 96 dpi is 300 / 96 * 25.4 = 79.375 mm, which rounds to 7938 hundredths.
    EXPECT_EQ(h.i32(36), 7938);
    // The reference device's size in pixels (offsets 72, 76) over its size in millimetres (80, 84)
    // must give 96 dots per inch on both axes.
    EXPECT_NEAR(h.i32(72) * 25.4 / h.i32(80), 96, 1e-9);
    EXPECT_NEAR(h.i32(76) * 25.4 / h.i32(84), 96, 1e-9);
    // The size at offset 100 is in micrometres, so it is the millimetre width at offset 80 times
    // 1000.
    EXPECT_EQ(h.i32(100), h.i32(80) * 1000);

    // Replay the object table: a handle is created only when free, selected only while it
    // exists, never deleted while selected, and nothing is left behind.
    const quint32 handles = h.u32(56) & 0xFFFF;
    // The handle count is the low 16 bits at offset 56; created handles must lie from 1 to one
    // below it.
    std::map<quint32, quint32> kindOf;   // live handle -> creating record type
    std::map<quint32, quint32> selected; // creating record type -> selected handle
    for (const EmfRecord& r : emf.records) {
        // Records shorter than 12 bytes have no handle at offset 8 and read as handle 0.
        const quint32 handle = r.bytes.size() >= 12 ? r.u32(8) : 0;
        if (r.type == CREATEPEN || r.type == CREATEBRUSH || r.type == CREATEFONT) {
            // A created handle must fit the header's count and not belong to an object still
            // alive.
            EXPECT_TRUE(handle >= 1 && handle < handles) << handle;
            EXPECT_FALSE(kindOf.count(handle)) << "handle " << handle << " reused while alive";
            kindOf[handle] = r.type;
        } else if (r.type == SELECTOBJECT && !(handle & 0x80000000u)) {
            ASSERT_TRUE(kindOf.count(handle)) << "selecting missing handle " << handle;
            selected[kindOf[handle]] = handle;
        } else if (r.type == SELECTOBJECT) {
            for (auto& [kind, h2] : selected)
                if (kindOf.count(h2) && ((handle == 0x80000007u && kind == CREATEPEN) ||
                                         (handle == 0x80000000u && kind == CREATEBRUSH) ||
                                         (handle == 0x8000000Du && kind == CREATEFONT)))
                    h2 = 0;
        } else if (r.type == DELETEOBJECT) {
            ASSERT_TRUE(kindOf.count(handle)) << "deleting missing handle " << handle;
            // selected yields 0 for a kind never selected, which no created handle equals.
            EXPECT_NE(selected[kindOf[handle]], handle) << "deleting selected handle " << handle;
            kindOf.erase(handle);
        }
    }
    EXPECT_TRUE(kindOf.empty());
    // Slots 1 to 6 at most, however many shapes everyKind draws.
    EXPECT_LE(handles, 7u); // objects are reused, not piled up

    // Every kind reached the file.
    for (quint32 type : {POLYGON16, POLYLINE16, ELLIPSE, RECTANGLE, ROUNDRECT, ARC, PIE,
                         STRETCHDIBITS, EXTTEXTOUTW})
        EXPECT_FALSE(emf.ofType(type).empty()) << "record type " << type;
}

TEST(EmfWriter, PenAndBrushAreColorRefsBlendedTowardWhite) {
    struct Case {
        Color border;
        double borderOpacity, borderWidth;
        Color fill;
        double fillOpacity;
        quint32 penStyle, penColor, brushStyle, brushColor;
    };
    // COLORREF keeps red in the low byte (0x00BBGGRR) and partial opacity is mixed with white: red
    // at 50% gives green and blue 255 * 0.5 = 127.5, rounded to 0x80, so 0x008080FF; blue fill at
    // 25% gives 255 * 0.75 = 191.25, so 0xBF and 0x00FFBFBF.
    const Case cases[] = {
        {0x112233, 100, 1, 0xA0B0C0, 100, 0, 0x00332211, 0, 0x00C0B0A0},
        {0xFF0000, 50, 1, 0x0000FF, 25, 0, 0x008080FF, 0, 0x00FFBFBF},
        {0xFF0000, 0, 1, 0x00FF00, 100, 5, 0, 0, 0x0000FF00},   // invisible border: null pen
        {0xFF0000, 100, 0, 0x00FF00, 100, 5, 0, 0, 0x0000FF00}, // no width: null pen
        {0xFF0000, 100, 1, 0x00FF00, 0, 0, 0x000000FF, 1, 0},   // invisible fill: null brush
    };
    for (const Case& c : cases) {
        Group root;
        auto r = add<Rectangle>(root);
        r->width = 10;
        r->height = 10;
        r->borderColor = c.border;
        r->borderOpacity = c.borderOpacity;
        r->borderWidth = c.borderWidth;
        r->fillColor = c.fill;
        r->fillOpacity = c.fillOpacity;
        const EmfFile emf = readEmf(writeEmf(root, 20, 20));
        ASSERT_EQ(emf.error, "");
        const auto pens = emf.ofType(CREATEPEN);
        const auto brushes = emf.ofType(CREATEBRUSH);
        ASSERT_EQ(pens.size(), 1u);
        ASSERT_EQ(brushes.size(), 1u);
        // Style 5 marks the null pen and style 1 the null brush; their colours go unchecked as
        // nothing is drawn with them.
        EXPECT_EQ(pens[0].u32(12), c.penStyle);
        EXPECT_EQ(brushes[0].u32(12), c.brushStyle);
        if (c.penStyle == 0) {
            // The pen colour comes after the style (12) and the two-value width (16, 20); the
            // brush colour follows its style at 16.
            EXPECT_EQ(pens[0].u32(24), c.penColor) << std::hex << c.border;
        }
        if (c.brushStyle == 0) {
            EXPECT_EQ(brushes[0].u32(16), c.brushColor) << std::hex << c.fill;
        }
    }

    // With neither border nor fill the rectangle writes no RECTANGLE record at all.
    Group unseen;
    add<Rectangle>(unseen)->borderWidth = 0;
    unseen.items[0]->fillOpacity = 0;
    EXPECT_TRUE(readEmf(writeEmf(unseen, 20, 20)).ofType(RECTANGLE).empty());
}

TEST(EmfWriter, ClosedFigureVerticesKeepTheirPlaceInAScaledGroup) {
    Group root;
    auto group = add<Group>(root);
    group->x = 100;
    group->y = 50;
    group->scale = 2;
    auto figure = add<Figure>(*group);
    figure->x = 3;
    figure->y = -2;
    figure->borderWidth = 1.5;
    std::vector<QPointF> points;
    for (int i = 0; i < 72; ++i) {
        const double a = qDegreesToRadians(i * 5.0);
        // Points are rounded to float first, as addLine takes floats, so the expected positions
        // use the values the figure stores.
        points.emplace_back(float(150 + 40.3 * std::cos(a)), float(80 + 25.7 * std::sin(a)));
    }
    for (int i = 0; i < 72; ++i) {
        const QPointF& p = points[i];
        const QPointF& q = points[(i + 1) % 72];
        figure->addLine(float(p.x()), float(p.y()), float(q.x()), float(q.y()));
    }
    const EmfFile emf = readEmf(writeEmf(root, 500, 300));
    ASSERT_EQ(emf.error, "");
    const auto polygons = emf.ofType(POLYGON16);
    ASSERT_EQ(polygons.size(), 1u);
    const EmfRecord& polygon = polygons[0];
    ASSERT_EQ(polygon.u32(24), 72u); // the closing line adds no vertex
    for (int i = 0; i < 72; ++i) {
        // The group keeps its origin at (100, 50) and scales by 2 what lies past it, after the
        // figure's own offset: for x = 190.3 that is 100 + 2 * (3 + 190.3 - 100) = 286.6 px.
        const double x = 100 + 2 * (3 + points[i].x() - 100);
        const double y = 50 + 2 * (-2 + points[i].y() - 50);
        // Points start at 28, four bytes each, x then y, in 1/16 pixel: 286.6 px reads back as
        // 4586, within the 1/32 px tolerance of half a step.
        EXPECT_NEAR(polygon.i16(28 + 4 * i) / 16.0, x, 1.0 / 32) << i;
        EXPECT_NEAR(polygon.i16(30 + 4 * i) / 16.0, y, 1.0 / 32) << i;
    }
    EXPECT_EQ(emf.ofType(CREATEPEN).at(0).i32(16), 48); // 1.5 px scaled by 2, in 1/16 px
}

TEST(EmfWriter, CoordinatesBeyondSixteenBitsUseTheWidePolygon) {
    Group root;
    auto f = add<Figure>(root);
    f->addLine(0, 0, 5000, 0);
    f->addLine(5000, 0, 0, 10);
    f->addLine(0, 10, 0, 0);
    // A canvas wide enough that the figure lies within the bound the walk cuts shapes to.
    const EmfFile emf = readEmf(writeEmf(root, 1000, 100));
    // The far vertex is 5000 * 16 = 80000 in 1/16 pixel, beyond a signed 16-bit coordinate's
    // 32767.
    ASSERT_EQ(emf.ofType(POLYGON16).size(), 0u);
    const auto polygons = emf.ofType(POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].u32(24), 3u);
    // Wide points take 8 bytes each from offset 28, so offset 36 is the second vertex's x.
    EXPECT_EQ(polygons[0].i32(36), 80000);
}

TEST(EmfWriter, ShapesWithNonFiniteNumbersAreLeftOut) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    Group root;
    add<Oval>(root)->x = nan;
    add<Rectangle>(root)->width = inf;
    add<Figure>(root)->addLine(0, 0, float(nan), 1);
    add<Segment>(root)->x2 = inf;
    auto text = add<Text>(root);
    text->text = QStringLiteral("x");
    text->size = nan;
    auto broken = add<Group>(root);
    // A group with a non-finite scale drops its whole subtree, including the finite rectangle
    // inside it.
    broken->scale = nan;
    add<Rectangle>(*broken)->width = 5;
    add<Oval>(root)->width = 5; // the one shape that is drawn
    const EmfFile emf = readEmf(writeEmf(root, 50, 50));
    ASSERT_EQ(emf.error, "");
    EXPECT_EQ(emf.ofType(ELLIPSE).size(), 1u);
    for (quint32 type : {RECTANGLE, POLYGON16, POLYLINE16, EXTTEXTOUTW})
        EXPECT_TRUE(emf.ofType(type).empty()) << "record type " << type;
}

TEST(EmfWriter, TextCarriesFontAlignmentColourAndUtf16String) {
    Group root;
    auto t = add<Text>(root);
    t->x = 20.5;
    t->y = 30;
    t->text = QStringLiteral("σ₁ max");
    t->size = 14;
    t->italic = true;
    t->alignment = TextAlign::Right;
    t->fillColor = 0x336699;
    t->fontName = QStringLiteral("Times");
    const EmfFile emf = readEmf(writeEmf(root, 100, 50));
    ASSERT_EQ(emf.error, "");

    const auto fonts = emf.ofType(CREATEFONT);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].i32(12), -14 * 16); // em height in logical units
    // Weight 400 is normal, as the text is not bold; the italic flag is the byte at 32 and the
    // UTF-16 face name starts at 40.
    EXPECT_EQ(fonts[0].i32(28), 400);
    EXPECT_EQ(quint8(fonts[0].bytes.at(32)), 1); // italic
    EXPECT_EQ(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(fonts[0].bytes.constData() + 40)),
        "Times");

    const auto align = emf.ofType(SETTEXTALIGN);
    ASSERT_EQ(align.size(), 1u);
    EXPECT_EQ(align[0].u32(8), 24u | 2u); // baseline, right
    const auto colour = emf.ofType(SETTEXTCOLOR);
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_EQ(colour[0].u32(8), 0x00996633u);

    const auto runs = emf.ofType(EXTTEXTOUTW);
    ASSERT_EQ(runs.size(), 1u);
    const EmfRecord& run = runs[0];
    // The reference point in 1/16 pixel: 20.5 * 16 = 328 and 30 * 16 = 480.
    EXPECT_EQ(run.i32(36), 328);
    EXPECT_EQ(run.i32(40), 480);
    const quint32 chars = run.u32(44);
    // Six UTF-16 units: σ, ₁, space, m, a, x.
    ASSERT_EQ(chars, 6u);
    EXPECT_EQ(QString::fromUtf16(
                  reinterpret_cast<const char16_t*>(run.bytes.constData() + run.u32(48)), chars),
              t->text);
    // The advances start at the offset stored at 72; it must be 4-byte aligned, the array must fit
    // in the record, and each character needs a positive width.
    const quint32 dx = run.u32(72);
    ASSERT_EQ(dx % 4, 0u);
    ASSERT_LE(dx + 4 * chars, quint32(run.bytes.size()));
    for (quint32 i = 0; i < chars; ++i)
        EXPECT_GT(run.i32(dx + 4 * i), 0) << i;
}

TEST(EmfWriter, PixmapIsABottomUpDibLaidOnWhite) {
    Group root;
    auto p = add<Pixmap>(root);
    p->x = 10.5;
    p->y = 20;
    p->image = QImage(2, 2, QImage::Format_ARGB32);
    p->image.setPixelColor(0, 0, Qt::red);
    p->image.setPixelColor(1, 0, Qt::transparent);
    p->image.setPixelColor(0, 1, Qt::green);
    p->image.setPixelColor(1, 1, Qt::green);
    const EmfFile emf = readEmf(writeEmf(root, 50, 50));
    const auto images = emf.ofType(STRETCHDIBITS);
    ASSERT_EQ(images.size(), 1u);
    const EmfRecord& r = images[0];
    // 10.5 * 16 = 168 and 20 * 16 = 320.
    EXPECT_EQ(r.i32(24), 168); // destination corner in 1/16 px
    EXPECT_EQ(r.i32(28), 320);
    // Each source pixel spans 16 units, so a 2-pixel side is 32.
    EXPECT_EQ(r.i32(72), 32); // destination size
    EXPECT_EQ(r.i32(76), 32);
    const quint32 info = r.u32(48);
    EXPECT_EQ(r.i32(info + 4), 2);
    EXPECT_EQ(r.i32(info + 8), 2); // positive height: bottom row first
    // 24 bits per pixel, stored blue, green, red, with rows padded to a multiple of four bytes, so
    // a 2-pixel row is 6 bytes plus 2 of padding.
    EXPECT_EQ(r.i16(info + 14), 24);
    const QByteArray bits = r.bytes.mid(r.u32(56), r.u32(60));
    EXPECT_EQ(bits.toHex(), "00ff0000ff000000"   // green, green, padding
                            "0000ffffffff0000"); // red (BGR), transparent as white, padding
}

// An independent reader converts the picture and draws the figure and the segment in place.
TEST(EmfWriter, IndependentReaderDrawsTheShapesInPlace) {
    Group root;
    auto f = add(root, square(20, 20, 60));
    f->fillColor = 0xFF0000;
    f->borderWidth = 0;
    auto s = add<Segment>(root);
    s->x = 100;
    s->y = 10;
    s->x2 = 180;
    s->y2 = 90;
    s->borderColor = 0x0000FF;
    auto o = add<Oval>(root);
    o->x = 150;
    o->y = 80;
    o->width = 20;
    o->height = 10;
    o->fillColor = 0x00FF00;
    o->fillOpacity = 50;
    auto text = add<Text>(root);
    text->text = QStringLiteral("Mohr");
    text->x = 40;
    text->y = 95;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString emfPath = dir.filePath("plot.emf");
    const QString svgPath = dir.filePath("plot.svg");
    const QString pngPath = dir.filePath("plot.png");
    ASSERT_NO_FATAL_FAILURE(writeAll(emfPath, writeEmf(root, 200, 100)));

    // The EMF goes to SVG and then to PNG, which rsvg-convert lays on white, so untouched pixels
    // read pure white.
    ASSERT_EQ(runTool("emf2svg-conv", {"-i", emfPath, "-o", svgPath}).problem, "");
    ASSERT_EQ(runTool("rsvg-convert", {"-b", "white", "-o", pngPath, svgPath}).problem, "");

    const QImage png(pngPath);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.pixelColor(50, 50), QColor(255, 0, 0)); // inside the figure
    // The reader edges a pen-less fill with its own colour; a black outline would darken it.
    EXPECT_EQ(png.pixelColor(19, 50).red(), 255);
    EXPECT_EQ(png.pixelColor(16, 50), QColor(Qt::white));
    // (140, 50) lies on the segment from (100, 10) to (180, 90), where y = x - 40; (150, 20) lies
    // well off it.
    const QColor onLine = png.pixelColor(140, 50);
    EXPECT_GT(onLine.blue(), 200);
    EXPECT_LT(onLine.red(), 150);
    EXPECT_EQ(png.pixelColor(150, 20), QColor(Qt::white)); // beside the line
    // Green at 50% over white keeps green at 255 and leaves red near 255 * 0.5 = 127.5.
    const QColor inOval = png.pixelColor(145, 80);
    EXPECT_EQ(inOval.green(), 255);
    EXPECT_NEAR(inOval.red(), 128, 2); // half opacity, mixed with white
}

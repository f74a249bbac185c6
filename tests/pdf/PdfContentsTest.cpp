/*
 * Checks the drawing operators the PDF writer puts in page content streams: number and colour
 * text, lines, polygons, rounded rectangles, ovals, images and text runs. The worked chunks call
 * the page's own methods in page space, while the later tests go through the pdf file's drawing
 * surface, which flips y by the page height. Number output is checked under a German locale, whose
 * comma decimal separator must not reach the PDF.
 */
#include "pdf/PdfText.h"
#include "pdf/pdfContentsObject.h"
#include "pdf/pdfFile.h"
#include "pdf/pdfPageObjects.h"
#include "support/PdfCheck.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// The content stream of the first page, as written.
QByteArray streamOf(pdfFile& pdf) {
    // Object 4 is the first page's contents; the data starts after the 10 characters of ">>
    // stream\n" and ends before "\nendstream\n".
    const QByteArray bytes = pdf.data();
    const qsizetype at = bytes.indexOf("4 0 obj << /Length ");
    const qsizetype start = bytes.indexOf(">> stream\n", at) + 10;
    return bytes.mid(start, bytes.indexOf("\nendstream\n", start) - start);
}

// Numbers keep '.' whatever the user's locale, in the C library and in Qt.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The name of the current C locale is copied so TearDown can put it back; the Qt default
        // goes back to the C locale.
        savedC = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, savedC.c_str());
        QLocale::setDefault(QLocale::c());
    }
    std::string savedC;
};

TEST_F(GermanLocale, NumberText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {3, "3"},
        {0.5f, "0.5"},
        {-2.5f, "-2.5"},
        {612.345678f, "612.3457"},
        {2.0f / 3, "0.66667"},
        {0.000004f, "0"},
        {-0.000004f, "0"},
        {1234567, "1234567"},
        {-0.1f, "-0.1"},
        {1e-5f, "0.00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pdf::fs(c.value), QByteArray(c.text)) << c.value;
    EXPECT_EQ(pdf::plainNumber(1247.25f), QByteArray("1247.25"));
    // A huge value stays a plain PDF number (no exponent) that reads back to the same float.
    const QByteArray huge = pdf::plainNumber(1e20f);
    EXPECT_FALSE(huge.contains('e'));
    EXPECT_EQ(huge.toFloat(), 1e20f);
}

TEST_F(GermanLocale, ColourTriplets) {
    EXPECT_EQ(pdfContentsObject::getRGBTriplet(0xFFFFFF), QByteArray("1 1 1"));
    EXPECT_EQ(pdfContentsObject::getRGBTriplet(0x000000), QByteArray("0 0 0"));
    EXPECT_EQ(pdfContentsObject::getRGBTriplet(0x336699), QByteArray("0.2 0.4 0.6"));
    // Each byte is divided by 255: 0x33 is 51 and gives 0.2, 0x66 gives 0.4, 0x99 gives 0.6. The
    // top byte of 0xFF808080 is ignored, and 0x80 is 128 / 255, written as 0.50196.
    EXPECT_EQ(pdfContentsObject::getRGBTriplet(0xFF808080), QByteArray("0.50196 0.50196 0.50196"));
}

TEST(PdfContents, WorkedChunks) {
    pdfFile pdf(612, 792);
    auto& page = *pdf.catalogDictionary->addNewPage(612, 792); // a page of our own
    page.addFilledRect(0, 0, 612, 792, 0, 0xFFFFFF);
    page.addLine(10, 20, 110, 20.5f, 1, 0);
    // The first value is not a coordinate: points are read in pairs from the second, so this is
    // (0, 0), (100, 0), (50, 80).
    page.addPolygon({0, 0, 0, 100, 0, 50, 80}, 1, 0);
    page.addPolygon({0, 0, 0, 100, 0}, 1, 0);            // two points: nothing
    page.addPolygon({0, 0, 0, 100, 0, 50, 80, 7}, 1, 0); // the unpaired last value is ignored
    // Arc width 20 and height 10 give corner radii of 10 and 5, so the path starts at (0, 45), and
    // each corner's control points sit half a radius from its ends, as at 47.5 and 5.
    page.addRoundRect(0, 0, 100, 50, 20, 10, 1, 0);
    // The image is drawn by scaling the unit square to 100 by 50 and moving it to (10, 20), inside
    // q and Q so the matrix does not outlast it.
    page.addImage("Im1", 10, 20, 100, 50);
    page.addText("a(b)\\c", 72, 700, "F1", 12, 0);
    page.addRawData("0 g");
    page.addLine(0, 0, 1, 1, 1, 0);
    EXPECT_EQ(page.contents->compileContentsStream(),
              QByteArray("1 1 1 RG 1 1 1 rg\n0 w 0 j 0 0 m 612 0 l 612 792 l 0 792 l 0 0 l b\n"
                         "0 0 0 RG\n1 w 0 J 10 20 m 110 20.5 l s\n"
                         "0 0 0 RG\n1 w 0 j 0 0 m 100 0 l 50 80 l s\n"
                         "0 0 0 RG\n1 w 0 j 0 0 m 100 0 l 50 80 l s\n"
                         "0 0 0 RG\n1 w 0 j 0 45 m 0 47.5 5 50 10 50 c 90 50 l 95 50 100 47.5 "
                         "100 45 c 100 5 l 100 2.5 95 0 90 0 c 10 0 l 5 0 0 2.5 0 5 c 0 45 l s\n"
                         "q\n100 0 0 50 10 20 cm\n/Im1 Do\nQ\n"
                         "BT\n/F1 12 Tf\n1 0 0 1 72 700 Tm\n0 0 0 RG\n0 0 0 rg\n"
                         "(a\\(b\\)\\\\c)Tj\nET\n"
                         "0 g0 0 0 RG\n1 w 0 J 0 0 m 1 1 l s\n"));
}

TEST(PdfContents, OvalUsesTheEllipseConstant) {
    pdfFile pdf(100, 100);
    pdf.penWidth = 1;
    // Radii 50 and 25 times 0.5523 give control offsets of 27.615 and 13.8075, so 38.8075 is 25 +
    // 13.8075 and 22.385 is 50 - 27.615.
    pdf.drawOval(0, 50, 100, 50); // page box (0, 0, 100, 50)
    EXPECT_EQ(streamOf(pdf),
              QByteArray("0 0 0 RG\n1 w 0 j 0 25 m 0 38.8075 22.385 50 50 50 c 77.615 50 100 "
                         "38.8075 100 25 c 100 11.1925 77.615 0 50 0 c 22.385 0 0 11.1925 0 25 c "
                         "s\n"));
}

TEST(PdfContents, TextEscapingAndEncoding) {
    const struct {
        QString text;
        QByteArray written;
    } cases[] = {
        {"a(b)\\c", "a\\(b\\)\\\\c"},
        {"", ""},
        {"\\(", "\\\\\\("},
        {"line\r", "line\\r"},
        {QString::fromUtf8("Grüße €"), "Gr\xFC\xDF"
                                       "e \x80"},
        {QString::fromUtf8("λ′"), "??"},
    };
    // Parentheses and backslashes get a backslash before them and a carriage return becomes \r;
    // characters the one-byte encoding holds are written as one byte each, and those it lacks,
    // such as λ and ′, become '?'.
    for (const auto& c : cases) {
        pdfFile pdf(100, 100);
        pdf.textFont = "Helvetica";
        pdf.textSize = 10;
        pdf.drawString(c.text, 0, 50);
        EXPECT_TRUE(streamOf(pdf).contains("\n(" + c.written + ")Tj\n")) << c.text.toStdString();
    }
    pdfFile pdf(300, 100);
    pdf.textFont = "Helvetica";
    pdf.textSize = 12;
    pdf.drawString(QString::fromUtf8("(Grüße) \\ €"), 10, 50);
    EXPECT_TRUE(checkPdf(pdf.data()).text.contains(QString::fromUtf8("(Grüße) \\ €")));
}

TEST(PdfContents, DrawingSurfaceFlipsToPageSpace) {
    pdfFile pdf(612, 792);
    pdf.penWidth = 2;
    pdf.foreColor = 0xFF0000;
    // The rectangle spans x 10 to 40 and y 20 to 60 from the top; on a page 792 high those y
    // values become 772 and 732.
    pdf.drawRect(10, 20, 30, 40);
    pdf.drawLine(0, 0, 100, 100);
    std::vector<float> points{99, 10, 20, 30, 40, 50, 60};
    pdf.fillPolygon(points);
    // fillPolygon works on its own copy, so drawing the same points twice writes the same path.
    EXPECT_EQ(points, (std::vector<float>{99, 10, 20, 30, 40, 50, 60})) << "caller's copy kept";
    pdf.fillPolygon(points);
    pdf.fillRoundRect(0, 0, 100, 50, 0, 0);
    EXPECT_EQ(streamOf(pdf).toStdString(),
              std::string("1 0 0 RG\n2 w 0 j 10 732 m 40 732 l 40 772 l 10 772 l 10 732 l s\n"
                          "1 0 0 RG\n2 w 0 J 0 792 m 100 692 l s\n"
                          "1 0 0 RG 1 0 0 rg\n2 w 0 j 10 772 m 30 752 l 50 732 l b\n"
                          "1 0 0 RG 1 0 0 rg\n2 w 0 j 10 772 m 30 752 l 50 732 l b\n"
                          // Zero arcs: the plain rectangle with four curves of zero length.
                          "1 0 0 RG 1 0 0 rg\n2 w 0 j 0 792 m 0 792 0 792 0 792 c 100 792 l 100 "
                          "792 100 792 100 792 c 100 742 l 100 742 100 742 100 742 c 0 742 l 0 "
                          "742 0 742 0 742 c 0 792 l b\n"));
    checkPdf(pdf.data());
}

} // namespace

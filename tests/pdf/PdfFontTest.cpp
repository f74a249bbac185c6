/*
 * Checks how font requests become PDF font objects and text measurements. Family names are matched
 * without regard to case and combined with the bold and italic flags into a standard base font,
 * with Helvetica for unknown families; the catalog hands out one reference name per family and
 * style, and an installed family brings a descriptor and a width table. The text tests measure
 * strings with the chosen metrics and check how drawString splits lines and wraps words.
 */
#include "pdf/FontMetrics.h"
#include "pdf/PdfText.h"
#include "pdf/pdfFile.h"
#include "pdf/pdfFontObject.h"
#include "pdf/pdfPageObjects.h"
#include "support/PdfCheck.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(PdfFonts, StandardFamiliesAndStyles) {
    const struct {
        const char* family;
        bool bold, italic;
        const char* baseFont;
    } cases[] = {
        {"Times", false, false, "Times-Roman"},
        {"Times", false, true, "Times-Italic"},
        {"Times", true, false, "Times-Bold"},
        {"Times", true, true, "Times-BoldItalic"},
        {"Times-BoldItalic", false, false, "Times-BoldItalic"},
        {"Times-Roman", true, false, "Times-Bold"},
        {"helvetica", false, false, "Helvetica"},
        {"Helvetica-BoldOblique", false, false, "Helvetica-BoldOblique"},
        {"Courier", false, true, "Courier-Oblique"},
        {"Symbol", true, false, "Symbol"},
        {"Zapf Dingbats", false, false, "ZapfDingbats"},
        {"No Such Family Here", true, false, "Helvetica-Bold"}, // no metrics: Helvetica
    };
    // A family that already names a style keeps it when no flag is set, but Times-Roman with bold
    // becomes Times-Bold; Symbol ignores bold.
    for (const auto& c : cases)
        EXPECT_EQ(pdf::FontMetrics(c.family, c.bold, c.italic).baseFont(), QString(c.baseFont))
            << c.family;

    pdfFile pdf(400, 300);
    pdf.textSize = 12;
    int y = 20;
    for (const auto& c : cases) {
        pdf.textFont = c.family;
        pdf.bold = c.bold;
        pdf.italic = c.italic;
        // Baselines step down by 20 from 40, one per case, so every font in the table is requested
        // and written.
        pdf.drawString("Quorvalin", 10, float(y += 20));
    }
    const QByteArray bytes = pdf.data();
    EXPECT_TRUE(bytes.contains("<< /Type /Font /Subtype /Type1 /BaseFont /Times-BoldItalic "
                               "/Encoding /WinAnsiEncoding >>"));
    // ZapfDingbats is written with no /Encoding, while the text faces use WinAnsiEncoding.
    EXPECT_TRUE(bytes.contains("<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>"));
    checkPdf(bytes);
}

TEST(PdfFonts, OneFontObjectPerFamilyAndStyle) {
    pdfFile pdf(200, 200);
    auto& catalog = *pdf.catalogDictionary;
    // Names go out in order of first request: a repeat, or a family differing only in case, gets
    // the name it already has.
    EXPECT_EQ(catalog.getFontReferenceName("Helvetica", false, false), "F1");
    EXPECT_EQ(catalog.getFontReferenceName("Helvetica", false, false), "F1");
    EXPECT_EQ(catalog.getFontReferenceName("Times", false, false), "F2");
    EXPECT_EQ(catalog.getFontReferenceName("times", false, false), "F2");
    EXPECT_EQ(catalog.getFontReferenceName("Times", true, false), "F3");
    EXPECT_EQ(catalog.getFontReferenceName("Times", false, true), "F4");
    EXPECT_EQ(catalog.getFontReferenceName("Times", true, true), "F5");
    // Symbol with bold gets its own name, F7, though its base font is the same Symbol.
    EXPECT_EQ(catalog.getFontReferenceName("Symbol", false, false), "F6");
    EXPECT_EQ(catalog.getFontReferenceName("Symbol", true, false), "F7");
    // An unknown family, though drawn as Helvetica, is keyed by its own name and gets F8, not F1.
    EXPECT_EQ(catalog.getFontReferenceName("Unknown Family", false, false), "F8");
    EXPECT_EQ(catalog.getFontReferenceName("Unknown Family", false, false), "F8");
    const QByteArray bytes = pdf.data();
    // Font objects follow resources object 5, so F1 to F8 are objects 6 to 13.
    EXPECT_TRUE(bytes.contains("5 0 obj << /Font << /F1 6 0 R /F2 7 0 R /F3 8 0 R /F4 9 0 R "
                               "/F5 10 0 R /F6 11 0 R /F7 12 0 R /F8 13 0 R >> >>"));
    EXPECT_EQ(bytes.count("/Type /Font "), 8);
    checkPdf(bytes);
}

TEST(PdfFonts, InstalledFamilyCarriesItsWidthsAndDescriptor) {
    const QString family = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::families().contains(family))
        GTEST_FAIL() << "DejaVu Sans is a test dependency";
    pdfFile pdf(300, 100);
    pdf.textFont = family;
    pdf.textSize = 12;
    pdf.drawString("Hello", 10, 50);
    const QByteArray bytes = pdf.data();
    // The space in the family name is written as #20 in the PDF name.
    EXPECT_TRUE(bytes.contains("6 0 obj << /Type /Font /Subtype /TrueType /BaseFont /DejaVu#20Sans "
                               "/FirstChar 0 /LastChar 255 /Widths 8 0 R /FontDescriptor 7 0 R "
                               "/Encoding /WinAnsiEncoding >>"));
    EXPECT_TRUE(
        bytes.contains("7 0 obj << /Type /FontDescriptor /FontName /DejaVu#20Sans /Flags 32"));
    // Widths at 1000 units per em: DejaVu Sans's 'H' is 752 of 1000.
    const qsizetype widths = bytes.indexOf("8 0 obj [ ");
    const QList<QByteArray> entries =
        bytes.mid(widths + 10, bytes.indexOf("]", widths) - widths - 10).trimmed().split(' ');
    // One width for each code from /FirstChar 0 to /LastChar 255.
    ASSERT_EQ(entries.size(), 256);
    EXPECT_NEAR(entries['H'].toDouble(), 752, 1);
    // At size 12 the width is 752 × 12 / 1000 = 9.024 points.
    EXPECT_NEAR(pdf.stringWidth("H"), 752 * 12 / 1000.0, 0.02);
    EXPECT_TRUE(checkPdf(bytes).text.contains("Hello"));
}

TEST(PdfFonts, ClientFontTexts) {
    pdfFile pdf(200, 200);
    pdf.textFont = "Unknown Family";
    // The client's data sets the subtype, even with a lower-case key, while the base font stays
    // Helvetica.
    pdf.setFontData("/subtype /TrueType /FirstChar 32.9 /LastChar -3.5");
    pdf.setFontWidths("[ 250 333 408 ]"); // ignored: Helvetica stands in and has its own
    const QByteArray bytes = pdf.data();
    EXPECT_TRUE(bytes.contains("<< /Type /Font /Subtype /TrueType /BaseFont /Helvetica "));
    EXPECT_FALSE(bytes.contains("[ 250 333 408 ]"));
    pdf.setFontData("/FirstChar 1"); // no subtype key: the subtype stays
    EXPECT_TRUE(pdf.data().contains("/Subtype /TrueType /BaseFont /Helvetica "));
}

TEST(PdfFonts, DescriptorTextsAndFlags) {
    pdfFile pdf(10, 10);
    auto* descriptor = new pdfFontDescriptorObject(pdf);
    descriptor->fontName = "Arial";
    descriptor->fontBBox = std::make_unique<pdfRectangle>(0, -200, 1000, 800);
    EXPECT_EQ(descriptor->getData(),
              QByteArray("<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox "
                         "[0 -200 1000 800] /MissingWidth 255 /StemV 0 /StemH 0 /CapHeight 0 "
                         "/XHeight 0 /Ascent 0 /Descent 0 /Leading 0 /MaxWidth 0 /AvgWidth 0 "
                         "/ItalicAngle 0 >>"));
    descriptor->isFixedPitch = descriptor->isSerif = descriptor->isItalic = true;
    descriptor->descent = -211.5f;
    // Descriptor flag bits add up: 32 nonsymbolic plus 1 fixed pitch, 2 serif and 64 italic gives
    // 99.
    EXPECT_TRUE(descriptor->getData().contains("/Flags 99 "));
    EXPECT_TRUE(descriptor->getData().contains("/Descent -211.5 "));
    auto* widths = new pdfFontWidthsObject(pdf);
    // An empty width list is written as a single 0.
    EXPECT_EQ(widths->getData(), QByteArray("[ 0 ]"));
    widths->widths = {250, 333, 408};
    EXPECT_EQ(widths->getData(), QByteArray("[ 250 333 408 ]"));
}

TEST(PdfText, MeasuresWithTheStandardMetrics) {
    pdfFile pdf(612, 792);
    pdf.textFont = "Helvetica";
    pdf.textSize = 10;
    // Helvetica's A and V are 667 units each, so at size 10 the pair is 1334 × 10 / 1000 = 13.34.
    EXPECT_FLOAT_EQ(pdf.stringWidth("AV"), (667 + 667) / 100.0f);
    pdf.textFont = "Times-BoldItalic"; // measured as Times bold italic
    const float styled = pdf.stringWidth("Wm");
    pdf.textFont = "Times";
    pdf.bold = pdf.italic = true;
    EXPECT_FLOAT_EQ(pdf.stringWidth("Wm"), styled);
    pdf.bold = pdf.italic = false;
    EXPECT_NE(pdf.stringWidth("Wm"), styled);
    pdf.textFont = "Courier";
    // Courier is 600 units a character: 4 × 600 × 10 / 1000 = 24.
    EXPECT_FLOAT_EQ(pdf.stringWidth("iiii"), 24);
    EXPECT_GT(pdf.textHeight(), pdf.textAscent());
}

// Each drawn line, as (text, baseline) in the order written.
std::vector<std::pair<QString, QString>> runsOf(pdfFile& pdf) {
    std::vector<std::pair<QString, QString>> runs;
    const QString stream = QString::fromLatin1(pdf.data());
    // A run is a text matrix line whose y is captured, two more lines, then the string shown with
    // Tj; each pair comes back as (text, baseline).
    static const QRegularExpression run("1 0 0 1 [\\d.]+ ([-\\d.]+) Tm\\n.*\\n.*\\n\\((.*)\\)Tj");
    for (auto it = run.globalMatch(stream); it.hasNext();) {
        const auto m = it.next();
        runs.push_back({m.captured(2), m.captured(1)});
    }
    return runs;
}

TEST(PdfText, LinesAndWordWrap) {
    pdfFile pdf(612, 792);
    pdf.textFont = "Courier"; // 6 points per character at size 10
    pdf.textSize = 10;
    const float lh = pdf.textHeight();
    // Text drawn at y 100 on a page 792 high has its first baseline at 692, and each further line
    // is one text height lower.
    const auto base = [&](int line) { return QString::fromLatin1(pdf::fs(692 - line * lh)); };
    const struct {
        QString text;
        float wrap; // 0: no wrapping
        std::vector<QString> lines;
    } cases[] = {
        {"one\n\ntwo", 0, {"one", "", "two"}},
        {"end\n", 0, {"end", ""}},
        {"cr\r\nlf", 0, {"cr\\r", "lf"}},
        {"aaa bbb", 42, {"aaa", "bbb"}}, // "aaa bbb" is 42: reaching the width breaks
        {"aaa bbb", 49, {"aaa bbb"}},
        {"aaa bbb", 43, {"aaa bbb"}},
        {"averyveryverylongword x", 30, {"averyveryverylongword", "x"}},
        {"a  b", 0.5f, {"a", "", "b"}}, // narrower than a blank: a word a line
        {"  a  b", 100, {"a  b"}},
        {"cr\r\nlf", 100, {"cr\\r", "lf"}},
    };
    // Courier at size 10 is 6 points a character, so "aaa bbb" is 42: a width of 42 breaks it and
    // 43 does not; a word wider than the width keeps a line of its own, and leading blanks are
    // dropped.
    for (const auto& c : cases) {
        pdfFile page(612, 792);
        page.textFont = "Courier";
        page.textSize = 10;
        // Height starts at -1, so only the wrapping call, which reports the height of the lines
        // below the first, can meet the later check.
        float height = -1;
        if (c.wrap == 0)
            page.drawString(c.text, 72, 100);
        else
            page.drawString(c.text, 72, 100, c.wrap, height);
        const auto runs = runsOf(page);
        ASSERT_EQ(runs.size(), c.lines.size()) << c.text.toStdString();
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, c.lines[i]) << c.text.toStdString();
            EXPECT_EQ(runs[i].second, base(int(i))) << c.text.toStdString();
        }
        if (c.wrap != 0) {
            EXPECT_NEAR(height, float(c.lines.size() - 1) * lh, 1e-4) << c.text.toStdString();
        }
    }
}

} // namespace

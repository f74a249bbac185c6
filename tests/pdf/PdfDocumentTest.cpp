/*
 * Checks the whole-file layout the PDF writer produces: object order and numbering,
 * cross-reference offsets, the trailer and its /ID entry. The identifier comes from the clock, so
 * tests compare bytes after masking it, and one test advances a fake clock to see which part
 * changes.
 */
#include "pdf/pdfFile.h"
#include "support/FakeServices.h"
#include "support/PdfCheck.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QByteArray withoutIdentifier(QByteArray pdf) {
    const QRegularExpression id("/ID\\[<(\\d{32})><\\1>\\]");
    const auto match = id.match(QString::fromLatin1(pdf));
    EXPECT_TRUE(match.hasMatch()) << "identifier of 32 digits, both entries equal";
    // QByteArray::replace swaps every occurrence of the 32 digits, so both entries of /ID become
    // ID.
    return pdf.replace(match.captured(1).toLatin1(), "ID");
}

TEST(PdfDocument, EmptyDocumentIsExactToTheByte) {
    pdfFile pdf(612, 792);
    const QByteArray expected =
        "%PDF-1.3\n%\xE2\xE3\xCF\xD3\n"
        "1 0 obj << /Type /Catalog /Pages 2 0 R >>  endobj\n\n"
        "2 0 obj << /Type /Pages /Kids [ 3 0 R ] /Count 1 >>  endobj\n\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << >> "
        "/Contents 4 0 R >>  endobj\n\n"
        "4 0 obj << /Length 0 >> stream\n\nendstream\n endobj\n\n"
        "xref\n0 5 \n"
        "0000000000 65535 f \n"
        "0000000015 00000 n \n"
        "0000000066 00000 n \n"
        "0000000127 00000 n \n"
        "0000000233 00000 n \n"
        "\n"
        "trailer\n<<\n/Size 5\n/Root 1 0 R\n/ID[<ID><ID>]\n>>\nstartxref\n284\n%%EOF\n\n";
    // The first object sits at offset 15: the 9 bytes of "%PDF-1.3\n" plus the 6-byte comment line
    // after it. The /ID follows the xref table, so masking it leaves every offset and startxref
    // 284 correct.
    const QByteArray bytes = pdf.data();
    EXPECT_EQ(withoutIdentifier(bytes), expected);
    checkPdf(bytes);
}

TEST(PdfDocument, IdentifierIsMachineThenClock) {
    ScopedFakeServices services;
    pdfFile pdf(10, 10);
    const QByteArray first = pdf.data();
    const qint64 seconds = services->clock.toSecsSinceEpoch();
    // The clock's seconds, zero-padded to 16 digits, end the first /ID entry.
    EXPECT_TRUE(first.contains(QByteArray::number(seconds).rightJustified(16, '0') + "><"));
    services->clock = services->clock.addSecs(1);
    const QByteArray second = pdf.data();
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(withoutIdentifier(first), withoutIdentifier(second));
    // One second later only the identifier differs; its length, and so every offset, stays the
    // same.
    EXPECT_NE(first, second);
}

TEST(PdfDocument, PagesAndResourcesAreNumberedInCreationOrder) {
    pdfFile pdf(612, 792);
    pdf.textFont = "Helvetica";
    pdf.textSize = 12;
    // The first text draw creates the shared resources object 5 and font object 6, after the page
    // (3) and its contents (4).
    pdf.drawString("first page", 72, 72); // resources 5, font 6
    pdf.nextPage(300, 200);               // page 7, contents 8
    EXPECT_EQ(pdf.width(), 300);
    EXPECT_EQ(pdf.height(), 200);
    pdf.drawLine(0, 0, 100, 100);
    // With no size, nextPage repeats the last page's 300 by 200.
    pdf.nextPage(); // page 9, contents 10, 300 x 200 again
    const QByteArray bytes = pdf.data();
    EXPECT_TRUE(bytes.contains("2 0 obj << /Type /Pages /Kids [ 3 0 R 7 0 R 9 0 R ] /Count 3 >>"));
    EXPECT_TRUE(bytes.contains("3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                               "/Resources 5 0 R /Contents 4 0 R >>"));
    EXPECT_TRUE(bytes.contains("7 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] "
                               "/Resources 5 0 R /Contents 8 0 R >>"));
    EXPECT_TRUE(bytes.contains("9 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] "
                               "/Resources 5 0 R /Contents 10 0 R >>"));
    EXPECT_TRUE(bytes.contains("5 0 obj << /Font << /F1 6 0 R >> >> endobj"));
    // The line on page 2 flips with that page's height.
    EXPECT_TRUE(bytes.contains("0 w 0 J 0 200 m 100 100 l s\n"));
    EXPECT_EQ(pdf.data(), bytes) << "serialising again changes nothing";
    const PdfReading reading = checkPdf(bytes);
    EXPECT_TRUE(reading.text.contains("first page"));
}

TEST(PdfDocument, FractionalMediaBoxStaysAPlainNumber) {
    pdfFile pdf(612.5f, 0.1f);
    EXPECT_TRUE(pdf.data().contains("/MediaBox [0 0 612.5 0.1]"));
}

} // namespace

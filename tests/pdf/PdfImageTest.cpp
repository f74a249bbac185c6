/*
 * Checks how drawPicture turns a QImage into an RGB image object, crops a source rectangle, skips
 * empty input and places the image in page space.
 */
#include "pdf/pdfFile.h"
#include "support/PdfCheck.h"

#include <gtest/gtest.h>

namespace {

QByteArray samplesOf(const QByteArray& pdf, const QByteArray& dictionary) {
    const qsizetype at = pdf.indexOf(dictionary);
    EXPECT_GE(at, 0) << dictionary.constData();
    // Skips the 11 characters of " >> stream\n" that follow the dictionary.
    const qsizetype start = at + dictionary.size() + 11; // " >> stream\n"
    return pdf.mid(start, pdf.indexOf("\nendstream\n", start) - start);
}

TEST(PdfImages, PixelsBecomeRgbSamples) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::transparent); // shown over white
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(2, 1, qRgb(128, 200, 255));
    pdfFile pdf(100, 100);
    pdf.drawPicture(picture, 10, 10);
    // The source rectangle (2, 1, 1, 1) picks only the pixel set to qRgb(128, 200, 255), so its
    // image holds 3 bytes.
    pdf.drawPicture(picture, 50, 50, 40, 40, 2, 1, 1, 1); // one pixel from (2, 1)
    pdf.drawPicture(picture, 0, 0, 50, 50, 0, 0, 0, 5);   // empty: no image
    // A zero-height source and a null image write no object, so only two images remain.
    pdf.drawPicture(QImage(), 0, 0);                      // no pixels: no image
    const QByteArray bytes = pdf.data();
    EXPECT_EQ(samplesOf(bytes, "<< /Type /XObject /Subtype /Image /Width 3 /Height 2 "
                               "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Length 18"),
              QByteArray("\xFF\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF"
                         "\xFF\xFF\xFF\xFF\xFF\xFF\x80\xC8\xFF",
                         18));
    EXPECT_EQ(samplesOf(bytes, "/Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                               "/Length 3"),
              QByteArray("\x80\xC8\xFF", 3));
    EXPECT_TRUE(bytes.contains("5 0 obj << /XObject << /Im1 6 0 R /Im2 7 0 R >> >>"));
    EXPECT_EQ(bytes.count("/Subtype /Image"), 2);
    // Drawn at its 3 by 2 pixel size at (10, 10), the image's lower edge on the page 100 high is
    // at 100 - 10 - 2 = 88.
    EXPECT_TRUE(bytes.contains("q\n3 0 0 2 10 88 cm\n/Im1 Do\nQ\n"));
    const QImage page = checkPdf(bytes).page1;
    EXPECT_EQ(page.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(70, 70), QColor(128, 200, 255));
}

} // namespace

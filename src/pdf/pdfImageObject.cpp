/*
 * Copies a rectangle of a picture into its own opaque image when built, then writes it as a PDF
 * image stream whose samples are three bytes per pixel (red, green, blue), row by row from the
 * top, with no filter.
 */
#include "pdf/pdfImageObject.h"

#include <QPainter>

pdfImageObject::pdfImageObject(const QImage& picture, qint64 sourceX, qint64 sourceY,
                               qint64 sourceWidth, qint64 sourceHeight, const QString& name_,
                               pdfFile& document)
    : pdfXObjectObject(document) {
    // Parts of the rectangle outside the picture stay white.
    image = QImage(int(sourceWidth), int(sourceHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The source rectangle lands at the image's origin, and the painter's default source-over mode
    // blends any translucent pixels into the white fill.
    painter.drawImage(QPoint(0, 0), picture,
                      QRect(int(sourceX), int(sourceY), int(sourceWidth), int(sourceHeight)));
    painter.end();
    name = name_;
    type = "XObject";
    width = image.width();
    height = image.height();
}

QByteArray pdfImageObject::imageBitmap() const {
    QByteArray samples;
    samples.reserve(3 * width * height);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            samples.append(char(qRed(row[x])));
            samples.append(char(qGreen(row[x])));
            samples.append(char(qBlue(row[x])));
        }
    }
    return samples;
}

QByteArray pdfImageObject::getData() const {
    const QByteArray samples = imageBitmap();
    // /Length is the sample count in bytes: a 100 by 50 picture writes 3 × 100 × 50 = 15000.
    return "<< /Type /" + type + " /Subtype /" + subType + " /Width " + QByteArray::number(width) +
           " /Height " + QByteArray::number(height) + " /ColorSpace /" + colorSpace +
           " /BitsPerComponent " + QByteArray::number(bitsPerComponent) + " /Length " +
           QByteArray::number(samples.size()) + " >> stream\n" + samples + "\nendstream\n";
}

#pragma once

#include "pdf/pdfBodyObject.h"

#include <QImage>
#include <QString>

// An XObject listed in the resources under its name.
class pdfXObjectObject : public pdfBodyObject {
public:
    using pdfBodyObject::pdfBodyObject;
    QString name;
};

// A rectangle of a picture, copied when made, written as uncompressed 8-bit RGB samples.
// PDF 1.3 has no soft masks: transparent pixels are shown over white, as on the white page.
class pdfImageObject : public pdfXObjectObject {
public:
    pdfImageObject(const QImage& picture, qint64 sourceX, qint64 sourceY, qint64 sourceWidth,
                   qint64 sourceHeight, const QString& name, pdfFile& document);
    QByteArray getData() const override;
    QByteArray imageBitmap() const;

    QImage image;
    QByteArray subType = "Image";
    qint64 width = 0;
    qint64 height = 0;
    QByteArray colorSpace = "DeviceRGB";
    qint64 bitsPerComponent = 8;
};

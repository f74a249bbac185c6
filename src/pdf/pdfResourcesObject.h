#pragma once

#include "pdf/pdfBodyObject.h"

#include <QImage>
#include <QString>
#include <vector>

class pdfFontObject;
class pdfXObjectObject;

// The document's one resources dictionary: names fonts "F1", "F2", ... and images "Im1", ...
class pdfResourcesObject : public pdfBodyObject {
public:
    explicit pdfResourcesObject(pdfFile& document);
    QByteArray getData() const override;

    QString getFontReferenceName(const QString& family, bool bold, bool italic);
    void setFontDescriptor(const QString& family, const QString& data, bool bold, bool italic);
    void setFontWidths(const QString& family, const QString& data, bool bold, bool italic);
    void setFontData(const QString& family, const QString& data, bool bold, bool italic);
    // A new image object for every call; an empty source rectangle gives none and an empty name.
    QString getImageReferenceName(const QImage& picture, qint64 sourceX, qint64 sourceY,
                                  qint64 sourceWidth, qint64 sourceHeight);

    std::vector<pdfFontObject*> fontDictionaries{nullptr};       // from index 1
    std::vector<pdfXObjectObject*> xObjectDictionaries{nullptr}; // from index 1

private:
    pdfFontObject& font(const QString& family, bool bold, bool italic);
    pdfFile* fileRoot;
};

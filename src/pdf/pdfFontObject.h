#pragma once

#include "pdf/pdfBodyObject.h"
#include "pdf/pdfPageObjects.h"

#include <QString>
#include <memory>
#include <vector>

// A font's descriptor: name, flags, bounding box and metrics in 1/1000 em.
class pdfFontDescriptorObject : public pdfBodyObject {
public:
    explicit pdfFontDescriptorObject(pdfFile& document);
    QByteArray getData() const override;

    float ascent = 0;
    float avgWidth = 0;
    std::unique_ptr<pdfRectangle> fontBBox;
    float capHeight = 0;
    float italicAngle = 0;
    float leading = 0;
    float maxWidth = 0;
    float stemH = 0;
    float stemV = 0;
    float xHeight = 0;
    QString fontName;
    float descent = 0;
    bool isFixedPitch = false;
    bool isSerif = false;
    bool isSymbolic = false;
    bool isScript = false;
    bool isItalic = false;
    bool isAllCap = false;
    bool isSmallCap = false;
    bool isForceBold = false;

private:
    QByteArray constructFlags() const;
};

// The widths of a font's character codes, from its first character on.
class pdfFontWidthsObject : public pdfBodyObject {
public:
    explicit pdfFontWidthsObject(pdfFile& document);
    QByteArray getData() const override;
    std::vector<float> widths{0};
};

// One font of the document. The standard families become the standard Type 1 fonts; an
// installed font of any other family is described by its own metrics and widths; a family with
// no usable metrics is shown in Helvetica of the same style.
class pdfFontObject : public pdfBodyObject {
public:
    pdfFontObject(const QString& family, bool bold, bool italic, const QString& name,
                  pdfFile& document);
    QByteArray getData() const override;

    // Client texts in PDF dictionary syntax. setDescriptor and setWidths need the descriptor
    // and widths of a font outside the standard families and are ignored on a standard font.
    void setDescriptor(const QString& text);
    void setWidths(const QString& text);
    void setData(const QString& text);

    // Whether this font serves the family and style of a request (the resources' look-up).
    bool serves(const QString& family, bool bold, bool italic) const;

    QString name;
    QString baseFont;
    bool bold = false;
    bool italic = false;

private:
    QString requestedFont; // the base font name the request mapped to, for the look-up
    QString subType;
    bool isInStandard14 = false;
    qint64 firstChar = 0;
    qint64 lastChar = 0;
    pdfFontDescriptorObject* fontDescriptor = nullptr;
    pdfFontWidthsObject* fontWidths = nullptr;
};

// The base font name a family and style map to: a standard name for the five standard
// families, the family itself otherwise.
QString pdfBaseFontName(const QString& family, bool bold, bool italic);

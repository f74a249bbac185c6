#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Scene.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class pdfBodyObject;
class pdfCatalogObject;
class pdfInformationObject;
class pdfPageLeafObject;

// A PDF 1.3 document built in memory, with a drawing surface in top-left coordinates (y down,
// one unit per point). data() returns the whole file as bytes; the writer writes no file.
class pdfFile {
public:
    pdfFile(float width, float height);
    ~pdfFile();
    pdfFile(const pdfFile&) = delete;
    pdfFile& operator=(const pdfFile&) = delete;

    // Every numbered object in creation order; index = object number, index 0 stays empty.
    // Owned by the document.
    std::vector<pdfBodyObject*> bodyObjects{nullptr};
    pdfInformationObject* informationDictionary = nullptr;
    pdfCatalogObject* catalogDictionary = nullptr;

    bool bold = false;
    Color foreColor = 0;
    bool italic = false;
    float penWidth = 0;
    QString textFont;
    float textSize = 0;
    bool underline = false;

    QByteArray data();
    float height() const { return defaultHeight; }
    float width() const { return defaultWidth; }

    void drawLine(float x1, float y1, float x2, float y2);
    void drawRect(float x, float y, float width, float height);
    void fillRect(float x, float y, float width, float height);
    void drawOval(float x, float y, float width, float height);
    void fillOval(float x, float y, float width, float height);
    // Points from index 1: x1, y1, x2, y2, ... The caller's array is not changed.
    void drawPolygon(const std::vector<float>& points);
    void fillPolygon(const std::vector<float>& points);
    void nextPage();
    void nextPage(float width, float height);
    // Draws a vector scene with its canvas origin at (x, y).
    void drawObject(const scene::Shape& shape, qint64 x, qint64 y);
    void drawObject(const scene::Shape& shape);
    void setFontDescriptor(const QString& family, const QString& data);
    void setFontWidths(const QString& family, const QString& data);
    void setFontData(const QString& family, const QString& data);
    void setFontData(const QString& data);
    void setFontDescriptor(const QString& data);
    void setFontWidths(const QString& data);
    void drawPicture(const QImage& picture, float x, float y);
    void drawPicture(const QImage& picture, float x, float y, float width, float height);
    void drawPicture(const QImage& picture, float x, float y, float width, float height,
                     qint64 sourceX, qint64 sourceY, qint64 sourceWidth, qint64 sourceHeight);
    void drawRoundRect(float x, float y, float width, float height, float arcWidth,
                       float arcHeight);
    void fillRoundRect(float x, float y, float width, float height, float arcWidth,
                       float arcHeight);
    void drawRawPDFData(const QByteArray& text);

    // Text, with x at the left end and y the baseline of the first line; each line feed starts
    // a new line one textHeight() lower.
    void drawString(const QString& text, float x, float y);
    // The same, words wrapped at wrapWidth; height gets the distance from the first baseline
    // to the last.
    void drawString(const QString& text, float x, float y, float wrapWidth);
    void drawString(const QString& text, float x, float y, float wrapWidth, float& height);
    float stringWidth(const QString& text) const;
    float textAscent() const;
    float textHeight() const;

private:
    pdfPageLeafObject* addNewPage();
    pdfPageLeafObject* addNewPage(float width, float height);
    QByteArray header() const;
    QByteArray xref(const std::vector<qint64>& offsets) const;
    QByteArray trailer() const;
    static QByteArray padLeft(qint64 value, qint64 width);
    QByteArray getUniqueIdentifier() const;
    std::vector<float> convertCoordinates(const std::vector<float>& points) const;
    QString styleFamily(bool& bold, bool& italic) const;

    qint64 xrefLocation = 0;
    float defaultWidth = 0;
    float defaultHeight = 0;
    pdfPageLeafObject* currentPage = nullptr;
};

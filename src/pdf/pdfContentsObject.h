#pragma once

#include "pdf/pdfBodyObject.h"
#include "platform/core/Color.h"
#include "platform/scene/Scene.h"

#include <QString>
#include <vector>

// The content stream of one page. Coordinates arrive in page space (points, origin at the
// lower-left corner, y up). Every drawing call appends one self-contained chunk of operators
// that sets all the colour and width state it paints with.
class pdfContentsObject : public pdfBodyObject {
public:
    explicit pdfContentsObject(pdfFile& document);
    QByteArray getData() const override;

    void addLine(float x1, float y1, float x2, float y2, float lw, Color c);
    void addRect(float x, float y, float w, float h, float lw, Color c);
    void addFilledRect(float x, float y, float w, float h, float lw, Color c);
    // fontName is the font's resource name without its slash.
    void addText(const QString& text, float x, float y, const QString& fontName, float fontSize,
                 Color c);
    void addOval(float x, float y, float w, float h, float lw, Color c);
    void addFilledOval(float x, float y, float w, float h, float lw, Color c);
    // Points from index 1: x1, y1, x2, y2, ...; fewer than three points draw nothing and an
    // unpaired last value is ignored.
    void addPolygon(const std::vector<float>& points, float lw, Color c);
    void addFilledPolygon(const std::vector<float>& points, float lw, Color c);
    // Draws a vector scene whose canvas origin (y down) lies at (x, y) in page space. Every
    // shape is painted in its own colours, opacities and border widths, so the surface's pen
    // width and colour are not used.
    void addObject(const scene::Shape& shape, float lw, Color c, float x, float y);
    // The same with the canvas origin at the top-left corner of the current page.
    void addObject(const scene::Shape& shape, float lw, Color c);
    void addImage(const QString& imageName, float x, float y, float w, float h);
    void addRoundRect(float x, float y, float w, float h, float aw, float ah, float lw, Color c);
    void addFilledRoundRect(float x, float y, float w, float h, float aw, float ah, float lw,
                            Color c);
    void addRawData(const QByteArray& data);

    static QByteArray getRGBTriplet(Color c);
    QByteArray compileContentsStream() const;

    // Path texts shared by the box operations and the scene: each ends with its last path
    // operator ("l" or "c"), ready for " s" or " b".
    static QByteArray rectPath(float x, float y, float w, float h);
    static QByteArray ovalPath(float x, float y, float w, float h);
    static QByteArray roundRectPath(float x, float y, float w, float h, float aw, float ah);

private:
    // One chunk outlining path in colour c and width lw; filled also fills it in c.
    void drawPath(const QByteArray& path, float lw, Color c, bool filled);
    void polygon(const std::vector<float>& points, float lw, Color c, bool filled);

    pdfFile* fileRoot;
    std::vector<QByteArray> objects{QByteArray()}; // the chunks, from index 1
};

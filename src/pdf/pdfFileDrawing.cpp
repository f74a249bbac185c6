// The drawing surface of pdfFile: top-left coordinates, y down, turned into page space.
#include "pdf/pdfFile.h"
#include "pdf/pdfPageObjects.h"

void pdfFile::drawLine(float x1, float y1, float x2, float y2) {
    const float H = defaultHeight;
    // Each y is flipped by the page height: on a page 842 high, a point at y 100 lands at 742.
    currentPage->addLine(x1, H - y1, x2, H - y2, penWidth, foreColor);
}

void pdfFile::drawRect(float x, float y, float width, float height) {
    // A box's lower-left corner is its bottom edge flipped: y 100 with height 50 on an 842 page
    // gives 692. Ovals, round rectangles and pictures use the same rule.
    currentPage->addRect(x, (defaultHeight - y) - height, width, height, penWidth, foreColor);
}

void pdfFile::fillRect(float x, float y, float width, float height) {
    currentPage->addFilledRect(x, (defaultHeight - y) - height, width, height, penWidth, foreColor);
}

void pdfFile::drawOval(float x, float y, float width, float height) {
    currentPage->addOval(x, (defaultHeight - y) - height, width, height, penWidth, foreColor);
}

void pdfFile::fillOval(float x, float y, float width, float height) {
    currentPage->addFilledOval(x, (defaultHeight - y) - height, width, height, penWidth, foreColor);
}

void pdfFile::drawRoundRect(float x, float y, float width, float height, float arcWidth,
                            float arcHeight) {
    currentPage->addRoundRect(x, (defaultHeight - y) - height, width, height, arcWidth, arcHeight,
                              penWidth, foreColor);
}

void pdfFile::fillRoundRect(float x, float y, float width, float height, float arcWidth,
                            float arcHeight) {
    currentPage->addFilledRoundRect(x, (defaultHeight - y) - height, width, height, arcWidth,
                                    arcHeight, penWidth, foreColor);
}

// A flipped copy: the caller's points stay as they were, so drawing them twice draws the same.
std::vector<float> pdfFile::convertCoordinates(const std::vector<float>& points) const {
    std::vector<float> flipped = points;
    // Index 0 is skipped, and pair k has x at 2k-1 and y at 2k. Seven values make three pairs and
    // flip indices 2, 4 and 6. Six values make two pairs, leaving the unpaired x at index 5 as it
    // is. An empty list makes zero pairs.
    const size_t pairs = points.empty() ? 0 : (points.size() - 1) / 2;
    for (size_t k = 1; k <= pairs; ++k)
        flipped[2 * k] = defaultHeight - flipped[2 * k];
    return flipped;
}

void pdfFile::drawPolygon(const std::vector<float>& points) {
    currentPage->addPolygon(convertCoordinates(points), penWidth, foreColor);
}

void pdfFile::fillPolygon(const std::vector<float>& points) {
    currentPage->addFilledPolygon(convertCoordinates(points), penWidth, foreColor);
}

// The new page takes the last size set by addNewPage.
void pdfFile::nextPage() { currentPage = addNewPage(); }

void pdfFile::nextPage(float width, float height) { currentPage = addNewPage(width, height); }

void pdfFile::drawObject(const scene::Shape& shape, qint64 x, qint64 y) {
    // Only y is flipped; the scene sink then turns it into its own coordinates.
    currentPage->addObject(shape, penWidth, foreColor, float(x),
                           float(double(defaultHeight) - double(y)));
}

void pdfFile::drawObject(const scene::Shape& shape) {
    currentPage->addObject(shape, penWidth, foreColor);
}

void pdfFile::setFontDescriptor(const QString& family, const QString& data) {
    // The style used is the file's current bold and italic flags, so set them before describing a
    // font.
    catalogDictionary->setFontDescriptor(family, data, bold, italic);
}

void pdfFile::setFontWidths(const QString& family, const QString& data) {
    catalogDictionary->setFontWidths(family, data, bold, italic);
}

void pdfFile::setFontData(const QString& family, const QString& data) {
    catalogDictionary->setFontData(family, data, bold, italic);
}

// The family is the current textFont.
void pdfFile::setFontData(const QString& data) { setFontData(textFont, data); }

void pdfFile::setFontDescriptor(const QString& data) { setFontDescriptor(textFont, data); }

void pdfFile::setFontWidths(const QString& data) { setFontWidths(textFont, data); }

void pdfFile::drawPicture(const QImage& picture, float x, float y) {
    // Without a size, the picture is drawn at one unit per pixel. The next overload adds the whole
    // image as the source rectangle.
    drawPicture(picture, x, y, float(picture.width()), float(picture.height()));
}

void pdfFile::drawPicture(const QImage& picture, float x, float y, float width, float height) {
    drawPicture(picture, x, y, width, height, 0, 0, picture.width(), picture.height());
}

void pdfFile::drawPicture(const QImage& picture, float x, float y, float width, float height,
                          qint64 sourceX, qint64 sourceY, qint64 sourceWidth, qint64 sourceHeight) {
    // A picture without pixels, or an empty rectangle of one, draws nothing and makes no object.
    if (picture.isNull() || picture.depth() == 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    // The source rectangle picks the part of the image that is registered; width and height decide
    // the size it is placed at.
    const QString name = catalogDictionary->getImageReferenceName(picture, sourceX, sourceY,
                                                                  sourceWidth, sourceHeight);
    currentPage->addImage(name, x, (defaultHeight - y) - height, width, height);
}

// The bytes go into the current page's stream as given.
void pdfFile::drawRawPDFData(const QByteArray& text) { currentPage->addRawData(text); }

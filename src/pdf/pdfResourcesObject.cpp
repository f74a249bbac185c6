/*
 * Keeps the fonts and images that pages refer to by name and writes them as one resources
 * dictionary with /Font and /XObject subdictionaries. Fonts are found or created by family, weight
 * and slant, so every setter for the same font reaches the same object; images get a new object
 * for each request.
 */
#include "pdf/pdfResourcesObject.h"

#include "pdf/PdfText.h"
#include "pdf/pdfFontObject.h"
#include "pdf/pdfImageObject.h"

pdfResourcesObject::pdfResourcesObject(pdfFile& document)
    : pdfBodyObject(document), fileRoot(&document) {}

pdfFontObject& pdfResourcesObject::font(const QString& family, bool bold, bool italic) {
    // A linear search from index 1, skipping the null placeholder; the first font that serves the
    // request wins.
    for (size_t i = 1; i < fontDictionaries.size(); ++i)
        if (fontDictionaries[i]->serves(family, bold, italic))
            return *fontDictionaries[i];
    // The name follows the list size: with {null, F1}, the next font is "F2", so each name matches
    // its index.
    const QString name = u'F' + QString::number(fontDictionaries.size());
    auto* created = new pdfFontObject(family, bold, italic, name, *fileRoot);
    fontDictionaries.push_back(created);
    return *created;
}

QString pdfResourcesObject::getFontReferenceName(const QString& family, bool bold, bool italic) {
    return font(family, bold, italic).name;
}

void pdfResourcesObject::setFontDescriptor(const QString& family, const QString& data, bool bold,
                                           bool italic) {
    font(family, bold, italic).setDescriptor(data);
}

void pdfResourcesObject::setFontWidths(const QString& family, const QString& data, bool bold,
                                       bool italic) {
    font(family, bold, italic).setWidths(data);
}

void pdfResourcesObject::setFontData(const QString& family, const QString& data, bool bold,
                                     bool italic) {
    font(family, bold, italic).setData(data);
}

QString pdfResourcesObject::getImageReferenceName(const QImage& picture, qint64 sourceX,
                                                  qint64 sourceY, qint64 sourceWidth,
                                                  qint64 sourceHeight) {
    // No image object is made for an empty or negative rectangle, and the caller receives an empty
    // name.
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return {};
    // The same picture asked for twice gives two objects, "Im1" then "Im2".
    const QString name = QStringLiteral("Im") + QString::number(xObjectDictionaries.size());
    auto* image =
        new pdfImageObject(picture, sourceX, sourceY, sourceWidth, sourceHeight, name, *fileRoot);
    xObjectDictionaries.push_back(image);
    return name;
}

namespace {

// "/Key << /Name ref ... >> " for the named objects from index 1; nothing when there are none.
template <typename Named>
QByteArray subDictionary(const char* key, const std::vector<Named*>& objects) {
    // When only the placeholder is present, the key is left out altogether.
    if (objects.size() <= 1)
        return {};
    QByteArray text = '/' + QByteArray(key) + " << ";
    for (size_t i = 1; i < objects.size(); ++i)
        text +=
            '/' + pdf::escapeName(objects[i]->name) + ' ' + objects[i]->indirectReference() + ' ';
    return text + ">> ";
}

} // namespace

QByteArray pdfResourcesObject::getData() const {
    // With nothing requested, this writes "<< >>".
    return "<< " + subDictionary("Font", fontDictionaries) +
           subDictionary("XObject", xObjectDictionaries) + ">>";
}

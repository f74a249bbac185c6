/*
 * Builds the document's page structure: a catalog owning one page tree whose direct kids are the
 * pages, each with its own media box and content stream. Font and image requests reach the tree
 * through the catalog and land in a single resources object that the tree creates on first use.
 * Pages name no resources of their own and pick up the tree's through getResources. Each getData
 * writes its object as a PDF dictionary that points to related objects by indirect reference.
 */
#include "pdf/pdfPageObjects.h"

#include "pdf/PdfText.h"
#include "pdf/pdfResourcesObject.h"

QByteArray pdfRectangle::dataStream() const {
    using pdf::plainNumber;
    return '[' + plainNumber(lowerLeftX) + ' ' + plainNumber(lowerLeftY) + ' ' +
           plainNumber(upperRightX) + ' ' + plainNumber(upperRightY) + ']';
}

pdfCatalogObject::pdfCatalogObject(pdfFile& document) : pdfBodyObject(document) {
    type = "Catalog";
    // The root node has no parent, so its dictionary carries no /Parent entry.
    pageTreeDictionary = new pdfPageTreeObject(document, nullptr);
}

QByteArray pdfCatalogObject::getData() const {
    return "<< /Type /" + type + " /Pages " + pageTreeDictionary->indirectReference() + " >> ";
}

pdfPageLeafObject* pdfCatalogObject::addNewPage(float width, float height) {
    return pageTreeDictionary->addNewPage(width, height);
}

QString pdfCatalogObject::getFontReferenceName(const QString& family, bool bold, bool italic) {
    return pageTreeDictionary->getFontReferenceName(family, bold, italic);
}

void pdfCatalogObject::setFontDescriptor(const QString& family, const QString& data, bool bold,
                                         bool italic) {
    pageTreeDictionary->setFontDescriptor(family, data, bold, italic);
}

void pdfCatalogObject::setFontWidths(const QString& family, const QString& data, bool bold,
                                     bool italic) {
    pageTreeDictionary->setFontWidths(family, data, bold, italic);
}

void pdfCatalogObject::setFontData(const QString& family, const QString& data, bool bold,
                                   bool italic) {
    pageTreeDictionary->setFontData(family, data, bold, italic);
}

QString pdfCatalogObject::getImageReferenceName(const QImage& picture, qint64 sourceX,
                                                qint64 sourceY, qint64 sourceWidth,
                                                qint64 sourceHeight) {
    return pageTreeDictionary->getImageReferenceName(picture, sourceX, sourceY, sourceWidth,
                                                     sourceHeight);
}

const pdfRectangle* pdfPageObject::getMediaBox() const {
    if (mediaBox)
        return mediaBox.get();
    // For the root tree node, which the constructor gives neither a box nor a parent, this gives
    // null.
    return parent ? parent->mediaBox.get() : nullptr;
}

pdfResourcesObject* pdfPageObject::getResources() const {
    if (resources)
        return resources;
    // A page reaches the tree's resources this way, so every page shares the one object once any
    // font or image has been asked for; before that, both are null.
    return parent ? parent->resources : nullptr;
}

pdfPageTreeObject::pdfPageTreeObject(pdfFile& document, pdfPageTreeObject* parentNode)
    : pdfPageObject(document), fileRoot(&document) {
    parent = parentNode;
    type = "Pages";
}

QByteArray pdfPageTreeObject::getData() const {
    QByteArray text = "<< /Type /" + type + ' ';
    if (parent)
        text += "/Parent " + parent->indirectReference() + ' ';
    // kids[0] is a null placeholder, so n is the number of pages: kids {null, p1, p2} give n = 2,
    // "/Kids [ p1 p2 ]" by reference, and "/Count 2".
    const qsizetype n = qsizetype(kids.size()) - 1;
    // With no pages, the dictionary has no /Kids array and /Count 0.
    if (n >= 1) {
        text += "/Kids [ ";
        for (qsizetype i = 1; i <= n; ++i)
            text += kids[i]->indirectReference() + ' ';
        text += "] ";
    }
    // /Count is the number of direct kids, which equals the page count because addNewPage only
    // ever adds leaves.
    return text + "/Count " + QByteArray::number(n) + " >> ";
}

pdfPageLeafObject* pdfPageTreeObject::addNewPage(float width, float height) {
    // The page's parent is this node, and its /Parent entry refers to it.
    auto* page = new pdfPageLeafObject(width, height, *fileRoot, this);
    kids.push_back(page);
    return page;
}

pdfResourcesObject& pdfPageTreeObject::ensureResources() {
    // Created on the first font or image request, then reused; if nothing asks before the pages
    // are written, they get the empty dictionary instead.
    if (!resources)
        resources = new pdfResourcesObject(*fileRoot);
    return *resources;
}

QString pdfPageTreeObject::getFontReferenceName(const QString& family, bool bold, bool italic) {
    return ensureResources().getFontReferenceName(family, bold, italic);
}

void pdfPageTreeObject::setFontWidths(const QString& family, const QString& data, bool bold,
                                      bool italic) {
    ensureResources().setFontWidths(family, data, bold, italic);
}

void pdfPageTreeObject::setFontDescriptor(const QString& family, const QString& data, bool bold,
                                          bool italic) {
    ensureResources().setFontDescriptor(family, data, bold, italic);
}

void pdfPageTreeObject::setFontData(const QString& family, const QString& data, bool bold,
                                    bool italic) {
    ensureResources().setFontData(family, data, bold, italic);
}

QString pdfPageTreeObject::getImageReferenceName(const QImage& picture, qint64 sourceX,
                                                 qint64 sourceY, qint64 sourceWidth,
                                                 qint64 sourceHeight) {
    return ensureResources().getImageReferenceName(picture, sourceX, sourceY, sourceWidth,
                                                   sourceHeight);
}

pdfPageLeafObject::pdfPageLeafObject(float width, float height, pdfFile& document,
                                     pdfPageTreeObject* parentNode)
    : pdfPageObject(document) {
    type = "Page";
    parent = parentNode;
    // Each page gets its own box from the origin to its size, in the units given, so /MediaBox is
    // always written for a leaf.
    mediaBox = std::make_unique<pdfRectangle>(0, 0, width, height);
    // Every drawing call forwarded by the page goes to this content object.
    contents = new pdfContentsObject(document);
}

QByteArray pdfPageLeafObject::getData() const {
    // Pages made by addNewPage always have a parent to refer to here.
    QByteArray text = "<< /Type /" + type + " /Parent " + parent->indirectReference() + ' ';
    if (const pdfRectangle* box = getMediaBox())
        text += "/MediaBox " + box->dataStream() + ' ';
    // An empty dictionary, not a reference to object 0, when nothing has asked for a resource.
    if (const pdfResourcesObject* r = getResources())
        text += "/Resources " + r->indirectReference() + ' ';
    else
        text += "/Resources << >> ";
    return text + "/Contents " + contents->indirectReference() + " >> ";
}

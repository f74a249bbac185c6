/*
 * Declares the page objects: the catalog, which owns the single page tree; a shared base holding
 * parent, resources and media box with a one-level lookup; the tree node, which holds the pages
 * from index 1 and creates the resources object on first use; and the page leaf, which owns a
 * content stream and forwards every drawing call to it. It also declares the rectangle that is
 * written as a PDF array, and an information dictionary type.
 */
#pragma once

#include "pdf/pdfBodyObject.h"
#include "pdf/pdfContentsObject.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class pdfPageLeafObject;
class pdfPageTreeObject;
class pdfResourcesObject;

// Four numbers written "[llx lly urx ury]": media boxes and font bounding boxes.
class pdfRectangle {
public:
    // The corners are stored as given and are not reordered; a page box is built with (0, 0) as
    // its lower-left corner.
    pdfRectangle(float llx, float lly, float urx, float ury)
        : lowerLeftX(llx), lowerLeftY(lly), upperRightX(urx), upperRightY(ury) {}
    float lowerLeftX = 0;
    float lowerLeftY = 0;
    float upperRightX = 0;
    float upperRightY = 0;
    QByteArray dataStream() const;
};

// The document catalog, object 1; it holds the one flat page tree and forwards font and
// picture requests to it.
class pdfCatalogObject : public pdfBodyObject {
public:
    explicit pdfCatalogObject(pdfFile& document);
    QByteArray getData() const override;
    // A new page goes straight into the one page tree; there is no other level.
    pdfPageLeafObject* addNewPage(float width, float height);
    QString getFontReferenceName(const QString& family, bool bold, bool italic);
    void setFontDescriptor(const QString& family, const QString& data, bool bold, bool italic);
    void setFontWidths(const QString& family, const QString& data, bool bold, bool italic);
    void setFontData(const QString& family, const QString& data, bool bold, bool italic);
    QString getImageReferenceName(const QImage& picture, qint64 sourceX, qint64 sourceY,
                                  qint64 sourceWidth, qint64 sourceHeight);

private:
    // Set in the constructor and never replaced, so the forwarding methods use it without a check.
    pdfPageTreeObject* pageTreeDictionary = nullptr;
};

// Common base of page tree nodes and pages.
class pdfPageObject : public pdfBodyObject {
public:
    using pdfBodyObject::pdfBodyObject;
    // Null for the root tree node; a page gets its tree here.
    pdfPageTreeObject* parent = nullptr;
    // Only the tree node fills this, through ensureResources; pages leave it null and read their
    // parent's.
    pdfResourcesObject* resources = nullptr;
    // Pages each own one and the tree node has none, so getMediaBox on a page always returns the
    // page's own box.
    std::unique_ptr<pdfRectangle> mediaBox;
    // The node's own value, else its parent's (one level up only).
    const pdfRectangle* getMediaBox() const;
    pdfResourcesObject* getResources() const;
};

class pdfPageTreeObject : public pdfPageObject {
public:
    pdfPageTreeObject(pdfFile& document, pdfPageTreeObject* parent);
    QByteArray getData() const override;
    // Index 0 holds a null placeholder so that kids.size() - 1 is the page count; loops over the
    // pages start at 1.
    std::vector<pdfPageObject*> kids{nullptr}; // from index 1
    pdfPageLeafObject* addNewPage(float width, float height);
    // These create the document's one resources object on first use.
    QString getFontReferenceName(const QString& family, bool bold, bool italic);
    void setFontWidths(const QString& family, const QString& data, bool bold, bool italic);
    void setFontDescriptor(const QString& family, const QString& data, bool bold, bool italic);
    void setFontData(const QString& family, const QString& data, bool bold, bool italic);
    QString getImageReferenceName(const QImage& picture, qint64 sourceX, qint64 sourceY,
                                  qint64 sourceWidth, qint64 sourceHeight);

private:
    pdfResourcesObject& ensureResources();
    // The document that every created page and the resources object are built against.
    pdfFile* fileRoot;
};

// One page: its media box and its content stream, to which every drawing call goes unchanged.
class pdfPageLeafObject : public pdfPageObject {
public:
    pdfPageLeafObject(float width, float height, pdfFile& document, pdfPageTreeObject* parent);
    QByteArray getData() const override;
    // Created by the constructor, so the forwarding methods below use it without a check.
    pdfContentsObject* contents = nullptr;

    void addLine(float x1, float y1, float x2, float y2, float lw, Color c) {
        contents->addLine(x1, y1, x2, y2, lw, c);
    }
    void addRect(float x, float y, float w, float h, float lw, Color c) {
        contents->addRect(x, y, w, h, lw, c);
    }
    void addFilledRect(float x, float y, float w, float h, float lw, Color c) {
        contents->addFilledRect(x, y, w, h, lw, c);
    }
    void addText(const QString& text, float x, float y, const QString& font, float size, Color c) {
        contents->addText(text, x, y, font, size, c);
    }
    void addOval(float x, float y, float w, float h, float lw, Color c) {
        contents->addOval(x, y, w, h, lw, c);
    }
    void addFilledOval(float x, float y, float w, float h, float lw, Color c) {
        contents->addFilledOval(x, y, w, h, lw, c);
    }
    void addFilledPolygon(const std::vector<float>& points, float lw, Color c) {
        contents->addFilledPolygon(points, lw, c);
    }
    void addPolygon(const std::vector<float>& points, float lw, Color c) {
        contents->addPolygon(points, lw, c);
    }
    void addObject(const scene::Shape& shape, float lw, Color c, float x, float y) {
        contents->addObject(shape, lw, c, x, y);
    }
    void addObject(const scene::Shape& shape, float lw, Color c) {
        contents->addObject(shape, lw, c);
    }
    // For the image to be found, the name must match one handed out by getImageReferenceName,
    // because that is how the shared resources dictionary lists it.
    void addImage(const QString& name, float x, float y, float w, float h) {
        contents->addImage(name, x, y, w, h);
    }
    void addRoundRect(float x, float y, float w, float h, float aw, float ah, float lw, Color c) {
        contents->addRoundRect(x, y, w, h, aw, ah, lw, c);
    }
    void addFilledRoundRect(float x, float y, float w, float h, float aw, float ah, float lw,
                            Color c) {
        contents->addFilledRoundRect(x, y, w, h, aw, ah, lw, c);
    }
    void addRawData(const QByteArray& data) { contents->addRawData(data); }
};

// A document information dictionary; nothing creates one.
class pdfInformationObject : public pdfBodyObject {
public:
    using pdfBodyObject::pdfBodyObject;
};

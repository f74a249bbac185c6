#pragma once

#include <QByteArray>

class pdfFile;

// A numbered object of a PDF document. Creating one enters it in its document's list, so its
// place in creation order is its object number; the document owns it from then on.
class pdfBodyObject {
public:
    explicit pdfBodyObject(pdfFile& document);
    virtual ~pdfBodyObject();
    pdfBodyObject(const pdfBodyObject&) = delete;
    pdfBodyObject& operator=(const pdfBodyObject&) = delete;

    qint64 objectNumber = 0;
    qint64 generationNumber = 0;
    qint64 byteOffset = 0;

    // "N 0 R"
    QByteArray indirectReference() const;
    // "N 0 obj " + getData() + " endobj" + LF
    QByteArray dataStream() const;
    // The object's dictionary or stream text; creates no object.
    virtual QByteArray getData() const { return {}; }

protected:
    QByteArray type;

private:
    pdfFile* document_;
    qsizetype index_;
};

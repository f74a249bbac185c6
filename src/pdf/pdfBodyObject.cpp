#include "pdf/pdfBodyObject.h"

#include "pdf/pdfFile.h"

pdfBodyObject::pdfBodyObject(pdfFile& document)
    : document_(&document), index_(qsizetype(document.bodyObjects.size())) {
    document.bodyObjects.push_back(this);
}

// An object whose own construction failed leaves a hole, which the document writes as null.
pdfBodyObject::~pdfBodyObject() {
    if (size_t(index_) < document_->bodyObjects.size() && document_->bodyObjects[index_] == this)
        document_->bodyObjects[index_] = nullptr;
}

QByteArray pdfBodyObject::indirectReference() const {
    return QByteArray::number(objectNumber) + ' ' + QByteArray::number(generationNumber) + " R";
}

QByteArray pdfBodyObject::dataStream() const {
    return QByteArray::number(objectNumber) + ' ' + QByteArray::number(generationNumber) + " obj " +
           getData() + " endobj\n";
}

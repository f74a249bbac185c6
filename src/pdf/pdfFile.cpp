/*
 * Assembles the document's bytes. The constructor makes the catalog and the first page. data()
 * numbers every body object by its slot, then writes the header, each object with its byte offset,
 * the cross-reference table and the trailer. The trailer reads xrefLocation, which data() sets
 * just before writing the table, so the parts must be produced in that order. On destruction the
 * document deletes every object in bodyObjects.
 */
#include "pdf/pdfFile.h"

#include "pdf/pdfBodyObject.h"
#include "pdf/pdfPageObjects.h"
#include "platform/widgets/Services.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <cstdlib>

pdfFile::pdfFile(float width, float height) : defaultWidth(width), defaultHeight(height) {
    catalogDictionary = new pdfCatalogObject(*this);
    currentPage = addNewPage();
}

pdfFile::~pdfFile() {
    // No destructor reads another object, so the order of deletion does not matter.
    const std::vector<pdfBodyObject*> objects = std::move(bodyObjects);
    bodyObjects.clear();
    for (pdfBodyObject* object : objects)
        delete object;
}

pdfPageLeafObject* pdfFile::addNewPage() { return addNewPage(defaultWidth, defaultHeight); }

pdfPageLeafObject* pdfFile::addNewPage(float width, float height) {
    // The new size becomes the default, so later pages and every y flip in the drawing methods use
    // it.
    defaultWidth = width;
    defaultHeight = height;
    return catalogDictionary->addNewPage(width, height);
}

QByteArray pdfFile::data() {
    const qint64 n = qint64(bodyObjects.size()) - 1;
    for (qint64 i = 1; i <= n; ++i)
        if (bodyObjects[i])
            bodyObjects[i]->objectNumber = i;
    if (n < 1)
        return {};

    QByteArray out = header() + '\n';
    std::vector<qint64> offsets(n + 1, 0);
    for (qint64 i = 1; i <= n; ++i) {
        // Offsets are kept per slot, so an empty slot, written as a null object, still gets a
        // valid entry.
        offsets[i] = out.size();
        if (pdfBodyObject* object = bodyObjects[i]) {
            object->byteOffset = out.size();
            out += object->dataStream();
        } else {
            out += QByteArray::number(i) + " 0 obj null endobj\n";
        }
        out += '\n';
    }
    xrefLocation = out.size();
    out += xref(offsets) + '\n';
    out += trailer() + '\n';
    return out;
}

QByteArray pdfFile::header() const { return QByteArray("%PDF-1.3\n%\xE2\xE3\xCF\xD3"); }

// offsets holds every object's offset, also of a slot whose object failed to build.
QByteArray pdfFile::xref(const std::vector<qint64>& offsets) const {
    const qint64 n = qint64(offsets.size()) - 1;
    if (n < 1)
        return {};
    // Entry 0 heads the free list. Each entry is 20 bytes, with the offset padded to 10 digits.
    QByteArray text = "xref\n0 " + QByteArray::number(n + 1) + " \n0000000000 65535 f \n";
    for (qint64 i = 1; i <= n; ++i)
        text += padLeft(offsets[i], 10) + " 00000 n \n";
    return text;
}

QByteArray pdfFile::trailer() const {
    const qint64 n = qint64(bodyObjects.size()) - 1;
    // Size counts entry 0, so it equals the number of slots.
    QByteArray text = "trailer\n<<\n/Size " + QByteArray::number(n + 1) + '\n';
    if (informationDictionary)
        text += "/Info " + informationDictionary->indirectReference() + '\n';
    text += "/Root " + catalogDictionary->indirectReference() + '\n';
    const QByteArray id = getUniqueIdentifier();
    text += "/ID[<" + id + "><" + id + ">]\n>>\nstartxref\n" + QByteArray::number(xrefLocation) +
            "\n%%EOF\n";
    return text;
}

// Pads only: a value longer than width is returned whole, and padLeft(42, 10) gives 0000000042.
QByteArray pdfFile::padLeft(qint64 value, qint64 width) {
    QByteArray digits = QByteArray::number(value);
    if (digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), '0'));
    return digits;
}

// Two groups of 16 decimal digits (so always 32 hexadecimal digits): one fixed for the machine,
// then the current time in seconds.
QByteArray pdfFile::getUniqueIdentifier() const {
    constexpr qint64 limit = 10'000'000'000'000'000; // 10^16 keeps a group at 16 digits
    const QByteArray machineHash =
        QCryptographicHash::hash(QSysInfo::machineUniqueId() + QSysInfo::machineHostName().toUtf8(),
                                 QCryptographicHash::Sha256);
    qint64 machine = 0;
    // Seven hash bytes hold at most 56 bits, so machine stays non-negative in qint64. It can still
    // exceed 10^16, which the remainder below cuts back to 16 digits.
    for (int i = 0; i < 7; ++i)
        machine = (machine << 8) | static_cast<unsigned char>(machineHash[i]);
    const qint64 now = std::llabs(services().now().toSecsSinceEpoch());
    return padLeft(machine % limit, 16) + padLeft(now % limit, 16);
}

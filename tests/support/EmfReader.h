#pragma once

#include <QByteArray>
#include <QtEndian>
#include <string>
#include <vector>

// A minimal walk over the records of an Enhanced Metafile, for tests.
struct EmfRecord {
    quint32 type = 0;
    QByteArray bytes; // the whole record, type and size included

    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
    qint32 i32(qsizetype at) const { return qFromLittleEndian<qint32>(bytes.constData() + at); }
    qint16 i16(qsizetype at) const { return qFromLittleEndian<qint16>(bytes.constData() + at); }
};

struct EmfFile {
    std::vector<EmfRecord> records;
    std::string error; // empty when the framing is sound

    std::vector<EmfRecord> ofType(quint32 type) const {
        std::vector<EmfRecord> found;
        for (const EmfRecord& r : records)
            if (r.type == type)
                found.push_back(r);
        return found;
    }
};

// Splits the file into records, stopping at the end-of-file record, which must end the file.
inline EmfFile readEmf(const QByteArray& file) {
    EmfFile emf;
    qsizetype at = 0;
    while (at < file.size()) {
        if (file.size() - at < 8) {
            emf.error = "truncated record at " + std::to_string(at);
            return emf;
        }
        EmfRecord r;
        r.type = qFromLittleEndian<quint32>(file.constData() + at);
        const auto size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        if (size < 8 || size % 4 != 0 || size > file.size() - at) {
            emf.error = "bad size " + std::to_string(size) + " at " + std::to_string(at);
            return emf;
        }
        r.bytes = file.mid(at, size);
        emf.records.push_back(r);
        at += size;
        if (r.type == 14) { // EMR_EOF
            if (at != file.size())
                emf.error = "data after the end-of-file record";
            return emf;
        }
    }
    emf.error = "no end-of-file record";
    return emf;
}

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

class QIODevice;

// Little-endian binary fields: 64-bit floats, 32-bit integers, Booleans of one byte, short texts
// behind a one-byte length, and raw bytes. Files are written whole in memory. They are read from
// memory or from a file of known size, so a reader can check a count against the bytes that
// remain before it trusts it.

class BinaryWriter {
public:
    void writeDouble(double value);
    void writeInt32(std::int32_t value);
    void writeBool(bool value);
    // At most 255 bytes; a longer text is cut there.
    void writeShortText(QByteArrayView text);
    void writeRaw(QByteArrayView bytes);

    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Reads the same fields back. Running out of bytes does not read past the end: the reader goes
// into a failed state, every later read gives zero, and ok() stays false from then on.
class BinaryReader {
public:
    explicit BinaryReader(QByteArrayView bytes) : bytes_(bytes) {}
    // Reads an open file only as far as the fields taken need, a little ahead at a time, so what
    // lies beyond the last field taken is never read.
    explicit BinaryReader(QIODevice& file) : file_(&file) {}

    double readDouble();
    std::int32_t readInt32();
    bool readBool(); // any byte but 0 is true
    QByteArray readShortText();
    // Everything from here to the end.
    QByteArray readRest();

    bool ok() const { return ok_; }
    qsizetype remaining() const;

private:
    // The next n bytes, or nothing (and the failed state) when fewer remain.
    const char* take(qsizetype n);
    // Reads from the file until at least n bytes lie ahead, or the file ends.
    void readAhead(qsizetype n);

    QIODevice* file_ = nullptr;
    QByteArray read_; // the bytes read from the file and not yet taken
    QByteArrayView bytes_;
    qsizetype position_ = 0;
    bool ok_ = true;
};

/*
 * Writers append each field's little-endian bytes to one growing array. Readers hand fields out
 * through take, which, for a file, refills the view from the file when too few bytes lie ahead,
 * and goes into the failed state when even that falls short. Once take has failed, each read
 * returns zero, false or an empty text.
 */
#include "platform/core/BinaryStream.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

void BinaryWriter::writeDouble(double value) {
    const auto bits = qToLittleEndian(std::bit_cast<std::uint64_t>(value));
    bytes_.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

void BinaryWriter::writeInt32(std::int32_t value) {
    const auto bits = qToLittleEndian(value);
    bytes_.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

void BinaryWriter::writeBool(bool value) { bytes_.append(value ? '\1' : '\0'); }

void BinaryWriter::writeShortText(QByteArrayView text) {
    // The text is cut before the length byte is written, so the length always fits in one byte: a
    // text of 300 bytes is written as its first 255.
    const QByteArrayView cut = text.first(std::min<qsizetype>(text.size(), 255));
    bytes_.append(static_cast<char>(static_cast<unsigned char>(cut.size())));
    bytes_.append(cut);
}

void BinaryWriter::writeRaw(QByteArrayView bytes) { bytes_.append(bytes); }

qsizetype BinaryReader::remaining() const {
    if (!ok_)
        return 0;
    const qsizetype ahead = bytes_.size() - position_;
    // For a file, the bytes not yet read from it count as remaining too.
    return file_ ? ahead + std::max<qint64>(file_->size() - file_->pos(), 0) : ahead;
}

void BinaryReader::readAhead(qsizetype n) {
    // Fields are a few bytes each, so the file is read in pieces of a size that keeps the calls
    // few, and no larger than what the file still holds; only the rest of the file is read whole.
    constexpr qsizetype kPiece = 64 * 1024;
    const qint64 left = std::max<qint64>(file_->size() - file_->pos(), 0);
    // Needing 8 bytes with 100000 left in the file reads 65536. Needing more than a piece, as
    // readRest may, reads just what is needed, capped by what is left.
    QByteArray more = file_->read(std::min<qint64>(std::max(n, kPiece), left));
    // The untaken tail is copied in front of the new bytes, because bytes_ views read_, which is
    // about to be replaced.
    read_ = position_ == bytes_.size() ? std::move(more)
                                       : bytes_.sliced(position_).toByteArray() + more;
    bytes_ = read_;
    position_ = 0;
}

const char* BinaryReader::take(qsizetype n) {
    if (ok_ && file_ && n > bytes_.size() - position_)
        readAhead(n);
    // Still too few bytes after reading ahead means the data has ended, and ok_ stays false from
    // here on.
    if (!ok_ || n > bytes_.size() - position_) {
        ok_ = false;
        return nullptr;
    }
    const char* start = bytes_.data() + position_;
    position_ += n;
    return start;
}

double BinaryReader::readDouble() {
    const char* p = take(8);
    return p ? std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(p)) : 0.0;
}

std::int32_t BinaryReader::readInt32() {
    const char* p = take(4);
    return p ? qFromLittleEndian<std::int32_t>(p) : 0;
}

bool BinaryReader::readBool() {
    const char* p = take(1);
    return p && *p != 0;
}

QByteArray BinaryReader::readShortText() {
    const char* length = take(1);
    if (!length)
        return {};
    const qsizetype n = static_cast<unsigned char>(*length);
    const char* text = take(n);
    return text ? QByteArray(text, n) : QByteArray();
}

QByteArray BinaryReader::readRest() {
    const qsizetype n = remaining();
    const char* rest = take(n);
    return rest ? QByteArray(rest, n) : QByteArray();
}

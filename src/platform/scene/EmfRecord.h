#pragma once

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// The pieces of an Enhanced Metafile: record types, object styles and modes, the units the
// picture is drawn in, and a record builder.
namespace emf {

// Record types, object styles and modes of the Enhanced Metafile format.
enum : quint32 {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_PIE = 47,
    EMR_SETARCDIRECTION = 57,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,

    PS_SOLID = 0,
    PS_NULL = 5,
    BS_SOLID = 0,
    BS_NULL = 1,
    MM_ANISOTROPIC = 8,
    TRANSPARENT = 1,
    ALTERNATE = 1,
    AD_COUNTERCLOCKWISE = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_BASELINE = 24,
    GM_COMPATIBLE = 1,
    DIB_RGB_COLORS = 0,
    SRCCOPY = 0x00CC0020,
    FW_NORMAL = 400,
    FW_BOLD = 700,
    DEFAULT_CHARSET = 1,
    WHITE_BRUSH = 0x80000000,
    BLACK_PEN = 0x80000007,
    SYSTEM_FONT = 0x8000000D,
};

// Logical units are 1/16 pixel, so coordinates keep their fractions in integer records.
inline constexpr int subpixels = 16;
inline constexpr double dpi = 96;
// A reference screen of exactly 96 dpi: 1920 × 1440 pixels on 508 × 381 mm.
inline constexpr int deviceWidthPx = 1920;
inline constexpr int deviceHeightPx = 1440;
inline constexpr int deviceWidthMm = 508;
inline constexpr int deviceHeightMm = 381;

// Little-endian record under construction; the size field is filled in when it is finished.
class Record {
public:
    explicit Record(quint32 type) {
        u32(type);
        u32(0);
    }
    Record& u32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        data_.append(b, 4);
        return *this;
    }
    Record& i32(qint32 v) { return u32(static_cast<quint32>(v)); }
    Record& i16(qint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        data_.append(b, 2);
        return *this;
    }
    Record& f32(float v) {
        char b[4];
        qToLittleEndian(v, b);
        data_.append(b, 4);
        return *this;
    }
    Record& bytes(const QByteArray& b) {
        data_.append(b);
        return *this;
    }
    Record& rect(const std::array<qint32, 4>& r) { return i32(r[0]).i32(r[1]).i32(r[2]).i32(r[3]); }
    qsizetype size() const { return data_.size(); }
    QByteArray finish() {
        while (data_.size() % 4 != 0)
            data_.append('\0');
        qToLittleEndian(static_cast<quint32>(data_.size()), data_.data() + 4);
        return data_;
    }

private:
    QByteArray data_;
};

// Converts pixel values to logical units, remembering whether any was not representable.
struct Logical {
    bool ok = true;
    qint32 operator()(double px) {
        const double v = std::round(px * subpixels);
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<qint32>::max()) {
            ok = false;
            return 0;
        }
        return static_cast<qint32>(v);
    }
};

// The device-unit box around logical points, for the bounds field of drawing records.
inline std::array<qint32, 4> deviceBounds(qint32 left, qint32 top, qint32 right, qint32 bottom) {
    auto down = [](qint32 v) { return static_cast<qint32>(std::floor(double(v) / subpixels)); };
    auto up = [](qint32 v) { return static_cast<qint32>(std::ceil(double(v) / subpixels)); };
    return {down(std::min(left, right)), down(std::min(top, bottom)), up(std::max(left, right)),
            up(std::max(top, bottom))};
}

// The box with its corners in order, whichever way it was given.
inline std::array<qint32, 4> normalized(qint32 left, qint32 top, qint32 right, qint32 bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

} // namespace emf

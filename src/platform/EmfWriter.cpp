#include "platform/EmfWriter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtEndian>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace scene;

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
constexpr int subpixels = 16;
constexpr double dpi = 96;
// A reference screen of exactly 96 dpi: 1920 × 1440 pixels on 508 × 381 mm.
constexpr int deviceWidthPx = 1920;
constexpr int deviceHeightPx = 1440;
constexpr int deviceWidthMm = 508;
constexpr int deviceHeightMm = 381;

template <typename... T> bool allFinite(T... values) { return (std::isfinite(values) && ...); }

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

// Where a shape's own coordinates land on the canvas: canvas = origin + scale * coordinate.
struct Place {
    double ox = 0;
    double oy = 0;
    double scale = 1;
    double x(double v) const { return ox + scale * v; }
    double y(double v) const { return oy + scale * v; }
};

// GDI colours are 0x00BBGGRR. Below full opacity the colour is mixed with white, the paper.
quint32 colorRef(Color c, double opacity) {
    const double keep = std::clamp(opacity, 0.0, 100.0) / 100;
    auto mix = [keep](quint32 channel) {
        return static_cast<quint32>(std::lround(255 - (255 - double(channel)) * keep));
    };
    return mix((c >> 16) & 0xFF) | (mix((c >> 8) & 0xFF) << 8) | (mix(c & 0xFF) << 16);
}

// The device-unit box around logical points, for the bounds field of drawing records.
std::array<qint32, 4> deviceBounds(qint32 left, qint32 top, qint32 right, qint32 bottom) {
    auto down = [](qint32 v) { return static_cast<qint32>(std::floor(double(v) / subpixels)); };
    auto up = [](qint32 v) { return static_cast<qint32>(std::ceil(double(v) / subpixels)); };
    return {down(std::min(left, right)), down(std::min(top, bottom)), up(std::max(left, right)),
            up(std::max(top, bottom))};
}

std::array<qint32, 4> normalized(qint32 left, qint32 top, qint32 right, qint32 bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// The same font the screen renderer uses, so text runs have the same advances.
QFont fontOf(const Text& text) {
    QFont font(text.fontName);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.size))));
    font.setBold(text.bold);
    font.setItalic(text.italic);
    return font;
}

class Writer {
public:
    Writer(int widthPx, int heightPx) : width_(widthPx), height_(heightPx) {
        add(Record(EMR_SETMAPMODE).u32(MM_ANISOTROPIC));
        add(Record(EMR_SETWINDOWEXTEX).i32(width_ * subpixels).i32(height_ * subpixels));
        add(Record(EMR_SETVIEWPORTEXTEX).i32(width_).i32(height_));
        add(Record(EMR_SETBKMODE).u32(TRANSPARENT));
        add(Record(EMR_SETPOLYFILLMODE).u32(ALTERNATE));
        add(Record(EMR_SETARCDIRECTION).u32(AD_COUNTERCLOCKWISE));
    }

    void draw(const Shape& shape, const Place& at) {
        if (!allFinite(shape.x, shape.y, shape.borderWidth, shape.borderOpacity, shape.fillOpacity))
            return;
        switch (shape.kind()) {
        case ShapeKind::Group:
            drawGroup(static_cast<const Group&>(shape), at);
            break;
        case ShapeKind::Figure:
            drawFigure(static_cast<const Figure&>(shape), at);
            break;
        case ShapeKind::Segment:
            drawSegment(static_cast<const Segment&>(shape), at);
            break;
        case ShapeKind::Oval:
            drawOval(static_cast<const Oval&>(shape), at);
            break;
        case ShapeKind::Rectangle:
            drawRectangle(static_cast<const Rectangle&>(shape), at);
            break;
        case ShapeKind::RoundRectangle:
            drawRoundRectangle(static_cast<const RoundRectangle&>(shape), at);
            break;
        case ShapeKind::Arc:
            drawArc(static_cast<const Arc&>(shape), at);
            break;
        case ShapeKind::Pixmap:
            drawPixmap(static_cast<const Pixmap&>(shape), at);
            break;
        case ShapeKind::Text:
            drawText(static_cast<const Text&>(shape), at);
            break;
        }
    }

    QByteArray finish() {
        releaseObjects();
        add(Record(EMR_EOF).u32(0).u32(16).u32(20));
        const std::array<qint32, 4> frame = {0, 0, physical(width_), physical(height_)};
        Record header(EMR_HEADER);
        header
            .rect({0, 0, width_ - 1, height_ - 1}) // the picture is the whole canvas
            .rect(frame)
            .u32(0x464D4520) // " EMF"
            .u32(0x00010000)
            .u32(0) // file size, set below
            .u32(records_ + 1)
            .u32(static_cast<quint32>(lastHandle_ + 1)) // handle count and a reserved 0
            .u32(0)                                     // no description
            .u32(0)
            .u32(0) // no palette
            .i32(deviceWidthPx)
            .i32(deviceHeightPx)
            .i32(deviceWidthMm)
            .i32(deviceHeightMm)
            .u32(0) // no pixel format
            .u32(0)
            .u32(0) // no OpenGL
            .i32(deviceWidthMm * 1000)
            .i32(deviceHeightMm * 1000);
        QByteArray file = header.finish() + body_;
        qToLittleEndian(static_cast<quint32>(file.size()), file.data() + 48);
        return file;
    }

private:
    // Pens, brushes and fonts each use two handle slots: a new object is created in the free
    // slot and selected before the previous one is deleted, because GDI refuses to delete a
    // selected object. An object the same as the selected one is not created again.
    enum ObjectKind { Pen, Brush, Font, objectKinds };
    struct Selected {
        quint32 handle = 0;
        QByteArray definition;
    };

    static qint32 physical(int px) {
        return static_cast<qint32>(std::lround(px * 2540.0 / dpi)); // in 0.01 mm
    }

    void add(Record r) {
        body_.append(r.finish());
        ++records_;
    }

    void useObject(ObjectKind kind, quint32 type, const QByteArray& definition) {
        Selected& current = selected_[kind];
        if (current.handle != 0 && current.definition == definition)
            return;
        const quint32 first = 1 + 2 * quint32(kind);
        const quint32 handle = current.handle == first ? first + 1 : first;
        add(Record(type).u32(handle).bytes(definition));
        add(Record(EMR_SELECTOBJECT).u32(handle));
        if (current.handle != 0)
            add(Record(EMR_DELETEOBJECT).u32(current.handle));
        current = {handle, definition};
        lastHandle_ = std::max(lastHandle_, handle);
    }

    void releaseObjects() {
        const std::array<quint32, objectKinds> stock = {BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT};
        for (int kind = 0; kind < objectKinds; ++kind) {
            if (selected_[kind].handle == 0)
                continue;
            add(Record(EMR_SELECTOBJECT).u32(stock[kind]));
            add(Record(EMR_DELETEOBJECT).u32(selected_[kind].handle));
            selected_[kind] = {};
        }
    }

    static bool penVisible(const Shape& s) { return s.borderWidth > 0 && s.borderOpacity > 0; }
    static bool fillVisible(const Shape& s) { return s.fillOpacity > 0; }

    // The width is in logical units, so GDI makes it a geometric pen (round caps and joins, as
    // on screen) that scales with the drawing.
    void usePen(const Shape& s, const Place& at) {
        Record pen(0);
        if (penVisible(s)) {
            const double width = std::round(s.borderWidth * std::fabs(at.scale) * subpixels);
            pen.u32(PS_SOLID)
                .i32(static_cast<qint32>(
                    std::clamp(width, 1.0, double(std::numeric_limits<qint32>::max()))))
                .i32(0)
                .u32(colorRef(s.borderColor, s.borderOpacity));
        } else {
            pen.u32(PS_NULL).i32(0).i32(0).u32(0);
        }
        useObject(Pen, EMR_CREATEPEN, pen.finish().mid(8));
    }

    void useBrush(const Shape& s) {
        Record brush(0);
        if (fillVisible(s))
            brush.u32(BS_SOLID).u32(colorRef(s.fillColor, s.fillOpacity)).u32(0);
        else
            brush.u32(BS_NULL).u32(0).u32(0);
        useObject(Brush, EMR_CREATEBRUSHINDIRECT, brush.finish().mid(8));
    }

    // Sets pen and brush for a closed shape; false when it would leave no mark.
    bool useOutlineAndFill(const Shape& s, const Place& at) {
        if (!penVisible(s) && !fillVisible(s))
            return false;
        usePen(s, at);
        useBrush(s);
        return true;
    }

    void drawGroup(const Group& group, const Place& at) {
        if (!std::isfinite(group.scale))
            return;
        // Members are scaled about the group's position, which stays where it is.
        const double keep = 1 - group.scale;
        const Place inner{at.ox + at.scale * group.x * keep, at.oy + at.scale * group.y * keep,
                          at.scale * group.scale};
        for (const ShapePtr& item : group.items)
            if (item)
                draw(*item, inner);
    }

    // Polygons and polylines use 16-bit points when every point fits.
    void addPoints(quint32 type16, quint32 type32, const std::vector<QPoint>& points) {
        qint32 left = points.front().x(), right = left;
        qint32 top = points.front().y(), bottom = top;
        bool small = true;
        for (const QPoint& p : points) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
            small = small && p.x() == qint16(p.x()) && p.y() == qint16(p.y());
        }
        Record r(small ? type16 : type32);
        r.rect(deviceBounds(left, top, right, bottom)).u32(static_cast<quint32>(points.size()));
        for (const QPoint& p : points) {
            if (small)
                r.i16(qint16(p.x())).i16(qint16(p.y()));
            else
                r.i32(p.x()).i32(p.y());
        }
        add(std::move(r));
    }

    void drawFigure(const Figure& figure, const Place& at) {
        Logical L;
        std::vector<QPoint> points;
        for (const Figure::Line& l : figure.lines) {
            const QPoint start(L(at.x(figure.x + l.x1)), L(at.y(figure.y + l.y1)));
            if (points.empty() || points.back() != start)
                points.push_back(start);
            points.emplace_back(L(at.x(figure.x + l.x2)), L(at.y(figure.y + l.y2)));
        }
        if (points.size() > 1 && points.back() == points.front())
            points.pop_back(); // the closing line the builder added; the polygon closes itself
        if (!L.ok || points.empty() || !useOutlineAndFill(figure, at))
            return;
        addPoints(EMR_POLYGON16, EMR_POLYGON, points);
    }

    void drawSegment(const Segment& s, const Place& at) {
        Logical L;
        const std::vector<QPoint> points = {QPoint(L(at.x(s.x)), L(at.y(s.y))),
                                            QPoint(L(at.x(s.x2)), L(at.y(s.y2)))};
        if (!L.ok || !penVisible(s))
            return;
        usePen(s, at);
        addPoints(EMR_POLYLINE16, EMR_POLYLINE, points);
    }

    // The box of an ellipse of the given size centred on (cx, cy), in logical units.
    static std::array<qint32, 4> centredBox(Logical& L, const Place& at, double cx, double cy,
                                            double width, double height) {
        return normalized(L(at.x(cx - width / 2)), L(at.y(cy - height / 2)),
                          L(at.x(cx + width / 2)), L(at.y(cy + height / 2)));
    }

    static std::array<qint32, 4> cornerBox(Logical& L, const Place& at, double x, double y,
                                           double width, double height) {
        return normalized(L(at.x(x)), L(at.y(y)), L(at.x(x + width)), L(at.y(y + height)));
    }

    void addBox(quint32 type, const std::array<qint32, 4>& box) { add(Record(type).rect(box)); }

    void drawOval(const Oval& oval, const Place& at) {
        Logical L;
        const auto box = centredBox(L, at, oval.x, oval.y, oval.width, oval.height);
        if (L.ok && useOutlineAndFill(oval, at))
            addBox(EMR_ELLIPSE, box);
    }

    void drawRectangle(const Rectangle& r, const Place& at) {
        Logical L;
        const auto box = cornerBox(L, at, r.x, r.y, r.width, r.height);
        if (L.ok && useOutlineAndFill(r, at))
            addBox(EMR_RECTANGLE, box);
    }

    // The corner sizes are the width and height of the ellipse that rounds each corner.
    void drawRoundRectangle(const RoundRectangle& r, const Place& at) {
        Logical L;
        const auto box = cornerBox(L, at, r.x, r.y, r.width, r.height);
        const qint32 cornerWidth = L(std::fabs(r.cornerWidth * at.scale));
        const qint32 cornerHeight = L(std::fabs(r.cornerHeight * at.scale));
        if (L.ok && useOutlineAndFill(r, at))
            add(Record(EMR_ROUNDRECT).rect(box).i32(cornerWidth).i32(cornerHeight));
    }

    // The fill is the pie slice, the outline only the curved part. Arcs run counter-clockwise
    // from the start point to the end point; each is given on the ellipse itself, so the angle
    // is the ellipse's own parameter, as on screen.
    void drawArc(const Arc& arc, const Place& at) {
        if (!allFinite(arc.width, arc.height, arc.startAngle, arc.arcAngle))
            return;
        const double span = std::clamp(arc.arcAngle, -360.0, 360.0);
        if (std::lround(span * 16) == 0)
            return;
        const double from = qDegreesToRadians(span > 0 ? arc.startAngle : arc.startAngle + span);
        const double to = qDegreesToRadians(span > 0 ? arc.startAngle + span : arc.startAngle);
        Logical L;
        const auto box = centredBox(L, at, arc.x, arc.y, arc.width, arc.height);
        auto onEllipse = [&](double angle) {
            return std::array<qint32, 2>{L(at.x(arc.x + arc.width / 2 * std::cos(angle))),
                                         L(at.y(arc.y - arc.height / 2 * std::sin(angle)))};
        };
        const auto start = onEllipse(from);
        const auto end = onEllipse(to);
        if (!L.ok)
            return;
        auto addArc = [&](quint32 type) {
            add(Record(type).rect(box).i32(start[0]).i32(start[1]).i32(end[0]).i32(end[1]));
        };
        if (fillVisible(arc)) {
            Shape unoutlined = arc;
            unoutlined.borderWidth = 0;
            usePen(unoutlined, at);
            useBrush(arc);
            addArc(EMR_PIE);
        }
        if (penVisible(arc)) {
            usePen(arc, at);
            addArc(EMR_ARC);
        }
    }

    // The image is laid on white, as GDI bitmaps have no transparency, and stored as a
    // bottom-up 24-bit DIB whose rows are padded with zeros to 4 bytes.
    void drawPixmap(const Pixmap& pixmap, const Place& at) {
        if (pixmap.image.isNull())
            return;
        const int w = pixmap.image.width();
        const int h = pixmap.image.height();
        Logical L;
        const qint32 left = L(at.x(pixmap.x));
        const qint32 top = L(at.y(pixmap.y));
        const qint32 destWidth = L(w * at.scale);
        const qint32 destHeight = L(h * at.scale);
        if (!L.ok)
            return;
        QImage flat(w, h, QImage::Format_BGR888);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, pixmap.image);
        const int rowBytes = 3 * w;
        const int stride = (rowBytes + 3) & ~3;
        QByteArray bits(qsizetype(stride) * h, '\0');
        for (int row = 0; row < h; ++row)
            std::memcpy(bits.data() + qsizetype(stride) * (h - 1 - row), flat.constScanLine(row),
                        std::size_t(rowBytes));
        constexpr quint32 fixedSize = 80;
        constexpr quint32 infoSize = 40;
        Record r(EMR_STRETCHDIBITS);
        r.rect(deviceBounds(left, top, left + destWidth, top + destHeight))
            .i32(left)
            .i32(top)
            .i32(0) // source corner
            .i32(0)
            .i32(w)
            .i32(h)
            .u32(fixedSize)
            .u32(infoSize)
            .u32(fixedSize + infoSize)
            .u32(static_cast<quint32>(bits.size()))
            .u32(DIB_RGB_COLORS)
            .u32(SRCCOPY)
            .i32(destWidth)
            .i32(destHeight);
        r.u32(infoSize).i32(w).i32(h).i16(1).i16(24).u32(0).u32(static_cast<quint32>(bits.size()));
        r.i32(3780).i32(3780).u32(0).u32(0); // 96 dpi in pixels per metre, no colour table
        r.bytes(bits);
        add(std::move(r));
    }

    void drawText(const Text& text, const Place& at) {
        if (!std::isfinite(text.size) || text.size <= 0 || text.text.isEmpty() ||
            !fillVisible(text))
            return;
        const QFont font = fontOf(text);
        const double toLogical = std::fabs(at.scale) * subpixels;
        Logical L;
        const qint32 x = L(at.x(text.x));
        const qint32 y = L(at.y(text.y));
        const qint32 height = L(font.pixelSize() * std::fabs(at.scale));
        if (!L.ok || height == 0)
            return;

        Record logFont(0);
        logFont.i32(-height).i32(0).i32(0).i32(0).i32(text.bold ? FW_BOLD : FW_NORMAL);
        logFont.u32(quint32(text.italic ? 1 : 0) | (DEFAULT_CHARSET << 24)).u32(0);
        QString face = text.fontName.left(31);
        face.resize(32, QChar(0));
        for (QChar c : face)
            logFont.i16(static_cast<qint16>(c.unicode()));
        useObject(Font, EMR_EXTCREATEFONTINDIRECTW, logFont.finish().mid(8));

        const quint32 align = TA_BASELINE | (text.alignment == TextAlign::Left    ? TA_LEFT
                                             : text.alignment == TextAlign::Right ? TA_RIGHT
                                                                                  : TA_CENTER);
        if (align != textAlign_) {
            add(Record(EMR_SETTEXTALIGN).u32(align));
            textAlign_ = align;
        }
        const quint32 color = colorRef(text.fillColor, text.fillOpacity);
        if (color != textColor_) {
            add(Record(EMR_SETTEXTCOLOR).u32(color));
            textColor_ = color;
        }

        // Each character's advance, taken from cumulative widths so rounding never drifts; the
        // second half of a surrogate pair advances by nothing.
        const QFontMetricsF metrics(font);
        const QString& s = text.text;
        std::vector<qint32> dx(static_cast<std::size_t>(s.size()), 0);
        qint32 done = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s.at(i).isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate())
                continue;
            const qsizetype end = s.at(i).isHighSurrogate() && i + 1 < s.size() ? i + 2 : i + 1;
            const auto total = static_cast<qint32>(
                std::lround(metrics.horizontalAdvance(s, static_cast<int>(end)) * toLogical));
            dx[static_cast<std::size_t>(i)] = total - done;
            done = total;
        }

        const auto chars = static_cast<quint32>(s.size());
        constexpr quint32 stringOffset = 76;
        const quint32 dxOffset = stringOffset + ((chars * 2 + 3) & ~3u);
        Record r(EMR_EXTTEXTOUTW);
        r.rect({0, 0, -1, -1}) // bounds not computed
            .u32(GM_COMPATIBLE)
            .f32(float(2540.0 / dpi / subpixels)) // logical units to 0.01 mm
            .f32(float(2540.0 / dpi / subpixels))
            .i32(x)
            .i32(y)
            .u32(chars)
            .u32(stringOffset)
            .u32(0) // no options: no clipping, no opaque background
            .rect({0, 0, -1, -1})
            .u32(dxOffset);
        for (QChar c : s)
            r.i16(static_cast<qint16>(c.unicode()));
        while (r.size() % 4 != 0)
            r.i16(0);
        for (qint32 advance : dx)
            r.i32(advance);
        add(std::move(r));
    }

    int width_;
    int height_;
    QByteArray body_;
    quint32 records_ = 0;
    quint32 lastHandle_ = 0;
    std::array<Selected, objectKinds> selected_;
    quint32 textAlign_ = TA_LEFT; // the device context's initial state
    quint32 textColor_ = 0;       // black
};

} // namespace

QByteArray writeEmf(const scene::Shape& root, int widthPx, int heightPx) {
    Writer writer(std::max(1, widthPx), std::max(1, heightPx));
    writer.draw(root, Place{});
    return writer.finish();
}

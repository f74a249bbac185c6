/*
 * Turns a shape tree into the bytes of an Enhanced Metafile. walkScene hands each shape to Writer,
 * which converts its coordinates to 1/16-pixel logical units and appends a drawing record. Before
 * each record Writer selects a pen, brush or font, creating one only when it differs from the one
 * already selected. Writer keeps the body records, their count, the highest handle used and the
 * text state it has already set. finish() comes after the walk: it releases the objects, adds the
 * end record and puts the header in front, since the header needs the record count, the handle
 * count and the file size.
 */
#include "platform/scene/EmfWriter.h"

#include "platform/scene/EmfRecord.h"
#include "platform/scene/SceneWalker.h"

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

using namespace emf;
using namespace scene;

// GDI colours are 0x00BBGGRR. Below full opacity the colour is mixed with white, the paper.
quint32 colorRef(Color c, double opacity) {
    // Swaps the lowest byte and the byte at bits 16–23 and keeps the middle byte, so 0x112233
    // becomes 0x332211.
    const Color mixed = blendOnWhite(c, opacity);
    return ((mixed >> 16) & 0xFF) | (mixed & 0xFF00) | ((mixed & 0xFF) << 16);
}

class Writer : public SceneSink {
public:
    Writer(int widthPx, int heightPx) : width_(widthPx), height_(heightPx) {
        // Anisotropic mapping with a window of 16 × the viewport in each direction makes 16
        // logical units one device pixel: for a 100 × 50 canvas the window is 1600 × 800 and the
        // viewport 100 × 50.
        add(Record(EMR_SETMAPMODE).u32(MM_ANISOTROPIC));
        add(Record(EMR_SETWINDOWEXTEX).i32(width_ * subpixels).i32(height_ * subpixels));
        add(Record(EMR_SETVIEWPORTEXTEX).i32(width_).i32(height_));
        // Text gets no background box, polygons fill odd-even, and arcs run counter-clockwise,
        // which arc() relies on.
        add(Record(EMR_SETBKMODE).u32(TRANSPARENT));
        add(Record(EMR_SETPOLYFILLMODE).u32(ALTERNATE));
        add(Record(EMR_SETARCDIRECTION).u32(AD_COUNTERCLOCKWISE));
    }

    QRectF canvas() const override { return QRectF(0, 0, width_, height_); }

    // Joins the lines into one point list, skipping a line's start when it equals the last point.
    // For instance (0,0)–(10,0), (10,0)–(10,10) and (10,10)–(0,0) give (0,0), (10,0), (10,10),
    // (0,0), and the last point is then dropped.
    void figure(std::span<const Figure::Line> lines, const Look& look,
                const Placement& at) override {
        Logical L;
        std::vector<QPoint> points;
        for (const Figure::Line& l : lines) {
            const QPoint start(L(at.x(l.x1)), L(at.y(l.y1)));
            if (points.empty() || points.back() != start)
                points.push_back(start);
            points.emplace_back(L(at.x(l.x2)), L(at.y(l.y2)));
        }
        if (points.size() > 1 && points.back() == points.front())
            points.pop_back(); // the closing line the builder added; the polygon closes itself
        // Returns before any pen or brush is selected, so a shape that cannot be written leaves no
        // records at all.
        if (!L.ok)
            return;
        useLook(look, at);
        addPoints(EMR_POLYGON16, EMR_POLYGON, points);
    }

    void segment(QPointF from, QPointF to, const Pen& pen, const Placement& at) override {
        Logical L;
        const std::vector<QPoint> points = {QPoint(L(at.x(from.x())), L(at.y(from.y()))),
                                            QPoint(L(at.x(to.x())), L(at.y(to.y())))};
        if (!L.ok)
            return;
        // Only the pen is set: a polyline is not filled, so the selected brush stays as it was.
        usePen(pen, at);
        addPoints(EMR_POLYLINE16, EMR_POLYLINE, points);
    }

    void oval(QPointF centre, QSizeF size, const Look& look, const Placement& at) override {
        Logical L;
        const auto box = centredBox(L, at, centre, size);
        if (!L.ok)
            return;
        useLook(look, at);
        addBox(EMR_ELLIPSE, box);
    }

    void rectangle(QRectF r, const Look& look, const Placement& at) override {
        Logical L;
        const auto box = cornerBox(L, at, r);
        if (!L.ok)
            return;
        useLook(look, at);
        addBox(EMR_RECTANGLE, box);
    }

    // The corner sizes are the width and height of the ellipse that rounds each corner.
    void roundRectangle(QRectF r, QSizeF corner, const Look& look, const Placement& at) override {
        Logical L;
        const auto box = cornerBox(L, at, r);
        // The absolute value is taken because a negative scale mirrors the shape without shrinking
        // its corners.
        const qint32 cornerWidth = L(std::fabs(corner.width() * at.scale));
        const qint32 cornerHeight = L(std::fabs(corner.height() * at.scale));
        if (!L.ok)
            return;
        useLook(look, at);
        add(Record(EMR_ROUNDRECT).rect(box).i32(cornerWidth).i32(cornerHeight));
    }

    // The fill is the pie slice, the outline only the curved part. Arcs run counter-clockwise
    // from the start point to the end point; each is given on the ellipse itself, so the angle
    // is the ellipse's own parameter, as on screen.
    void arc(QPointF centre, QSizeF size, double startAngle, double sweep, const Look& look,
             const Placement& at) override {
        // A sweep smaller than 1/32 degree rounds to zero sixteenths of a degree and draws
        // nothing. For example, 0.03 gives 0.48, which rounds to 0.
        if (std::lround(sweep * 16) == 0)
            return;
        // A negative sweep is drawn from its far end, because GDI arcs here always run
        // counter-clockwise: a start of 90 and a sweep of −30 run from 60 to 90.
        const double from = qDegreesToRadians(sweep > 0 ? startAngle : startAngle + sweep);
        const double to = qDegreesToRadians(sweep > 0 ? startAngle + sweep : startAngle);
        Logical L;
        const auto box = centredBox(L, at, centre, size);
        // The sine is subtracted because y grows downward, so a growing angle climbs the page as
        // on screen.
        auto onEllipse = [&](double angle) {
            return std::array<qint32, 2>{L(at.x(centre.x() + size.width() / 2 * std::cos(angle))),
                                         L(at.y(centre.y() - size.height() / 2 * std::sin(angle)))};
        };
        const auto start = onEllipse(from);
        const auto end = onEllipse(to);
        if (!L.ok)
            return;
        auto addArc = [&](quint32 type) {
            add(Record(type).rect(box).i32(start[0]).i32(start[1]).i32(end[0]).i32(end[1]));
        };
        if (look.brush.visible()) {
            // The fill is drawn with a pen made from the outline's colour with zeros for its other
            // fields, so the slice's straight edges do not take the outline's width. The curved
            // outline is drawn afterwards as an arc.
            usePen(Pen{look.pen.color, 0, 0}, at);
            useBrush(look.brush);
            addArc(EMR_PIE);
        }
        if (look.pen.visible()) {
            usePen(look.pen, at);
            addArc(EMR_ARC);
        }
    }

    // The image is laid on white, as GDI bitmaps have no transparency, and stored as a
    // bottom-up 24-bit DIB whose rows are padded with zeros to 4 bytes.
    void pixmap(QPointF topLeft, const QImage& image, const Placement& at) override {
        const int w = image.width();
        const int h = image.height();
        Logical L;
        const qint32 left = L(at.x(topLeft.x()));
        const qint32 top = L(at.y(topLeft.y()));
        const qint32 destWidth = L(w * at.scale);
        const qint32 destHeight = L(h * at.scale);
        if (!L.ok)
            return;
        // Painting onto a white 24-bit image flattens any transparency. The Format_BGR888 byte
        // order matches a DIB's blue-green-red.
        QImage flat(w, h, QImage::Format_BGR888);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        const int rowBytes = 3 * w;
        // Rows are rounded up to 4 bytes, so an image 5 pixels wide has 15 data bytes and a stride
        // of 16. Source row 0 goes last because the DIB is bottom-up.
        const int stride = (rowBytes + 3) & ~3;
        QByteArray bits(qsizetype(stride) * h, '\0');
        for (int row = 0; row < h; ++row)
            std::memcpy(bits.data() + qsizetype(stride) * (h - 1 - row), flat.constScanLine(row),
                        std::size_t(rowBytes));
        // The 80 bytes are the record's fixed part, from its type through the destination height.
        // The 40-byte BITMAPINFOHEADER follows, so the pixel bits start at offset 120.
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
        // The positive height marks the bitmap as bottom-up. After it come one plane, 24 bits per
        // pixel, no compression and the size of the bits.
        r.u32(infoSize).i32(w).i32(h).i16(1).i16(24).u32(0).u32(static_cast<quint32>(bits.size()));
        r.i32(3780).i32(3780).u32(0).u32(0); // 96 dpi in pixels per metre, no colour table
        r.bytes(bits);
        add(std::move(r));
    }

    void text(const Text& text, const QFont& font, const Brush& colour,
              const Placement& at) override {
        const double toLogical = std::fabs(at.scale) * subpixels;
        Logical L;
        const qint32 x = L(at.x(text.x));
        const qint32 y = L(at.y(text.y));
        const qint32 height = L(font.pixelSize() * std::fabs(at.scale));
        // A LOGFONT height of 0 would ask GDI for a default size, so text that scales to nothing
        // is skipped.
        if (!L.ok || height == 0)
            return;

        // Record(0) is used only as a buffer: finish() pads it, and mid(8) then drops the type and
        // size words, leaving the LOGFONT body.
        Record logFont(0);
        // Fields are height, width, escapement, orientation and weight. The negative height asks
        // for the character height rather than the cell height. The next word holds italic,
        // underline, strike-out and charset as its four bytes, low to high.
        logFont.i32(-height).i32(0).i32(0).i32(0).i32(text.bold ? FW_BOLD : FW_NORMAL);
        logFont.u32(quint32(text.italic ? 1 : 0) | (DEFAULT_CHARSET << 24)).u32(0);
        // Keeping 31 units and padding to 32 with NULs gives the fixed 32-unit face name a
        // terminator.
        QString face = text.fontName.left(31);
        face.resize(32, QChar(0));
        for (QChar c : face)
            logFont.i16(static_cast<qint16>(c.unicode()));
        useObject(FontObject, EMR_EXTCREATEFONTINDIRECTW, logFont.finish().mid(8));

        // The alignment and colour are emitted only when they change from what this writer last
        // set. The first text always sets alignment, because TA_BASELINE differs from the initial
        // TA_LEFT.
        const quint32 align = TA_BASELINE | (text.alignment == TextAlign::Left    ? TA_LEFT
                                             : text.alignment == TextAlign::Right ? TA_RIGHT
                                                                                  : TA_CENTER);
        if (align != textAlign_) {
            add(Record(EMR_SETTEXTALIGN).u32(align));
            textAlign_ = align;
        }
        const quint32 color = colorRef(colour.color, colour.opacity);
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
        // Each advance is the rounded cumulative width minus the previous one. With two characters
        // 5.4 px wide each, the cumulative values are 86.4 and 172.8 logical units, giving
        // advances of 86 and 87. Rounding each width alone would give 86 and 86, losing a unit.
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s.at(i).isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate())
                continue;
            const qsizetype end = s.at(i).isHighSurrogate() && i + 1 < s.size() ? i + 2 : i + 1;
            const auto total = static_cast<qint32>(
                std::lround(metrics.horizontalAdvance(s, static_cast<int>(end)) * toLogical));
            dx[static_cast<std::size_t>(i)] = total - done;
            done = total;
        }

        // The count is in UTF-16 units. The string starts 76 bytes into the record, and the
        // advances follow it padded to 4 bytes: 3 units take 6 bytes, padded to 8, so dxOffset is
        // 84.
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
        // After the string the size is 76 plus an even number, so 16-bit zeros always reach a
        // multiple of 4.
        while (r.size() % 4 != 0)
            r.i16(0);
        for (qint32 advance : dx)
            r.i32(advance);
        add(std::move(r));
    }

    QByteArray finish() {
        // Objects are released first so that the header's handle count covers everything the body
        // created.
        releaseObjects();
        add(Record(EMR_EOF).u32(0).u32(16).u32(20));
        // Sizes in 0.01 mm at 96 dpi: a canvas 100 pixels wide gives 100 × 2540 / 96 ≈ 2645.8,
        // which rounds to 2646.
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
        // The file-size field sits 48 bytes into the header: the 8-byte prefix, two 16-byte boxes,
        // the signature and the version.
        qToLittleEndian(static_cast<quint32>(file.size()), file.data() + 48);
        return file;
    }

private:
    // Pens, brushes and fonts each use two handle slots: a new object is created in the free
    // slot and selected before the previous one is deleted, because GDI refuses to delete a
    // selected object. An object the same as the selected one is not created again.
    enum ObjectKind { PenObject, BrushObject, FontObject, objectKinds };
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
        // Objects are compared by their definition bytes, so an unchanged pen, brush or font costs
        // no records.
        if (current.handle != 0 && current.definition == definition)
            return;
        // Pens use handles 1 and 2, brushes 3 and 4, fonts 5 and 6. Each change alternates slots,
        // so a pen goes 1, 2, 1, …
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
        // Stock objects are selected before deleting, because GDI does not delete an object that
        // is still selected.
        const std::array<quint32, objectKinds> stock = {BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT};
        for (int kind = 0; kind < objectKinds; ++kind) {
            if (selected_[kind].handle == 0)
                continue;
            add(Record(EMR_SELECTOBJECT).u32(stock[kind]));
            add(Record(EMR_DELETEOBJECT).u32(selected_[kind].handle));
            selected_[kind] = {};
        }
    }

    // The width is in logical units, so GDI makes it a geometric pen (round caps and joins, as
    // on screen) that scales with the drawing.
    void usePen(const Pen& pen, const Placement& at) {
        Record record(0);
        if (pen.visible()) {
            // Width in logical units: a 1.5 px pen at scale 2 is 48. A zero width is clamped up to
            // 1 unit, 1/16 pixel.
            const double width = std::round(pen.width * std::fabs(at.scale) * subpixels);
            record.u32(PS_SOLID)
                .i32(static_cast<qint32>(
                    std::clamp(width, 1.0, double(std::numeric_limits<qint32>::max()))))
                .i32(0)
                .u32(colorRef(pen.color, pen.opacity));
        } else {
            record.u32(PS_NULL).i32(0).i32(0).u32(0);
        }
        useObject(PenObject, EMR_CREATEPEN, record.finish().mid(8));
    }

    void useBrush(const Brush& brush) {
        Record record(0);
        if (brush.visible())
            record.u32(BS_SOLID).u32(colorRef(brush.color, brush.opacity)).u32(0);
        else
            record.u32(BS_NULL).u32(0).u32(0);
        useObject(BrushObject, EMR_CREATEBRUSHINDIRECT, record.finish().mid(8));
    }

    void useLook(const Look& look, const Placement& at) {
        usePen(look.pen, at);
        useBrush(look.brush);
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
            // A coordinate fits when it survives conversion to qint16, that is from −32768 to
            // 32767 logical units, about ±2048 pixels.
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

    // The box of an ellipse of the given size centred on the given point, in logical units.
    static std::array<qint32, 4> centredBox(Logical& L, const Placement& at, QPointF centre,
                                            QSizeF size) {
        const double halfWidth = size.width() / 2, halfHeight = size.height() / 2;
        return normalized(L(at.x(centre.x() - halfWidth)), L(at.y(centre.y() - halfHeight)),
                          L(at.x(centre.x() + halfWidth)), L(at.y(centre.y() + halfHeight)));
    }

    static std::array<qint32, 4> cornerBox(Logical& L, const Placement& at, const QRectF& box) {
        return normalized(L(at.x(box.x())), L(at.y(box.y())), L(at.x(box.x() + box.width())),
                          L(at.y(box.y() + box.height())));
    }

    void addBox(quint32 type, const std::array<qint32, 4>& box) { add(Record(type).rect(box)); }

    int width_;
    int height_;
    QByteArray body_;
    // records_ counts body records only; lastHandle_ is the highest handle ever created.
    quint32 records_ = 0;
    quint32 lastHandle_ = 0;
    std::array<Selected, objectKinds> selected_;
    quint32 textAlign_ = TA_LEFT; // the device context's initial state
    quint32 textColor_ = 0;       // black
};

} // namespace

QByteArray writeEmf(const scene::Shape& root, int widthPx, int heightPx) {
    // At least one pixel each way keeps the extents positive and the header's inclusive box (width
    // − 1, height − 1) from going negative.
    Writer writer(std::max(1, widthPx), std::max(1, heightPx));
    walkScene(root, writer);
    return writer.finish();
}

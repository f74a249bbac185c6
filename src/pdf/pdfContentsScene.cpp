// Drawing a vector scene into a content stream with the stream's own operators.
#include "pdf/FontMetrics.h"
#include "pdf/PdfText.h"
#include "pdf/pdfContentsObject.h"
#include "pdf/pdfFile.h"
#include "pdf/pdfPageObjects.h"
#include "platform/scene/SceneWalker.h"

#include <QFont>
#include <algorithm>
#include <cmath>

using pdf::fs;
using namespace scene;

namespace {

// PDF 1.3 has no transparency, so translucent colours are mixed toward the white page. The
// page's y runs up, so the walk places points with y negated: a point placed by `at` lands on
// the page at (at.x(x), -at.y(y)).
class PdfSceneSink : public SceneSink {
public:
    // Holds references only, so the page and file must outlive the sink; addObject keeps it on its
    // own stack for one walk.
    PdfSceneSink(pdfContentsObject& page, pdfFile& file) : page_(page), file_(file) {}

    // The page, where the walk's y runs down from its top at 0 to its foot at -height.
    QRectF canvas() const override {
        return QRectF(0, -file_.height(), file_.width(), file_.height());
    }

    void figure(std::span<const Figure::Line> lines, const Look& look,
                const Placement& at) override {
        // Builds one path from the line list. A line whose start equals the previous line's end
        // continues the subpath with l, and any other line starts a new one with m. Lines
        // (0,0)-(10,0) and (10,0)-(10,5) give one m and two l. The path is painted as closed, so
        // it may be filled.
        QByteArray path;
        const Figure::Line* previous = nullptr;
        for (const Figure::Line& line : lines) {
            // Appended piece by piece: a figure can have tens of thousands of points.
            if (!previous || previous->x2 != line.x1 || previous->y2 != line.y1) {
                if (!path.isEmpty())
                    path += ' ';
                path += point(at, line.x1, line.y1);
                path += " m";
            }
            path += ' ';
            path += point(at, line.x2, line.y2);
            path += " l";
            previous = &line;
        }
        paint(path, look, at.scale, true);
    }

    // A lone segment is painted with closed false, so paint can only stroke it or write nothing.
    void segment(QPointF from, QPointF to, const Pen& pen, const Placement& at) override {
        paint(point(at, from.x(), from.y()) + " m " + point(at, to.x(), to.y()) + " l",
              {pen, {0, 0}}, at.scale, false);
    }

    void oval(QPointF centre, QSizeF size, const Look& look, const Placement& at) override {
        // The walk's y runs down, so the bottom edge, centre.y plus half the height, becomes the
        // lower-left corner once map negates it. Sizes are multiplied by at.scale alone.
        const QPointF lowerLeft =
            map(at, centre.x() - size.width() / 2, centre.y() + size.height() / 2);
        paint(pdfContentsObject::ovalPath(float(lowerLeft.x()), float(lowerLeft.y()),
                                          float(size.width() * at.scale),
                                          float(size.height() * at.scale)),
              look, at.scale, true);
    }

    void rectangle(QRectF box, const Look& look, const Placement& at) override {
        // The same corner rule as oval: the top edge plus the height, mapped.
        const QPointF lowerLeft = map(at, box.x(), box.y() + box.height());
        paint(pdfContentsObject::rectPath(float(lowerLeft.x()), float(lowerLeft.y()),
                                          float(box.width() * at.scale),
                                          float(box.height() * at.scale)),
              look, at.scale, true);
    }

    void roundRectangle(QRectF box, QSizeF corner, const Look& look, const Placement& at) override {
        const QPointF lowerLeft = map(at, box.x(), box.y() + box.height());
        paint(pdfContentsObject::roundRectPath(
                  float(lowerLeft.x()), float(lowerLeft.y()), float(box.width() * at.scale),
                  float(box.height() * at.scale), float(corner.width() * at.scale),
                  float(corner.height() * at.scale)),
              look, at.scale, true);
    }

    // A polyline fine enough to look round; counter-clockwise on the screen is up.
    void arc(QPointF centre, QSizeF size, double start, double sweep, const Look& look,
             const Placement& at) override {
        // One step per 3 degrees of sweep, with at least one. A 90-degree sweep gives 30 steps and
        // 31 points, and a zero sweep still gives two points.
        const int steps = std::max(1, int(std::ceil(std::abs(sweep) / 3.0)));
        QByteArray curve;
        for (int i = 0; i <= steps; ++i) {
            // Dividing by degrees per radian turns the angle into radians for cos and sin. The
            // sine is subtracted because the walk's y runs down.
            const double a = (start + sweep * i / steps) / 57.2957795131;
            curve += ' ' +
                     point(at, centre.x() + size.width() / 2 * std::cos(a),
                           centre.y() - size.height() / 2 * std::sin(a)) +
                     (i == 0 ? " m" : " l");
        }
        // The wedge runs from the centre through every curve point, so the curve's one m becomes
        // l: centre m, p0 l, p1 l and so on.
        QByteArray slice = curve;
        slice.replace(" m", " l");
        // The look is split over two calls. The wedge path, painted as closed, can carry the fill.
        // The bare curve, painted with closed false, can only be stroked, so the radii are not
        // part of the outline.
        const Look fillOnly{{look.pen.color, look.pen.width, 0}, look.brush};
        const Look strokeOnly{look.pen, {look.brush.color, 0}};
        paint(point(at, centre.x(), centre.y()) + " m" + slice, fillOnly, at.scale, true);
        // mid(1) drops the blank before the first point.
        paint(curve.mid(1), strokeOnly, at.scale, false);
    }

    void pixmap(QPointF topLeft, const QImage& image, const Placement& at) override {
        // The whole image is registered at its pixel size and placed by the same lower-left rule
        // as rectangles.
        const QString name = file_.catalogDictionary->getImageReferenceName(
            image, 0, 0, image.width(), image.height());
        const QPointF lowerLeft = map(at, topLeft.x(), topLeft.y() + image.height());
        page_.addImage(name, float(lowerLeft.x()), float(lowerLeft.y()),
                       float(image.width() * at.scale), float(image.height() * at.scale));
    }

    // The text is set in the standard font of its family at the screen's whole-pixel size.
    void text(const Text& text, const QFont& font, const Brush& colour,
              const Placement& at) override {
        const float size = float(font.pixelSize() * at.scale);
        const pdf::FontMetrics metrics(text.fontName, text.bold, text.italic);
        const QString name =
            file_.catalogDictionary->getFontReferenceName(text.fontName, text.bold, text.italic);
        double shift = 0;
        // Left text starts at x. Centred text moves left by half its measured width, and any other
        // alignment by all of it, so a centred width of 60 moves x 30 to the left.
        if (text.alignment != TextAlign::Left) {
            const double width = metrics.width(text.text, size);
            shift = text.alignment == TextAlign::Center ? width / 2 : width;
        }
        const QPointF baseline = map(at, text.x, text.y);
        page_.addText(text.text, float(baseline.x() - shift), float(baseline.y()), name, size,
                      blendOnWhite(colour.color, colour.opacity));
    }

private:
    static QPointF map(const Placement& at, double x, double y) { return {at.x(x), -at.y(y)}; }

    static QByteArray point(const Placement& at, double x, double y) {
        const QPointF p = map(at, x, y);
        return fs(float(p.x())) + ' ' + fs(float(p.y()));
    }

    // One chunk painting path in a border and fill; closed paths are filled.
    void paint(const QByteArray& path, const Look& look, double scale, bool closed) {
        // An open path is never filled, and when there is neither fill nor stroke nothing is
        // written.
        const bool fill = closed && look.brush.visible();
        const bool stroke = look.pen.visible();
        if (!fill && !stroke)
            return;
        QByteArray chunk;
        // Colours come first: RG sets the stroke colour and rg the fill colour, each mixed on
        // white by its opacity.
        if (stroke)
            chunk +=
                pdfContentsObject::getRGBTriplet(blendOnWhite(look.pen.color, look.pen.opacity)) +
                " RG";
        if (fill)
            chunk += QByteArray(stroke ? " " : "") +
                     pdfContentsObject::getRGBTriplet(
                         blendOnWhite(look.brush.color, look.brush.opacity)) +
                     " rg";
        chunk += '\n';
        if (stroke)
            chunk += fs(float(look.pen.width * scale)) + " w 0 j ";
        chunk += path;
        // b fills and strokes the closed path, f only fills, s closes and strokes, and S strokes
        // an open path.
        chunk += fill ? (stroke ? " b\n" : " f\n") : (closed ? " s\n" : " S\n");
        page_.addRawData(chunk);
    }

    pdfContentsObject& page_;
    pdfFile& file_;
};

} // namespace

void pdfContentsObject::addObject(const scene::Shape& shape, float, Color, float x, float y) {
    // y arrives in page space, running up from the foot. It is negated into the walk's space,
    // where map negates it back.
    PdfSceneSink sink(*this, *fileRoot);
    walkScene(shape, sink, {x, -double(y), 1});
}

void pdfContentsObject::addObject(const scene::Shape& shape, float, Color) {
    // Without a position, the scene's origin is the page's top-left corner, the same as
    // pdfFile::drawObject(shape, 0, 0).
    addObject(shape, 0, 0, 0, fileRoot->height());
}

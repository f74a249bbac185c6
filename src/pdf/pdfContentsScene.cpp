// Drawing a vector scene into a content stream with the stream's own operators.
#include "pdf/FontMetrics.h"
#include "pdf/PdfText.h"
#include "pdf/pdfContentsObject.h"
#include "pdf/pdfFile.h"
#include "pdf/pdfPageObjects.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

using pdf::fs;

// Canvas point (x, y), y down, lands on the page at
// (originX + shiftX + scale * x, originY - (shiftY + scale * y)).
struct pdfContentsObject::Placement {
    double originX, originY;
    double shiftX = 0, shiftY = 0, scale = 1;

    bool finite() const {
        return std::isfinite(originX) && std::isfinite(originY) && std::isfinite(shiftX) &&
               std::isfinite(shiftY) && std::isfinite(scale);
    }
    QPointF map(double x, double y) const {
        return {originX + shiftX + scale * x, originY - (shiftY + scale * y)};
    }
    QByteArray point(double x, double y) const {
        const QPointF p = map(x, y);
        return fs(float(p.x())) + ' ' + fs(float(p.y()));
    }
};

namespace {

// PDF 1.3 has no transparency: a partly transparent colour is mixed toward the white page.
Color blendOnWhite(Color c, double opacityPercent) {
    const double a = std::clamp(opacityPercent, 0.0, 100.0) / 100.0;
    const auto channel = [&](int shift) {
        const double v = (c >> shift) & 0xFF;
        return Color(std::lround(255 - (255 - v) * a)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

} // namespace

void pdfContentsObject::addObject(const scene::Shape& shape, float, Color, float x, float y) {
    addShape(shape, Placement{x, y});
}

void pdfContentsObject::addObject(const scene::Shape& shape, float, Color) {
    addShape(shape, Placement{0, fileRoot->height()});
}

void pdfContentsObject::paintPath(const QByteArray& path, const scene::Shape& shape, double scale,
                                  bool closed) {
    const bool fill = closed && shape.fillOpacity > 0;
    const bool stroke = shape.borderOpacity > 0 && shape.borderWidth > 0;
    if (!fill && !stroke)
        return;
    QByteArray chunk;
    if (stroke)
        chunk += getRGBTriplet(blendOnWhite(shape.borderColor, shape.borderOpacity)) + " RG";
    if (fill)
        chunk += QByteArray(stroke ? " " : "") +
                 getRGBTriplet(blendOnWhite(shape.fillColor, shape.fillOpacity)) + " rg";
    chunk += '\n';
    if (stroke)
        chunk += fs(float(shape.borderWidth * scale)) + " w 0 j ";
    chunk += path;
    chunk += fill ? (stroke ? " b\n" : " f\n") : (closed ? " s\n" : " S\n");
    objects.push_back(chunk);
}

// A shape with a number that is not finite, or placed by one, is left out, as on the screen:
// written out, it would become a stray 0 on the page's edge.
void pdfContentsObject::addShape(const scene::Shape& shape, const Placement& at) {
    using scene::ShapeKind;
    if (!at.finite() || !scene::numbersFinite(shape))
        return;
    switch (shape.kind()) {
    case ShapeKind::Group: {
        const auto& group = static_cast<const scene::Group&>(shape);
        // Members are scaled about the group's position.
        Placement inner = at;
        inner.shiftX = at.shiftX + at.scale * (group.x - group.scale * group.x);
        inner.shiftY = at.shiftY + at.scale * (group.y - group.scale * group.y);
        inner.scale = at.scale * group.scale;
        for (const scene::ShapePtr& item : group.items)
            if (item)
                addShape(*item, inner);
        break;
    }
    case ShapeKind::Figure: {
        const auto& figure = static_cast<const scene::Figure&>(shape);
        QByteArray path;
        const scene::Figure::Line* previous = nullptr;
        for (const scene::Figure::Line& line : figure.lines) {
            // Appended piece by piece: a figure can have tens of thousands of points.
            if (!previous || previous->x2 != line.x1 || previous->y2 != line.y1) {
                if (!path.isEmpty())
                    path += ' ';
                path += at.point(line.x1, line.y1);
                path += " m";
            }
            path += ' ';
            path += at.point(line.x2, line.y2);
            path += " l";
            previous = &line;
        }
        if (!path.isEmpty())
            paintPath(path, shape, at.scale, true);
        break;
    }
    case ShapeKind::Segment: {
        const auto& segment = static_cast<const scene::Segment&>(shape);
        paintPath(at.point(segment.x, segment.y) + " m " + at.point(segment.x2, segment.y2) + " l",
                  shape, at.scale, false);
        break;
    }
    case ShapeKind::Oval: {
        const auto& oval = static_cast<const scene::Oval&>(shape);
        const QPointF lowerLeft = at.map(oval.x - oval.width / 2, oval.y + oval.height / 2);
        paintPath(ovalPath(float(lowerLeft.x()), float(lowerLeft.y()), float(oval.width * at.scale),
                           float(oval.height * at.scale)),
                  shape, at.scale, true);
        break;
    }
    case ShapeKind::Rectangle: {
        const auto& rect = static_cast<const scene::Rectangle&>(shape);
        const QPointF lowerLeft = at.map(rect.x, rect.y + rect.height);
        paintPath(rectPath(float(lowerLeft.x()), float(lowerLeft.y()), float(rect.width * at.scale),
                           float(rect.height * at.scale)),
                  shape, at.scale, true);
        break;
    }
    case ShapeKind::RoundRectangle: {
        const auto& rect = static_cast<const scene::RoundRectangle&>(shape);
        const QPointF lowerLeft = at.map(rect.x, rect.y + rect.height);
        paintPath(roundRectPath(float(lowerLeft.x()), float(lowerLeft.y()),
                                float(rect.width * at.scale), float(rect.height * at.scale),
                                float(rect.cornerWidth * at.scale),
                                float(rect.cornerHeight * at.scale)),
                  shape, at.scale, true);
        break;
    }
    case ShapeKind::Arc: {
        const auto& arc = static_cast<const scene::Arc&>(shape);
        // A polyline fine enough to look round; counter-clockwise on the screen is up. The
        // fill is the pie slice, the border the curve alone.
        const int steps = std::max(1, int(std::ceil(std::abs(arc.arcAngle) / 3.0)));
        QByteArray curve;
        for (int i = 0; i <= steps; ++i) {
            const double a = (arc.startAngle + arc.arcAngle * i / steps) / 57.2957795131;
            curve += ' ' +
                     at.point(arc.x + arc.width / 2 * std::cos(a),
                              arc.y - arc.height / 2 * std::sin(a)) +
                     (i == 0 ? " m" : " l");
        }
        scene::Shape fillOnly = shape, strokeOnly = shape;
        fillOnly.borderOpacity = 0;
        strokeOnly.fillOpacity = 0;
        QByteArray slice = curve;
        slice.replace(" m", " l");
        paintPath(at.point(arc.x, arc.y) + " m" + slice, fillOnly, at.scale, true);
        paintPath(curve.mid(1), strokeOnly, at.scale, false);
        break;
    }
    case ShapeKind::Pixmap:
        addPixmap(static_cast<const scene::Pixmap&>(shape), at);
        break;
    case ShapeKind::Text:
        addText(static_cast<const scene::Text&>(shape), at);
        break;
    }
}

void pdfContentsObject::addText(const scene::Text& text, const Placement& at) {
    if (text.fillOpacity <= 0 || text.text.isEmpty())
        return;
    const float size = float(text.size * at.scale);
    const pdf::FontMetrics metrics(text.fontName, text.bold, text.italic);
    const QString font =
        fileRoot->catalogDictionary->getFontReferenceName(text.fontName, text.bold, text.italic);
    double shift = 0;
    if (text.alignment != scene::TextAlign::Left) {
        const double width = metrics.width(text.text, size);
        shift = text.alignment == scene::TextAlign::Center ? width / 2 : width;
    }
    const QPointF baseline = at.map(text.x, text.y);
    addText(text.text, float(baseline.x() - shift), float(baseline.y()), font, size,
            blendOnWhite(text.fillColor, text.fillOpacity));
}

void pdfContentsObject::addPixmap(const scene::Pixmap& pixmap, const Placement& at) {
    const QImage& image = pixmap.image;
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    const QString name = fileRoot->catalogDictionary->getImageReferenceName(
        image, 0, 0, image.width(), image.height());
    const QPointF lowerLeft = at.map(pixmap.x, pixmap.y + image.height());
    addImage(name, float(lowerLeft.x()), float(lowerLeft.y()), float(image.width() * at.scale),
             float(image.height() * at.scale));
}

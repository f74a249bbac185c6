/*
 * Builds one page's content stream as a list of operator chunks. Each add call formats its
 * coordinates with fs and appends one chunk to objects, and getData joins the chunks behind a
 * dictionary whose /Length is their byte count. Outlines come from rectPath, ovalPath or
 * roundRectPath and are painted by drawPath, which sets colour and width ahead of the path. Text,
 * images and raw bytes are appended directly.
 */
#include "pdf/pdfContentsObject.h"

#include "pdf/PdfText.h"

using pdf::fs;

namespace {

QByteArray point(float x, float y) { return fs(x) + ' ' + fs(y); }

// Sums are formed in floating point and written as 32-bit values.
float sum(double a, double b) { return float(a + b); }

} // namespace

pdfContentsObject::pdfContentsObject(pdfFile& document)
    : pdfBodyObject(document), fileRoot(&document) {}

// The channels are taken from the low 24 bits as red, green and blue and divided by 255: 0xFF8000
// gives "1 0.50196 0".
QByteArray pdfContentsObject::getRGBTriplet(Color c) {
    return fs(float(((c >> 16) & 0xFF) / 255.0)) + ' ' + fs(float(((c >> 8) & 0xFF) / 255.0)) +
           ' ' + fs(float((c & 0xFF) / 255.0));
}

// Index 0 is the empty placeholder, so both passes start at 1. The sizes are summed first so the
// stream is allocated once.
QByteArray pdfContentsObject::compileContentsStream() const {
    qsizetype size = 0;
    for (size_t i = 1; i < objects.size(); ++i)
        size += objects[i].size();
    QByteArray stream;
    stream.reserve(size);
    for (size_t i = 1; i < objects.size(); ++i)
        stream += objects[i];
    return stream;
}

// /Length counts only the joined chunks, not the line breaks around them. One chunk of 10 bytes
// gives "<< /Length 10 >> stream\n", then the chunk, then "\nendstream\n".
QByteArray pdfContentsObject::getData() const {
    const QByteArray stream = compileContentsStream();
    return "<< /Length " + QByteArray::number(stream.size()) + " >> stream\n" + stream +
           "\nendstream\n";
}

// Five points, ending back at the starting corner: x 10, y 20, w 30, h 40 give "10 20 m 40 20 l 40
// 60 l 10 60 l 10 20 l".
QByteArray pdfContentsObject::rectPath(float x, float y, float w, float h) {
    const float right = sum(x, w), top = sum(y, h);
    return point(x, y) + " m " + point(right, y) + " l " + point(right, top) + " l " +
           point(x, top) + " l " + point(x, y) + " l";
}

// Four cubic curves from the left midpoint over the top, right and bottom; control points at
// 0.5523 of the semi-axes give a close approximation of the ellipse.
QByteArray pdfContentsObject::ovalPath(float x, float y, float w, float h) {
    constexpr double k = 0.5523;
    // Computed in double and rounded to float only per point. For example, x 0 and w 100 give rx
    // 50 and cx 50, so the second control point's x is 50 - 0.5523 * 50 = 22.385.
    const double rx = w / 2.0, ry = h / 2.0, cx = x + rx, cy = y + ry;
    const auto p = [](double px, double py) { return point(float(px), float(py)); };
    return p(x, cy) + " m " + p(x, cy + k * ry) + ' ' + p(cx - k * rx, y + h) + ' ' + p(cx, y + h) +
           " c " + p(cx + k * rx, y + h) + ' ' + p(x + w, cy + k * ry) + ' ' + p(x + w, cy) +
           " c " + p(x + w, cy - k * ry) + ' ' + p(cx + k * rx, y) + ' ' + p(cx, y) + " c " +
           p(cx - k * rx, y) + ' ' + p(x, cy - k * ry) + ' ' + p(x, cy) + " c";
}

// aw and ah are the corner's full width and height. Each corner curve therefore spans aw/2 by
// ah/2, with its control points a quarter of them in from the corner. The path starts on the left
// edge ah/2 below the top and runs along the top first.
QByteArray pdfContentsObject::roundRectPath(float x, float y, float w, float h, float aw,
                                            float ah) {
    const double X = x, Y = y, W = w, H = h, AW = aw, AH = ah;
    const auto p = [](double px, double py) { return point(float(px), float(py)); };
    return p(X, Y + H - AH / 2) + " m " + p(X, Y + H - AH / 4) + ' ' + p(X + AW / 4, Y + H) + ' ' +
           p(X + AW / 2, Y + H) + " c " + p(X + W - AW / 2, Y + H) + " l " +
           p(X + W - AW / 4, Y + H) + ' ' + p(X + W, Y + H - AH / 4) + ' ' +
           p(X + W, Y + H - AH / 2) + " c " + p(X + W, Y + AH / 2) + " l " + p(X + W, Y + AH / 4) +
           ' ' + p(X + W - AW / 4, Y) + ' ' + p(X + W - AW / 2, Y) + " c " + p(X + AW / 2, Y) +
           " l " + p(X + AW / 4, Y) + ' ' + p(X, Y + AH / 4) + ' ' + p(X, Y + AH / 2) + " c " +
           p(X, Y + H - AH / 2) + " l";
}

// "0 J" gives butt caps, and s closes the path before stroking it.
void pdfContentsObject::addLine(float x1, float y1, float x2, float y2, float lw, Color c) {
    objects.push_back(getRGBTriplet(c) + " RG\n" + fs(lw) + " w 0 J " + point(x1, y1) + " m " +
                      point(x2, y2) + " l s\n");
}

// An outline is stroked with s. A filled path also sets the fill colour and paints with b, which
// fills by the nonzero rule and strokes. Each chunk sets its own width and "0 j" mitred joins, so
// it relies on no earlier chunk's state.
void pdfContentsObject::drawPath(const QByteArray& path, float lw, Color c, bool filled) {
    const QByteArray rgb = getRGBTriplet(c);
    objects.push_back((filled ? rgb + " RG " + rgb + " rg\n" : rgb + " RG\n") + fs(lw) + " w 0 j " +
                      path + (filled ? " b\n" : " s\n"));
}

void pdfContentsObject::addRect(float x, float y, float w, float h, float lw, Color c) {
    drawPath(rectPath(x, y, w, h), lw, c, false);
}

void pdfContentsObject::addFilledRect(float x, float y, float w, float h, float lw, Color c) {
    drawPath(rectPath(x, y, w, h), lw, c, true);
}

// The text matrix is a pure translation to (x, y), and both stroke and fill colours are set. The
// text goes through toWinAnsi before escaping, so characters outside WinAnsi show as '?'.
void pdfContentsObject::addText(const QString& text, float x, float y, const QString& fontName,
                                float fontSize, Color c) {
    const QByteArray rgb = getRGBTriplet(c);
    objects.push_back("BT\n/" + pdf::escapeName(fontName) + ' ' + fs(fontSize) + " Tf\n1 0 0 1 " +
                      point(x, y) + " Tm\n" + rgb + " RG\n" + rgb + " rg\n(" +
                      pdf::escapeString(pdf::toWinAnsi(text)) + ")Tj\nET\n");
}

void pdfContentsObject::addOval(float x, float y, float w, float h, float lw, Color c) {
    drawPath(ovalPath(x, y, w, h), lw, c, false);
}

void pdfContentsObject::addFilledOval(float x, float y, float w, float h, float lw, Color c) {
    drawPath(ovalPath(x, y, w, h), lw, c, true);
}

// pairs counts the complete x, y pairs after index 0. Seven values give (1,2), (3,4) and (5,6),
// three points, and an eighth value alone adds none. The path is left open for drawPath's s or b
// to close.
void pdfContentsObject::polygon(const std::vector<float>& points, float lw, Color c, bool filled) {
    const size_t pairs = points.empty() ? 0 : (points.size() - 1) / 2;
    if (pairs < 3)
        return;
    QByteArray path = point(points[1], points[2]) + " m";
    for (size_t k = 2; k <= pairs; ++k)
        path += ' ' + point(points[2 * k - 1], points[2 * k]) + " l";
    drawPath(path, lw, c, filled);
}

void pdfContentsObject::addPolygon(const std::vector<float>& points, float lw, Color c) {
    polygon(points, lw, c, false);
}

void pdfContentsObject::addFilledPolygon(const std::vector<float>& points, float lw, Color c) {
    polygon(points, lw, c, true);
}

// q and Q keep the cm scaling to this image: the matrix stretches the unit square to w by h and
// moves it to (x, y).
void pdfContentsObject::addImage(const QString& imageName, float x, float y, float w, float h) {
    objects.push_back("q\n" + fs(w) + " 0 0 " + fs(h) + ' ' + point(x, y) + " cm\n/" +
                      pdf::escapeName(imageName) + " Do\nQ\n");
}

void pdfContentsObject::addRoundRect(float x, float y, float w, float h, float aw, float ah,
                                     float lw, Color c) {
    drawPath(roundRectPath(x, y, w, h, aw, ah), lw, c, false);
}

void pdfContentsObject::addFilledRoundRect(float x, float y, float w, float h, float aw, float ah,
                                           float lw, Color c) {
    drawPath(roundRectPath(x, y, w, h, aw, ah), lw, c, true);
}

// Appended as given, with no colour or width set.
void pdfContentsObject::addRawData(const QByteArray& data) { objects.push_back(data); }

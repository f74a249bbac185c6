/*
 * Writes a font's PDF objects and fills them in. The font constructor asks the font metrics
 * whether a family is standard. A standard family becomes a bare Type 1 dictionary; any other
 * becomes a TrueType font with a descriptor and a 256-entry widths table taken from the installed
 * font. getData writes /Widths and /FontDescriptor references only for that second kind. The
 * setters parse client text with the local helpers and overwrite stored values, and serves lets
 * one font object answer repeated requests.
 */
#include "pdf/pdfFontObject.h"

#include "pdf/FontMetrics.h"
#include "pdf/PdfText.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>

using pdf::fs;

pdfFontDescriptorObject::pdfFontDescriptorObject(pdfFile& document) : pdfBodyObject(document) {
    type = "FontDescriptor";
}

QByteArray pdfFontDescriptorObject::constructFlags() const {
    // isSymbolic picks 4 or 32, so exactly one of them is always set. A serif, italic,
    // non-symbolic font gives 2 + 32 + 64 = 98.
    const qint64 flags = (isFixedPitch ? 1 : 0) + (isSerif ? 2 : 0) + (isSymbolic ? 4 : 32) +
                         (isScript ? 8 : 0) + (isItalic ? 64 : 0) + (isAllCap ? 65536 : 0) +
                         (isSmallCap ? 131072 : 0) + (isForceBold ? 262144 : 0);
    return QByteArray::number(flags);
}

QByteArray pdfFontDescriptorObject::getData() const {
    // A bounding box is required; until one is known the empty box stands for "unknown".
    const QByteArray box = fontBBox ? fontBBox->dataStream() : QByteArray("[0 0 0 0]");
    return "<< /Type /" + type + " /FontName /" + pdf::escapeName(fontName) + " /Flags " +
           constructFlags() + " /FontBBox " + box + " /MissingWidth 255 /StemV " + fs(stemV) +
           " /StemH " + fs(stemH) + " /CapHeight " + fs(capHeight) + " /XHeight " + fs(xHeight) +
           " /Ascent " + fs(ascent) + " /Descent " + fs(descent) + " /Leading " + fs(leading) +
           " /MaxWidth " + fs(maxWidth) + " /AvgWidth " + fs(avgWidth) + " /ItalicAngle " +
           fs(italicAngle) + " >>";
}

pdfFontWidthsObject::pdfFontWidthsObject(pdfFile& document) : pdfBodyObject(document) {}

QByteArray pdfFontWidthsObject::getData() const {
    QByteArray text = "[ ";
    for (const float w : widths)
        text += fs(w) + ' ';
    return text + ']';
}

QString pdfBaseFontName(const QString& family, bool bold, bool italic) {
    const QString standard = pdf::standardBaseFont(family, bold, italic);
    // An empty standard name means the family is not a standard one, so the family itself is used.
    return standard.isEmpty() ? family : standard;
}

pdfFontObject::pdfFontObject(const QString& family, bool bold_, bool italic_, const QString& name_,
                             pdfFile& document)
    : pdfBodyObject(document), name(name_), baseFont(family), bold(bold_), italic(italic_),
      requestedFont(pdfBaseFontName(family, bold_, italic_)) {
    type = "Font";
    const pdf::FontMetrics metrics(family, bold, italic);
    baseFont = metrics.baseFont();
    // A standard font gets no descriptor or widths; both pointers stay null, and setDescriptor and
    // setWidths test for that.
    if (metrics.isStandard()) {
        isInStandard14 = true;
        subType = "Type1";
        return;
    }
    // An installed font outside the standard families; readers show it by its name and the
    // metrics below, taken from the font itself at 1000 units per em.
    subType = "TrueType";
    fontDescriptor = new pdfFontDescriptorObject(document);
    fontWidths = new pdfFontWidthsObject(document);
    firstChar = 0;
    lastChar = 255;
    const QRawFont& raw = metrics.rawFont();
    fontDescriptor->fontName = baseFont;
    fontDescriptor->ascent = float(raw.ascent());
    // descent is stored with its sign reversed from the raw font's value, and the bounding box
    // below takes it as its lower y.
    fontDescriptor->descent = float(-raw.descent());
    fontDescriptor->leading = float(raw.leading());
    fontDescriptor->avgWidth = float(raw.averageCharWidth());
    fontDescriptor->maxWidth = float(raw.maxCharWidth());
    fontDescriptor->capHeight = float(raw.capHeight());
    fontDescriptor->xHeight = float(raw.xHeight());
    fontDescriptor->stemV = 80; // not recorded in the font; a common middle value
    fontDescriptor->isItalic = italic;
    fontDescriptor->italicAngle = italic ? -12 : 0;
    fontDescriptor->fontBBox = std::make_unique<pdfRectangle>(
        0, fontDescriptor->descent, fontDescriptor->maxWidth, fontDescriptor->ascent);
    // One width for each code from 0 to 255, matching firstChar and lastChar set above.
    fontWidths->widths.assign(256, 0);
    for (int code = 0; code < 256; ++code)
        fontWidths->widths[code] = metrics.codeWidth(static_cast<unsigned char>(code));
}

bool pdfFontObject::serves(const QString& family, bool bold_, bool italic_) const {
    // Base names are compared without regard to case; the style flags must match exactly.
    return requestedFont.compare(pdfBaseFontName(family, bold_, italic_), Qt::CaseInsensitive) ==
               0 &&
           bold == bold_ && italic == italic_;
}

QByteArray pdfFontObject::getData() const {
    QByteArray text = "<< /Type /" + type + " /Subtype /" + pdf::escapeName(subType) +
                      " /BaseFont /" + pdf::escapeName(baseFont);
    // Only a non-standard font has these entries, and both referenced objects must exist.
    if (!isInStandard14 && fontWidths && fontDescriptor)
        text += " /FirstChar " + QByteArray::number(firstChar) + " /LastChar " +
                QByteArray::number(lastChar) + " /Widths " + fontWidths->indirectReference() +
                " /FontDescriptor " + fontDescriptor->indirectReference();
    // Text runs are written in WinAnsi; Symbol and ZapfDingbats keep their own built-in codes.
    if (!baseFont.startsWith(u"Symbol") && !baseFont.startsWith(u"ZapfDingbats"))
        text += " /Encoding /WinAnsiEncoding";
    return text + " >>";
}

namespace {

// The text after the first occurrence of key up to the next blank; empty when key is absent.
QString valueAfter(const QString& text, const QString& key,
                   Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    // For "/Ascent 718 /Descent -207" and the key "/Ascent ", this gives "718". When no blank
    // follows the value, it runs to the end of the text.
    const qsizetype at = text.indexOf(key, 0, cs);
    if (at < 0)
        return {};
    const qsizetype start = at + key.size();
    const qsizetype end = text.indexOf(u' ', start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

float numberAfter(const QString& text, const QString& key) {
    return float(leadingNumber(valueAfter(text, key)));
}

// The number cut toward zero, kept within the range of a character code's integer.
qint64 wholeNumberAfter(const QString& text, const QString& key) {
    const double v = std::trunc(leadingNumber(valueAfter(text, key)));
    // A value such as 1e20 comes out as 9000000000000000, which lies inside qint64.
    return qint64(std::clamp(v, -9.0e15, 9.0e15));
}

// The text between the first open and the next close after it, split at single blanks.
QStringList fieldsBetween(const QString& text, const QString& open, const QString& close) {
    const qsizetype at = text.indexOf(open);
    if (at < 0)
        return {};
    const qsizetype start = at + open.size();
    // For "/FontBBox [ -166 -225 1000 931 ]" with open "/FontBBox [ " and close " ]", the result
    // is four fields. Without a close, the rest of the text is taken, and two blanks in a row give
    // an empty field.
    const qsizetype end = text.indexOf(close, start);
    const QString inner = text.mid(start, end < 0 ? -1 : end - start);
    return inner.isEmpty() ? QStringList() : inner.split(u' ');
}

} // namespace

void pdfFontObject::setDescriptor(const QString& data) {
    // Every key listed below is read again on each call; xHeight and avgWidth keep their values.
    if (!fontDescriptor)
        return;
    const QString text = data.trimmed();
    fontDescriptor->ascent = numberAfter(text, QStringLiteral("/Ascent "));
    fontDescriptor->descent = numberAfter(text, QStringLiteral("/Descent "));
    fontDescriptor->leading = numberAfter(text, QStringLiteral("/Leading "));
    fontDescriptor->maxWidth = numberAfter(text, QStringLiteral("/MaxWidth "));
    fontDescriptor->stemH = numberAfter(text, QStringLiteral("/StemH "));
    fontDescriptor->stemV = numberAfter(text, QStringLiteral("/StemV "));
    fontDescriptor->capHeight = numberAfter(text, QStringLiteral("/CapHeight "));
    fontDescriptor->italicAngle = numberAfter(text, QStringLiteral("/ItalicAngle "));
    const QStringList box =
        fieldsBetween(text, QStringLiteral("/FontBBox [ "), QStringLiteral(" ]"));
    // Box fields that are missing count as 0.
    const auto field = [&](int i) { return i < box.size() ? float(leadingNumber(box[i])) : 0.0f; };
    fontDescriptor->fontBBox =
        std::make_unique<pdfRectangle>(field(0), field(1), field(2), field(3));
}

void pdfFontObject::setWidths(const QString& data) {
    if (!fontWidths)
        return;
    const QStringList fields =
        fieldsBetween(data.trimmed(), QStringLiteral("[ "), QStringLiteral(" ]"));
    // The list is replaced, not merged, and is written from firstChar on, which this call leaves
    // unchanged.
    fontWidths->widths.clear();
    for (const QString& field : fields)
        fontWidths->widths.push_back(float(leadingNumber(field)));
}

void pdfFontObject::setData(const QString& data) {
    const QString text = data.trimmed();
    // The key is matched without regard to case; without it the subtype stays as it was.
    if (text.contains(QStringLiteral("/SubType /"), Qt::CaseInsensitive))
        subType = valueAfter(text, QStringLiteral("/SubType /"), Qt::CaseInsensitive);
    // Both codes are read on every call, whether or not their keys are present.
    firstChar = wholeNumberAfter(text, QStringLiteral("/FirstChar "));
    lastChar = wholeNumberAfter(text, QStringLiteral("/LastChar "));
}

/*
 * Measures text for PDF text runs in the units a PDF font uses. findFamily maps a family or a
 * standard font name onto one of five standard families, and folds any style words after a dash
 * into the bold and italic flags. For a standard family the constructor keeps its fixed ascent,
 * line height and width table. For an installed non-standard family it keeps a QRawFont at pixel
 * size 1000, and for anything else it falls back to Helvetica. Every metric is stored in 1/1000 em
 * and scaled by the point size only when asked for.
 */
#include "pdf/FontMetrics.h"

#include "pdf/PdfText.h"

#include <QFontDatabase>

namespace pdf {

namespace {

// One standard family: names is indexed by (bold ? 2 : 0) + (italic ? 1 : 0), so bold italic picks
// names[3].
struct StandardFamily {
    const char* family;   // as a client names it
    const char* names[4]; // plain, italic, bold, bold italic
    float ascent;         // 1/1000 em
    float lineHeight;     // height of the font's bounding box, 1/1000 em
};

constexpr StandardFamily standardFamilies[] = {
    {"Times", {"Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic"}, 683, 1116},
    {"Helvetica",
     {"Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique"},
     718,
     1156},
    {"Courier", {"Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique"}, 629, 1055},
    {"Symbol", {"Symbol", "Symbol", "Symbol", "Symbol"}, 1010, 1303},
    {"Zapf Dingbats", {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats"}, 820, 963},
};

// family is taken by value, so truncating it leaves the caller's text alone, and the flags are
// only ever set, never cleared. "Helvetica-Oblique" gives the style "Oblique", sets italic and
// leaves "Helvetica"; "ZapfDingbats" matches "Zapf Dingbats" once the table name's space is
// removed.
const StandardFamily* findFamily(QString family, bool& bold, bool& italic) {
    // A standard font's own name ("Times-BoldItalic") names its family and adds its style.
    const qsizetype dash = family.indexOf(u'-');
    if (dash >= 0) {
        const QString style = family.mid(dash + 1);
        bold = bold || style.contains(u"bold", Qt::CaseInsensitive);
        italic = italic || style.contains(u"italic", Qt::CaseInsensitive) ||
                 style.contains(u"oblique", Qt::CaseInsensitive);
        family.truncate(dash);
    }
    for (const StandardFamily& f : standardFamilies) {
        const QString name = QString::fromLatin1(f.family);
        if (family.compare(name, Qt::CaseInsensitive) == 0 ||
            family.compare(QString(name).remove(u' '), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const StandardFontWidths* findWidths(const QString& baseFont) {
    for (const StandardFontWidths& w : standardFontWidths)
        if (baseFont == QLatin1String(w.name))
            return &w;
    return nullptr;
}

// Searches every installed family without regard to case; an empty name never counts as installed.
bool isInstalled(const QString& family) {
    if (family.isEmpty())
        return false;
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&](const QString& f) {
        return f.compare(family, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString standardBaseFont(const QString& family, bool bold, bool italic) {
    const StandardFamily* f = findFamily(family, bold, italic);
    if (!f)
        return {};
    return QString::fromLatin1(f->names[(bold ? 2 : 0) + (italic ? 1 : 0)]);
}

FontMetrics::FontMetrics(const QString& family, bool bold, bool italic) {
    const StandardFamily* standard = findFamily(family, bold, italic);
    // Only a family that is not standard loads a raw font, so rawFont_ stays invalid and
    // isStandard holds for each standard family.
    if (!standard && isInstalled(family)) {
        QFont font(family);
        font.setBold(bold);
        font.setItalic(italic);
        QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && raw.unitsPerEm() > 0) {
            // At pixel size 1000 the raw font's ascent and advances come out in 1/1000 em, the
            // same unit as the standard tables.
            raw.setPixelSize(1000);
            rawFont_ = raw;
            baseFont_ = family;
            ascent_ = float(raw.ascent());
            lineHeight_ = float(raw.ascent() + raw.descent() + raw.leading());
            return;
        }
    }
    if (!standard) // no usable metrics: Helvetica of the same style stands in
        standard = &standardFamilies[1];
    baseFont_ = QString::fromLatin1(standard->names[(bold ? 2 : 0) + (italic ? 1 : 0)]);
    // Symbol and ZapfDingbats have no table of ours; Helvetica's widths stand in for them.
    widths_ = findWidths(baseFont_);
    if (!widths_)
        widths_ = findWidths(QStringLiteral("Helvetica"));
    ascent_ = standard->ascent;
    lineHeight_ = standard->lineHeight;
}

// A table width is read directly. With an installed font, the code is mapped back to its Unicode
// character and the glyph's advance is measured. It gives 0 for the unused codes and for a
// character the font has no glyph for.
float FontMetrics::codeWidth(unsigned char code) const {
    if (widths_)
        return widths_->widths[code];
    const char16_t u = fromWinAnsi(code);
    if (u == 0)
        return 0;
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(QString(QChar(u)));
    if (glyphs.isEmpty() || glyphs.first() == 0)
        return 0;
    const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
    return advances.isEmpty() ? 0 : float(advances.first().x());
}

// Sums in double over the WinAnsi codes: two codes 500 wide at size 10 give 1000 * 10 / 1000 = 10
// points.
float FontMetrics::width(const QString& text, float size) const {
    double total = 0;
    for (const char c : toWinAnsi(text))
        total += codeWidth(static_cast<unsigned char>(c));
    return float(total * size / 1000.0);
}

float FontMetrics::ascent(float size) const { return float(double(ascent_) * size / 1000.0); }

float FontMetrics::lineHeight(float size) const {
    return float(double(lineHeight_) * size / 1000.0);
}

} // namespace pdf

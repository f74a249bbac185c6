#pragma once

#include <QRawFont>
#include <QString>
#include <array>
#include <cstdint>

namespace pdf {

// Advance widths in 1/1000 em of one standard font for the WinAnsi codes 0..255.
struct StandardFontWidths {
    const char* name;
    std::array<std::uint16_t, 256> widths;
};
// The twelve Helvetica, Times and Courier fonts (generated from the standard AFM metrics).
extern const std::array<StandardFontWidths, 12> standardFontWidths;

// The standard base font for a family and style when the family is one of the five standard
// families, compared without regard to case ("Times", "Zapf Dingbats"), or is itself a standard
// font name whose style words add to the flags ("Times-BoldItalic", "Helvetica-Oblique");
// empty for any other family.
QString standardBaseFont(const QString& family, bool bold, bool italic);

// The shape of the font a PDF text run is shown in: the standard metrics for the standard
// families, the installed font's own metrics for any other family, and Helvetica of the same
// style when the family is not installed, so what is measured is what the reader shows.
class FontMetrics {
public:
    FontMetrics(const QString& family, bool bold, bool italic);

    // The base font the document names: a standard name, or the family of an installed font.
    const QString& baseFont() const { return baseFont_; }
    bool isStandard() const { return !rawFont_.isValid(); }
    // The installed font at a pixel size of 1000, so its values are in 1/1000 em; invalid for
    // the standard fonts.
    const QRawFont& rawFont() const { return rawFont_; }

    // Width in 1/1000 em of one WinAnsi code.
    float codeWidth(unsigned char code) const;
    // Text measures at the given size in points; text is shown in WinAnsi, so it is measured so.
    float width(const QString& text, float size) const;
    float ascent(float size) const;
    float lineHeight(float size) const;

private:
    QString baseFont_;
    QRawFont rawFont_;
    const StandardFontWidths* widths_ = nullptr;
    float ascent_ = 0;     // 1/1000 em
    float lineHeight_ = 0; // 1/1000 em
};

} // namespace pdf

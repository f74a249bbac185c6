// Text drawing and measuring of pdfFile.
#include "pdf/FontMetrics.h"
#include "pdf/pdfFile.h"
#include "pdf/pdfPageObjects.h"

// The family and style that measuring uses: the part of textFont before the first "-", with
// the style words of the part after it added to the flags.
QString pdfFile::styleFamily(bool& styleBold, bool& styleItalic) const {
    styleBold = bold;
    styleItalic = italic;
    const QStringList parts = textFont.split(u'-');
    if (parts.size() > 1) {
        styleBold = styleBold || parts[1].contains(u"bold", Qt::CaseInsensitive);
        styleItalic = styleItalic || parts[1].contains(u"italic", Qt::CaseInsensitive);
    }
    return parts[0];
}

float pdfFile::stringWidth(const QString& text) const {
    bool b, i;
    const QString family = styleFamily(b, i);
    return pdf::FontMetrics(family, b, i).width(text, textSize);
}

float pdfFile::textAscent() const {
    bool b, i;
    const QString family = styleFamily(b, i);
    return pdf::FontMetrics(family, b, i).ascent(textSize);
}

float pdfFile::textHeight() const {
    bool b, i;
    const QString family = styleFamily(b, i);
    return pdf::FontMetrics(family, b, i).lineHeight(textSize);
}

void pdfFile::drawString(const QString& text, float x, float y) {
    const QString font = catalogDictionary->getFontReferenceName(textFont, bold, italic);
    float baseline = defaultHeight - y;
    for (const QString& line : text.split(u'\n')) {
        currentPage->addText(line, x, baseline, font, textSize, foreColor);
        baseline -= textHeight();
    }
}

void pdfFile::drawString(const QString& text, float x, float y, float wrapWidth) {
    float height = 0;
    drawString(text, x, y, wrapWidth, height);
}

void pdfFile::drawString(const QString& text, float x, float y, float wrapWidth, float& height) {
    const QString font = catalogDictionary->getFontReferenceName(textFont, bold, italic);
    // Wrapping measures textFont as a whole with the three flags, as the font is looked up.
    const pdf::FontMetrics wrapMeasure(textFont, bold, italic);
    float baseline = defaultHeight - y;
    for (const QString& line : text.split(u'\n')) {
        QStringList words = line.split(u' ');
        while (!words.isEmpty()) {
            QString output;
            for (;;) {
                if (words.isEmpty() ||
                    wrapMeasure.width(output + u' ' + words.first(), textSize) >= wrapWidth) {
                    // A word too wide to fit even alone stands on its own line, unbroken.
                    if (output.isEmpty() && !words.isEmpty())
                        output = words.takeFirst();
                    currentPage->addText(output, x, baseline, font, textSize, foreColor);
                    baseline -= textHeight();
                    break;
                }
                const QString word = words.takeFirst();
                output = output.isEmpty() ? word : output + u' ' + word;
            }
        }
    }
    height = (defaultHeight - y) - (textHeight() + baseline);
}

#pragma once

#include <QPlainTextDocumentLayout>

// Lays the Info log out as Qt's plain-text layout does, only the blocks that are seen and each
// on its own, so an entry or a scroll costs the same however long the log is. Every block takes
// the log's tab stops from the document; a Start of Run list takes stops of its own that space
// its entries evenly. Blocks wrap anywhere at first, since wrapping a long line without blanks at
// word boundaries takes time that grows with the square of its length; a block no longer than a
// piece of a long line (LongLines.h) is laid out again at word boundaries once it turns out to
// need more than one line.
class InfoLogLayout final : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override;
};

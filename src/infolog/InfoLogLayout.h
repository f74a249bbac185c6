#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextOption>
#include <functional>
#include <optional>

// Lays the Info log out as Qt's plain-text layout does, only the blocks that are seen and each
// on its own, so an entry or a scroll costs the same however long the log is. Every block takes
// the log's tab stops from the document; a Start of Run list takes stops of its own that space
// its entries evenly. A block no longer than a piece of a long line (LongLines.h) wraps at word
// boundaries; a longer one wraps anywhere, since wrapping a long line without blanks at word
// boundaries takes time that grows with the square of its length.
//
// Qt lays a block out with the document's option and counts its rows for the editor's scroll
// range as it does: while it lays out a block, the block's own option stands in for the
// document's, so each block is laid out once and the rows counted are the rows it shows.
class InfoLogLayout final : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    // An edit within a block has Qt lay that block out again at once, with its option too.
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Does layOut, which may have Qt lay block out, with block's option as the document's.
    void withOptionOf(const QTextBlock& block, const std::function<void()>& layOut) const;

    // The document's own option while a block's stands in for it.
    mutable std::optional<QTextOption> own_;
    // The document's blocks when Qt's layout last saw a change, which tells it whether a change
    // stayed inside one block.
    int blockCount_ = 1;
};

#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextOption>
#include <deque>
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
//
// Where the log does not wrap, each piece of a long line is one row thousands of characters wide,
// which Qt shapes whole to paint any part of it, and shapes again at every paint: it keeps no
// glyphs once a block is laid out. A repaint of the whole view, as a break put in or taken out by
// an edit, Undo or Redo moves every row below it, would then shape every piece in view. There the
// blocks laid out last keep their glyphs, up to kKeptGlyphs characters, so that a repaint shapes
// only the blocks that changed.
class InfoLogLayout final : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;
    ~InfoLogLayout() override;

    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    // An edit within a block has Qt lay that block out again at once, with its option too.
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    class KeptGlyphs;
    static constexpr qsizetype kKeptGlyphs = 60 * 10'000;
    static constexpr qsizetype kShortRow = 1'000;

    // Does layOut, which may have Qt lay block out, with block's option as the document's.
    void withOptionOf(const QTextBlock& block, const std::function<void()>& layOut) const;
    // Before Qt lays block out: whether it keeps its glyphs.
    void keepGlyphsOf(const QTextBlock& block) const;
    void forget(KeptGlyphs* kept) const;

    // The document's own option while a block's stands in for it.
    mutable std::optional<QTextOption> own_;
    // The document's blocks when Qt's layout last saw a change, which tells it whether a change
    // stayed inside one block.
    int blockCount_ = 1;
    // The blocks that keep their glyphs, the one laid out first first, and their characters.
    mutable std::deque<KeptGlyphs*> kept_;
    mutable qsizetype keptCharacters_ = 0;
};

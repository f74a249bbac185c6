/*
 * Lays out the Info log's blocks as the plain-text layout does, then corrects a block whose text
 * option is not the one it needs. A Start of Run list entry gets tab stops measured from the end
 * of its label. A block wrapped anywhere that fits in one piece but needed several lines is
 * wrapped again at word boundaries. blockBoundingRect makes this check only for the blocks the
 * layout asks about, so the cost is paid just for blocks being measured.
 */
#include "mainwindow/InfoLogLayout.h"

#include "mainwindow/LogTabStops.h"
#include "mainwindow/LongLines.h"
#include "mainwindow/StepLogText.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The option block should be laid out with, from the one it was laid out with.
QTextOption optionFor(const QTextBlock& block, QTextOption option) {
    // startOfRunListEntry gives the index where the list's first entry starts, or a negative value
    // for any other block; the label's width in the document's default font places the stops.
    if (const qsizetype first = startOfRunListEntry(block.text()); first >= 0) {
        const QFontMetricsF metrics(block.document()->defaultFont());
        option.setTabs(listTabStops(metrics.horizontalAdvance(block.text().left(first)), 1));
    }
    // Only a block that already broke into several lines and is no longer than one piece goes back
    // to word-boundary wrapping; longer blocks keep wrapping anywhere.
    if (option.wrapMode() == QTextOption::WrapAnywhere && block.length() - 1 <= kLongestPiece &&
        block.layout()->lineCount() > 1)
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays block out again with option, on the width and at the place its first line had.
void layOutAgain(QTextBlock block, const QTextOption& option) {
    QTextLayout* layout = block.layout();
    // The first line's width and position are read before beginLayout, which throws the old lines
    // away.
    const QTextLine first = layout->lineAt(0);
    const qreal width = first.width();
    QPointF at = first.position();
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(at);
        // Each new line is placed directly below the one before it.
        at.ry() += line.height();
    }
    layout->endLayout();
    // The block's line count is updated so that the plain-text layout sizes and scrolls by the new
    // lines.
    block.setLineCount(layout->lineCount());
}

} // namespace

QRectF InfoLogLayout::blockBoundingRect(const QTextBlock& block) const {
    const QRectF laidOut = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (!block.isValid() || block.layout()->lineCount() == 0)
        return laidOut;
    const QTextOption now = block.layout()->textOption();
    const QTextOption wanted = optionFor(block, now);
    // A block that already has what it needs is left alone. A block rewrapped earlier also matches
    // now, so it is not laid out again on the next call.
    if (wanted.tabs() == now.tabs() && wanted.wrapMode() == now.wrapMode())
        return laidOut;
    layOutAgain(block, wanted);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

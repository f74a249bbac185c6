#include "infolog/InfoLogLayout.h"

#include "infolog/InfoLogCost.h"
#include "mainwindow/StepLogText.h"
#include "platform/text/LogTabStops.h"
#include "platform/text/LongLines.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

// The option block is laid out with, from the document's own.
QTextOption optionFor(const QTextBlock& block, QTextOption option) {
    const QString text = infolog_cost::textOf(block);
    if (const qsizetype first = startOfRunListEntry(text); first >= 0) {
        const QFontMetricsF metrics(block.document()->defaultFont());
        option.setTabs(listTabStops(metrics.horizontalAdvance(text.left(first)), 1));
    }
    if (option.wrapMode() == QTextOption::WrapAnywhere && block.length() - 1 <= kLongestPiece)
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

QRectF InfoLogLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid() || block.layout()->lineCount() > 0)
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    QRectF laidOut;
    withOptionOf(block, [&] { laidOut = QPlainTextDocumentLayout::blockBoundingRect(block); });
    infolog_cost::counts.laidOut += block.length();
    return laidOut;
}

void InfoLogLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    if (own_)
        return; // only a block's option standing in for the document's
    const QTextBlock changed = document()->findBlock(from);
    withOptionOf(changed, [&] {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    });
    // Qt lays the block out again there and then where the change stays inside it and leaves the
    // number of blocks; else it clears the layouts the change touched, for blockBoundingRect to
    // lay out when they are next seen.
    const int blocks = document()->blockCount();
    const int changeEnd = std::max(0, from + charsRemoved + charsAdded - 1);
    if (blocks == blockCount_ && changed.isValid() && changed == document()->findBlock(changeEnd))
        infolog_cost::counts.laidOut += changed.length();
    blockCount_ = blocks;
}

void InfoLogLayout::withOptionOf(const QTextBlock& block,
                                 const std::function<void()>& layOut) const {
    QTextDocument& document = *this->document();
    const QTextOption now = document.defaultTextOption();
    // Laying a block out, Qt may lay out others for the editor: each takes its own option.
    const bool outermost = !own_;
    const QTextOption wanted = optionFor(block, outermost ? now : *own_);
    if (wanted.tabs() == now.tabs() && wanted.wrapMode() == now.wrapMode()) {
        layOut();
        return;
    }
    if (outermost)
        own_ = now;
    document.setDefaultTextOption(wanted);
    layOut();
    document.setDefaultTextOption(now);
    if (outermost)
        own_.reset();
}

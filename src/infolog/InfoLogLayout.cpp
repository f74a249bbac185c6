#include "infolog/InfoLogLayout.h"

#include "mainwindow/StepLogText.h"
#include "platform/text/LogTabStops.h"
#include "platform/text/LongLines.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The option block is laid out with, from the document's own.
QTextOption optionFor(const QTextBlock& block, QTextOption option) {
    if (const qsizetype first = startOfRunListEntry(block.text()); first >= 0) {
        const QFontMetricsF metrics(block.document()->defaultFont());
        option.setTabs(listTabStops(metrics.horizontalAdvance(block.text().left(first)), 1));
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
    return laidOut;
}

void InfoLogLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    if (own_)
        return; // only a block's option standing in for the document's
    withOptionOf(document()->findBlock(from), [&] {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    });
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

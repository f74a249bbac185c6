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
#include <utility>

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

// Marks a block whose layout keeps its glyphs. Qt deletes a block's user data with the block, and
// so its layout: the log then forgets it.
class InfoLogLayout::KeptGlyphs final : public QTextBlockUserData {
public:
    KeptGlyphs(const InfoLogLayout* owner, QTextLayout* layout) : owner(owner), layout(layout) {}
    ~KeptGlyphs() override {
        if (owner && characters > 0)
            owner->forget(this);
    }

    const InfoLogLayout* owner;
    QTextLayout* layout;
    qsizetype characters = 0; // while it keeps its glyphs
};

InfoLogLayout::~InfoLogLayout() {
    // The document deletes its blocks after its layout.
    for (KeptGlyphs* kept : kept_)
        kept->owner = nullptr;
}

void InfoLogLayout::keepGlyphsOf(const QTextBlock& block) const {
    QTextLayout* layout = block.layout();
    const QTextOption& option = own_ ? *own_ : document()->defaultTextOption();
    // A short block's row costs little to shape again.
    const bool keep = option.wrapMode() == QTextOption::NoWrap && block.length() > kShortRow;
    layout->setCacheEnabled(keep);
    auto* kept = static_cast<KeptGlyphs*>(block.userData());
    if (!keep || (kept && kept->characters > 0))
        return;
    if (!kept) {
        kept = new KeptGlyphs(this, layout);
        const_cast<QTextBlock&>(block).setUserData(kept);
    }
    kept->characters = block.length();
    kept_.push_back(kept);
    keptCharacters_ += kept->characters;
    // The blocks laid out longest ago let their glyphs go: laid out again with no lines, which Qt
    // lays out anew when it next shows them.
    while (keptCharacters_ > kKeptGlyphs && kept_.front() != kept) {
        KeptGlyphs* oldest = kept_.front();
        forget(oldest);
        oldest->layout->setCacheEnabled(false);
        oldest->layout->beginLayout();
        oldest->layout->endLayout();
    }
}

void InfoLogLayout::forget(KeptGlyphs* kept) const {
    kept_.erase(std::find(kept_.begin(), kept_.end(), kept));
    keptCharacters_ -= std::exchange(kept->characters, 0);
}

QRectF InfoLogLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid() || block.layout()->lineCount() > 0)
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    QRectF laidOut;
    keepGlyphsOf(block);
    withOptionOf(block, [&] { laidOut = QPlainTextDocumentLayout::blockBoundingRect(block); });
    infolog_cost::counts.laidOut += block.length();
    return laidOut;
}

void InfoLogLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    if (own_)
        return; // only a block's option standing in for the document's
    const QTextBlock changed = document()->findBlock(from);
    if (changed.isValid())
        keepGlyphsOf(changed);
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

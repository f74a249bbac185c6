#include "infolog/InfoLogPieces.h"

#include "infolog/InfoLogCost.h"
#include "platform/text/LongLines.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

// While the log changes its document, the document keeps no record of the change: the log keeps its
// own history. At any other time it does, so that a change Qt's editor made by itself shows in the
// document's own history and can be taken back.
class InfoLogPieces::OwnChange {
public:
    explicit OwnChange(InfoLogPieces& pieces) : pieces_(pieces), own_(pieces.own_, true) {
        pieces_.document_.setUndoRedoEnabled(false);
    }
    ~OwnChange() { pieces_.document_.setUndoRedoEnabled(true); }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;

private:
    InfoLogPieces& pieces_;
    QScopedValueRollback<bool> own_;
};

qsizetype lengthOf(const StyledText& text) {
    qsizetype length = 0;
    for (const StyledRun& run : text)
        length += run.text.size();
    return length;
}

void append(StyledText& text, QStringView more, const QTextCharFormat& style) {
    if (!text.isEmpty() && text.back().style == style)
        text.back().text += more;
    else
        text.append({more.toString(), style});
}

qsizetype InfoLogPieces::logLength() const {
    return document_.characterCount() - 1 - static_cast<qsizetype>(breaks_.size());
}

int InfoLogPieces::separatorAt(std::size_t index) const {
    return static_cast<int>(breaks_[index] + static_cast<qsizetype>(index));
}

std::size_t InfoLogPieces::breaksBefore(qsizetype logPosition) const {
    return std::lower_bound(breaks_.begin(), breaks_.end(), logPosition) - breaks_.begin();
}

std::size_t InfoLogPieces::separatorsBefore(int documentPosition) const {
    // The breaks' places in the document grow with their order, so those before a place are the
    // first ones.
    std::size_t low = 0, high = breaks_.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (separatorAt(middle) < documentPosition)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int InfoLogPieces::documentPosition(qsizetype logPosition, Side side) const {
    const std::size_t before = breaksBefore(logPosition);
    const bool atBreak = before < breaks_.size() && breaks_[before] == logPosition;
    return static_cast<int>(logPosition + static_cast<qsizetype>(before) +
                            (atBreak && side == Side::After));
}

qsizetype InfoLogPieces::logPosition(int documentPosition) const {
    return documentPosition - static_cast<qsizetype>(separatorsBefore(documentPosition));
}

// Calls onText(block, start, end) for each block's stretch of the log between two positions and
// onNewline(block) for each line break there, which ends block; the breaks between pieces are no
// characters of the log and are left out.
template <typename OnText, typename OnNewline>
void InfoLogPieces::walk(qsizetype from, qsizetype to, OnText onText, OnNewline onNewline) const {
    if (to <= from)
        return;
    const int start = documentPosition(from);
    const int end = documentPosition(to, Side::Before);
    std::size_t next = breaksBefore(from); // the first break that may lie ahead
    for (QTextBlock block = document_.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start) {
            const int separator = block.position() - 1;
            while (next < breaks_.size() && separatorAt(next) < separator)
                ++next;
            if (next == breaks_.size() || separatorAt(next) != separator)
                onNewline(block.previous());
        }
        const int first = std::max(start, block.position()) - block.position();
        const int last = std::min(end, block.position() + block.length() - 1) - block.position();
        if (last > first) {
            infolog_cost::counts.readBack += last - first;
            onText(block, first, last);
        }
    }
}

QString InfoLogPieces::text(qsizetype from, qsizetype to) const {
    QString text;
    text.reserve(std::max<qsizetype>(to - from, 0));
    walk(
        from, to,
        [&](const QTextBlock& block, int start, int end) {
            text += QStringView(block.text()).sliced(start, end - start);
        },
        [&](const QTextBlock&) { text += u'\n'; });
    return text;
}

StyledText InfoLogPieces::styledText(qsizetype from, qsizetype to) const {
    StyledText text;
    walk(
        from, to,
        [&](const QTextBlock& block, int start, int end) {
            for (auto part = block.begin(); !part.atEnd(); ++part) {
                const QTextFragment fragment = part.fragment();
                const int offset = fragment.position() - block.position();
                const int first = std::max(start, offset);
                const int last = std::min(end, offset + fragment.length());
                if (last > first)
                    append(text, QStringView(fragment.text()).sliced(first - offset, last - first),
                           fragment.charFormat());
            }
        },
        // A line break has the style of the block break that ends its line, which is the next
        // block's own.
        [&](const QTextBlock& block) { append(text, u"\n", block.next().charFormat()); });
    return text;
}

QTextCharFormat InfoLogPieces::styleAt(qsizetype position) const {
    return styledText(position, position + 1).value(0).style;
}

QTextCharFormat InfoLogPieces::styleForTyping(qsizetype position) const {
    // Where a line is broken, the end of the piece before the break: there the character before
    // the position is the log's own.
    QTextCursor at(&document_);
    at.setPosition(documentPosition(position, Side::Before));
    QTextCharFormat style = at.charFormat();
    style.clearProperty(QTextFormat::ObjectType);
    return style;
}

qsizetype InfoLogPieces::lineStart(qsizetype position) const {
    QTextBlock block = document_.findBlock(documentPosition(position, Side::Before));
    for (std::size_t index = separatorsBefore(block.position());
         index > 0 && separatorAt(index - 1) == block.position() - 1; --index)
        block = block.previous();
    return logPosition(block.position());
}

qsizetype InfoLogPieces::lineEnd(qsizetype position) const {
    QTextBlock block = document_.findBlock(documentPosition(position));
    const auto end = [&] { return block.position() + block.length() - 1; };
    for (std::size_t index = separatorsBefore(end());
         index < breaks_.size() && separatorAt(index) == end(); ++index)
        block = block.next();
    return logPosition(end());
}

qsizetype InfoLogPieces::nextLineStart(qsizetype position) const {
    if (lineStart(position) == position)
        return position;
    const qsizetype end = lineEnd(position);
    return end < logLength() ? end + 1 : -1;
}

InfoLogPieces::InfoLogPieces(QTextDocument& document)
    : document_(document), count_(document.characterCount()) {
    document_.setUndoRedoEnabled(true);
}

std::optional<InfoLogPieces::Change> InfoLogPieces::takeIn(int position, int removed, int added) {
    const int count = document_.characterCount();
    const int countBefore = std::exchange(count_, count);
    // A change of styles alone, or of the layout alone (what an input method composes), changes
    // as many characters as it keeps; one that the document's history holds is taken back.
    if (own_ || removed == added || document_.isUndoAvailable())
        return std::nullopt;
    ++foreign_;
    Change change{0, countBefore - 1 - static_cast<qsizetype>(breaks_.size()), count - 1};
    if (countBefore + added - removed != count) {
        // Qt emptied the document before it told of the change, as its clear() does: every
        // character there is new.
        breaks_.clear();
    } else {
        // The breaks before the change stay, those within go, and those after it move with it.
        const auto first = static_cast<std::ptrdiff_t>(separatorsBefore(position));
        const auto last = static_cast<std::ptrdiff_t>(separatorsBefore(position + removed));
        change = {position - first, removed - (last - first), added};
        const auto after = breaks_.erase(breaks_.begin() + first, breaks_.begin() + last);
        std::for_each(after, breaks_.end(),
                      [&](qsizetype& at) { at += change.added - change.removed; });
    }
    const qsizetype end = change.at + change.added;
    if (toRecut_)
        toRecut_ = std::pair(std::min(toRecut_->first, change.at),
                             std::max(toRecut_->second + change.added - change.removed, end));
    else
        toRecut_ = std::pair(change.at, end);
    if (listener_)
        listener_(change.at, change.removed, change.added, false);
    return change;
}

bool InfoLogPieces::refuseForeignChange() {
    if (document_.isUndoAvailable()) {
        const QScopedValueRollback own(own_, true);
        while (document_.isUndoAvailable())
            document_.undo();
        document_.clearUndoRedoStacks();
        ++foreign_;
        return true;
    }
    // What was taken in is cut into pieces as the log's own text is.
    if (const auto stretch = std::exchange(toRecut_, std::nullopt)) {
        const OwnChange own(*this);
        QTextCursor edit(&document_);
        edit.beginEditBlock();
        recut(std::min(stretch->first, logLength()), std::min(stretch->second, logLength()));
        edit.endEditBlock();
    }
    return false;
}

qsizetype InfoLogPieces::replace(qsizetype from, qsizetype to, const StyledText& text,
                                 bool cursorsStay) {
    const OwnChange own(*this);
    QTextCursor at(&document_);
    // One edit, so that Qt's layout takes in the whole change at once and lays out no piece
    // until it is seen.
    at.beginEditBlock();
    if (to > from) {
        // The block breaks of the pieces within go with the text, and so does a piece break at its
        // start; one at its end stays, and stands where the text was.
        at.setPosition(documentPosition(from, Side::Before));
        at.setPosition(documentPosition(to, Side::Before), QTextCursor::KeepAnchor);
        at.removeSelectedText();
        const auto first = std::lower_bound(breaks_.begin(), breaks_.end(), from);
        const auto last = std::lower_bound(first, breaks_.end(), to);
        for (auto after = breaks_.erase(first, last); after != breaks_.end(); ++after)
            *after -= to - from;
    }
    // The text goes in where the caret shows at a break, at the start of the piece after it;
    // cutting the line again then puts it with the word it joins.
    at.setPosition(documentPosition(from, Side::After));
    const int countBefore = document_.characterCount();
    std::vector<qsizetype> made;
    const auto insertedSoFar = [&] {
        return qsizetype{document_.characterCount() - countBefore} -
               static_cast<qsizetype>(made.size());
    };
    // Cut as it goes in, so that no block ever holds much more than a piece.
    for (const StyledRun& run : text) {
        const QString pieceSoFar = at.block().text().left(at.positionInBlock());
        qsizetype start = 0;
        for (const qsizetype cut : longLineCuts(run.text, pieceSoFar)) {
            at.insertText(run.text.sliced(start, cut - start), run.style);
            made.push_back(from + insertedSoFar());
            at.insertBlock(at.blockFormat(), run.style);
            start = cut;
        }
        at.insertText(start == 0 ? run.text : run.text.sliced(start), run.style); // not copied
    }
    const qsizetype inserted = insertedSoFar();
    const auto firstAfter = std::upper_bound(breaks_.begin(), breaks_.end(), from);
    for (auto after = firstAfter; after != breaks_.end(); ++after)
        *after += inserted;
    breaks_.insert(firstAfter, made.begin(), made.end());
    recut(from, from + inserted);
    at.endEditBlock();
    if (listener_)
        listener_(from, to - from, inserted, cursorsStay);
    return inserted;
}

bool InfoLogPieces::brokenBefore(const QTextBlock& block) const {
    const std::size_t index = separatorsBefore(block.position());
    return index > 0 && separatorAt(index - 1) == block.position() - 1;
}

void InfoLogPieces::recut(qsizetype from, qsizetype end) {
    // The first piece whose cut the change may move: the one that holds `from`, or one before it
    // in its line whose longest reach gets there.
    QTextBlock block = document_.findBlock(documentPosition(from, Side::Before));
    while (brokenBefore(block) && logPosition(block.previous().position()) + kLongestPiece >= from)
        block = block.previous();
    qsizetype start = logPosition(block.position());
    bool lineStart = !brokenBefore(block);
    QString ahead; // the log's text from start on, up to a line's end or a piece's reach
    for (;;) {
        if (start + ahead.size() < logLength() && ahead.size() <= kLongestPiece &&
            !ahead.contains(u'\n'))
            ahead = text(start, std::min(start + kLongestPiece + 1, logLength()));
        const qsizetype newline = ahead.indexOf(u'\n');
        const QStringView line = QStringView(ahead).left(newline < 0 ? ahead.size() : newline);
        const QList<qsizetype> cuts = longLineCuts(line);
        if (cuts.isEmpty()) {
            // The line's last piece: no break inside it, nor at its end.
            const qsizetype lineEnd = start + line.size();
            removeBreaks(lineStart ? start : start + 1, lineEnd + 1);
            if (lineEnd >= end || newline < 0)
                return; // what follows is as the change found it
            ahead.remove(0, line.size() + 1);
            start = lineEnd + 1;
            lineStart = true;
            continue;
        }
        const qsizetype cut = start + cuts.front();
        removeBreaks(lineStart ? start : start + 1, cut);
        // Past the change, a break where the piece ends again starts pieces cut as before.
        if (breaksAt(cut) && cut >= end)
            return;
        if (!breaksAt(cut))
            addBreak(cut);
        ahead.remove(0, cuts.front());
        start = cut;
        lineStart = false;
    }
}

void InfoLogPieces::removeBreaks(qsizetype from, qsizetype to) {
    const auto first = static_cast<std::ptrdiff_t>(breaksBefore(from));
    const auto last = static_cast<std::ptrdiff_t>(breaksBefore(to));
    QTextCursor join(&document_);
    for (std::ptrdiff_t index = last - 1; index >= first; --index) {
        join.setPosition(separatorAt(static_cast<std::size_t>(index)));
        join.deleteChar();
    }
    breaks_.erase(breaks_.begin() + first, breaks_.begin() + last);
}

void InfoLogPieces::addBreak(qsizetype at) {
    const std::size_t index = breaksBefore(at);
    QTextCursor cut(&document_);
    cut.setPosition(static_cast<int>(at + static_cast<qsizetype>(index)));
    cut.insertBlock(cut.blockFormat(), cut.charFormat());
    breaks_.insert(breaks_.begin() + static_cast<std::ptrdiff_t>(index), at);
}

void InfoLogPieces::clear() {
    const qsizetype length = logLength();
    const OwnChange own(*this);
    // Reset rather than removed through a cursor: the document keeps removed text in its buffer
    // and drops it only when it sees fit, which a buffer that doubled for the last log may not
    // for several more.
    document_.clear();
    breaks_.clear();
    if (listener_)
        listener_(0, length, 0, false);
}

bool InfoLogPieces::removeStart(qsizetype to) {
    const qsizetype length = logLength();
    if (to < length - to) {
        replace(0, to, {});
        return false;
    }
    const StyledText kept = styledText(to, length);
    const std::vector<qsizetype> keptBreaks(std::upper_bound(breaks_.begin(), breaks_.end(), to),
                                            breaks_.end());
    // The rows each block kept counts for the editor's scroll range, as a removal leaves them,
    // so that the view scrolled back over what stays shows what it showed.
    std::vector<int> rows;
    for (QTextBlock block = document_.findBlock(documentPosition(to)); block.isValid();
         block = block.next())
        rows.push_back(block.lineCount());
    {
        const OwnChange own(*this);
        document_.clear();
        breaks_.clear();
        QTextCursor at(&document_);
        at.beginEditBlock();
        qsizetype runStart = 0; // where the run stands in what is kept
        auto next = keptBreaks.begin();
        for (const StyledRun& run : kept) {
            qsizetype written = 0;
            for (; next != keptBreaks.end() && *next - to < runStart + run.text.size(); ++next) {
                const qsizetype cut = *next - to - runStart;
                at.insertText(run.text.sliced(written, cut - written), run.style);
                at.insertBlock(at.blockFormat(), run.style);
                breaks_.push_back(*next - to);
                written = cut;
            }
            at.insertText(written == 0 ? run.text : run.text.sliced(written), run.style);
            runStart += run.text.size();
        }
        QTextBlock block = document_.firstBlock();
        for (const int count : rows) {
            block.setLineCount(count);
            block = block.next();
        }
        at.endEditBlock();
    }
    if (listener_)
        listener_(0, to, 0, false);
    return true;
}

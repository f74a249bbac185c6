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
        const qsizetype from = std::min(stretch->first, logLength());
        recut(recutStart(from), from, std::min(stretch->second, logLength()), Inside::Whole);
        edit.endEditBlock();
    }
    return false;
}

qsizetype InfoLogPieces::replace(qsizetype from, qsizetype to, const StyledText& text,
                                 bool cursorsStay, const Breaks* breaks) {
    const OwnChange own(*this);
    const PieceStart start = breaks ? PieceStart{breaks->from, false} : recutStart(from);
    const std::vector<qsizetype> old(breaks_.begin() + breaksBefore(start.at), breaks_.end());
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
    const std::vector<qsizetype> made = insertCut(at, from, text);
    const qsizetype inserted =
        qsizetype{document_.characterCount() - countBefore} - qsizetype(made.size());
    const auto firstAfter = std::upper_bound(breaks_.begin(), breaks_.end(), from);
    for (auto after = firstAfter; after != breaks_.end(); ++after)
        *after += inserted;
    breaks_.insert(firstAfter, made.begin(), made.end());
    qsizetype last = 0;
    if (breaks) {
        putBack(*breaks);
        last = breaks->to;
    } else {
        last = recut(start, from, from + inserted, Inside::Cut);
    }
    at.endEditBlock();
    // The stretch after the change reaches as far past what it inserted as before it past what
    // it removed.
    const qsizetype lastBefore = last - inserted + (to - from);
    moved_.before = {
        start.at, lastBefore, {old.begin(), std::upper_bound(old.begin(), old.end(), lastBefore)}};
    moved_.after = {
        start.at,
        last,
        {breaks_.begin() + breaksBefore(start.at), breaks_.begin() + breaksBefore(last + 1)}};
    if (listener_)
        listener_(from, to - from, inserted, cursorsStay);
    return inserted;
}

std::vector<qsizetype> InfoLogPieces::insertCut(QTextCursor& at, qsizetype from,
                                                const StyledText& text) {
    // Cut as it goes in, so that no block ever holds much more than a piece.
    std::vector<qsizetype> made;
    const int countBefore = document_.characterCount();
    for (const StyledRun& run : text) {
        const int soFar = at.positionInBlock();
        const QChar last = soFar > 0 ? document_.characterAt(at.position() - 1) : QChar();
        qsizetype written = 0;
        for (const qsizetype cut : longLineCuts(run.text, soFar, last)) {
            at.insertText(run.text.sliced(written, cut - written), run.style);
            made.push_back(from + (document_.characterCount() - countBefore) -
                           qsizetype(made.size()));
            at.insertBlock(at.blockFormat(), run.style);
            written = cut;
        }
        at.insertText(written == 0 ? run.text : run.text.sliced(written), run.style); // not copied
    }
    return made;
}

InfoLogPieces::BreakChange InfoLogPieces::followedBy(const BreakChange& first,
                                                     const BreakChange& second) {
    // Between the two edits the stretches meet, so that together they hold every break from the
    // start of the one to the end of the other.
    std::vector<qsizetype> between;
    std::set_union(first.after.at.begin(), first.after.at.end(), second.before.at.begin(),
                   second.before.at.end(), std::back_inserter(between));
    const qsizetype from = std::min(first.after.from, second.before.from);
    const qsizetype to = std::max(first.after.to, second.before.to);
    // One side of an edit: its own breaks in its stretch, and outside it those between the edits,
    // as they stood before its stretch and moved with the text after it.
    const auto side = [&](const Breaks& edit, const Breaks& edited) {
        const qsizetype moved = edited.to - edit.to;
        Breaks breaks{from, to + moved, edited.at};
        for (const qsizetype at : between) {
            if (at < edit.from)
                breaks.at.push_back(at);
            else if (at > edit.to)
                breaks.at.push_back(at + moved);
        }
        std::sort(breaks.at.begin(), breaks.at.end());
        return breaks;
    };
    return {side(first.after, first.before), side(second.before, second.after)};
}

bool InfoLogPieces::brokenBefore(const QTextBlock& block) const {
    const std::size_t index = separatorsBefore(block.position());
    return index > 0 && separatorAt(index - 1) == block.position() - 1;
}

InfoLogPieces::PieceStart InfoLogPieces::pieceHolding(qsizetype position) const {
    const QTextBlock block = document_.findBlock(documentPosition(position, Side::Before));
    return {logPosition(block.position()), !brokenBefore(block)};
}

InfoLogPieces::PieceStart InfoLogPieces::recutStart(qsizetype from) const {
    QTextBlock block = document_.findBlock(documentPosition(from, Side::Before));
    while (brokenBefore(block) && logPosition(block.previous().position()) + kLongestPiece >= from)
        block = block.previous();
    return {logPosition(block.position()), !brokenBefore(block)};
}

qsizetype InfoLogPieces::recut(PieceStart piece, qsizetype from, qsizetype end, Inside inside) {
    qsizetype start = piece.at;
    bool lineStart = piece.lineStart;
    QString ahead; // the log's text from start on, up to a line's end or past a piece's reach
    const auto moveTo = [&](PieceStart next) {
        ahead.remove(0, std::min(next.at - start, ahead.size()));
        start = next.at;
        lineStart = next.lineStart;
    };
    // The lines a change brought whole were cut as they went in, each from its start: past its
    // first line, or a break it made, the pieces stand as they are to the one that holds its end.
    const auto skipInside = [&] {
        const PieceStart last = pieceHolding(end);
        if (inside == Inside::Cut && last.at > start)
            moveTo(last);
    };
    for (;;) {
        const qsizetype reach = std::min(start + kLongestPiece + 1, logLength());
        if (!ahead.contains(u'\n') && start + ahead.size() < reach)
            ahead += text(start + ahead.size(), reach);
        const qsizetype newline = ahead.indexOf(u'\n');
        const QStringView line = QStringView(ahead).left(newline < 0 ? ahead.size() : newline);
        const std::optional<PieceEnds> ends = pieceEnds(line);
        if (!ends) {
            // The line's last piece: no break inside it, nor at its end.
            const qsizetype lineEnd = start + line.size();
            removeBreaks(lineStart ? start : start + 1, lineEnd + 1);
            if (lineEnd >= end || newline < 0)
                return lineEnd; // what follows is as the change found it
            moveTo({lineEnd + 1, true});
            skipInside();
            continue;
        }
        // The first break in reach that still keeps the rules stays; else one is cut where the
        // next break can stay after it, or as late as the rules let it. A cut before the change
        // would have the rows above it wrap anew under the user's eyes, and move the view that
        // shows them: the piece that holds the change rather ends as late as it may, and the one
        // after it is cut anew.
        auto kept = breaks_.begin() + breaksBefore(lineStart ? start : start + 1);
        while (kept != breaks_.end() && *kept <= start + ends->latest &&
               !ends->allow(line, *kept - start))
            ++kept;
        const bool keeps = kept != breaks_.end() && *kept <= start + ends->latest;
        qsizetype cut = start + ends->latest;
        if (keeps) {
            cut = *kept;
        } else if (kept != breaks_.end()) {
            const qsizetype next = start + ends->firstFrom(line, *kept - kLongestPiece - start);
            if (next >= from)
                cut = next;
        }
        if (splitsCharacter(line, cut - start))
            --cut;
        removeBreaks(lineStart ? start : start + 1, cut);
        if (!keeps)
            addBreak(cut);
        // Past the change, a break that stays starts pieces as the change found them.
        if (keeps && cut >= end)
            return cut;
        moveTo({cut, false});
        if (keeps && cut >= from)
            skipInside();
    }
}

void InfoLogPieces::removeBreaks(qsizetype from, qsizetype to) {
    for (std::size_t index = breaksBefore(to); index > breaksBefore(from); --index)
        removeBreak(index - 1);
}

void InfoLogPieces::removeBreak(std::size_t index) {
    QTextCursor join(&document_);
    join.setPosition(separatorAt(index));
    join.deleteChar();
    breaks_.erase(breaks_.begin() + static_cast<std::ptrdiff_t>(index));
}

void InfoLogPieces::putBack(const Breaks& breaks) {
    for (std::size_t index = breaksBefore(breaks.to + 1); index > breaksBefore(breaks.from);
         --index)
        if (!std::binary_search(breaks.at.begin(), breaks.at.end(), breaks_[index - 1]))
            removeBreak(index - 1);
    for (const qsizetype at : breaks.at)
        if (!breaksAt(at))
            addBreak(at);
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
    // The first line kept lost its start: it is cut anew as it goes in, from its start. Every
    // line after it keeps its pieces.
    qsizetype firstLineEnd = 0;
    for (const StyledRun& run : kept) {
        const qsizetype newline = run.text.indexOf(u'\n');
        firstLineEnd += newline < 0 ? run.text.size() : newline;
        if (newline >= 0)
            break;
    }
    Breaks keptBreaks{firstLineEnd, length - to, {}};
    for (auto at = std::upper_bound(breaks_.begin(), breaks_.end(), to + firstLineEnd);
         at != breaks_.end(); ++at)
        keptBreaks.at.push_back(*at - to);
    // The rows each block kept counts for the editor's scroll range, as a removal leaves them,
    // so that the view scrolled back over what stays shows what it showed.
    std::vector<int> rows;
    for (QTextBlock block = document_.findBlock(documentPosition(to)); block.isValid();
         block = block.next())
        rows.push_back(block.lineCount());
    {
        const OwnChange own(*this);
        document_.clear();
        QTextCursor at(&document_);
        at.beginEditBlock();
        breaks_ = insertCut(at, 0, kept);
        putBack(keptBreaks);
        // Counted from the end: the first line's pieces may be fewer or more than before.
        QTextBlock block = document_.lastBlock();
        for (auto count = rows.rbegin(); count != rows.rend() && block.isValid();
             ++count, block = block.previous())
            block.setLineCount(*count);
        at.endEditBlock();
    }
    if (listener_)
        listener_(0, to, 0, false);
    return true;
}

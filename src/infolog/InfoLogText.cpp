#include "infolog/InfoLogText.h"

#include "platform/text/LongLines.h"

#include <algorithm>
#include <utility>

namespace {

bool isLineBreak(const StyledText& text) {
    return text.size() == 1 && text[0].text.size() == 1 && endsLine(text[0].text[0]);
}

} // namespace

qsizetype InfoLogText::insert(qsizetype at, const StyledText& text, Insertion how) {
    const qsizetype length = pieces_.replace(at, at, text);
    if (length == 0)
        return 0;
    const std::vector<OriginRun> origins{{0, nextOrigin_}};
    const qsizetype lineBreaks =
        how == Insertion::Text ? pieces_.text(at, at + length).count(u'\n') : 0;
    nextOrigin_ += length + lineBreaks;
    insertOrigins(at, length, origins);
    // A text cursor inserts a text of lines inside an edit block, which joins no step before it.
    const bool ownStep = lineBreaks > 0 && !grouping_;
    if (ownStep)
        beginGroup();
    record({Kind::Insert, at, text, length, origins});
    if (ownStep)
        endGroup();
    return length;
}

void InfoLogText::remove(qsizetype from, qsizetype to, bool caretAtStart) {
    if (to <= from)
        return;
    Change change{
        Kind::Remove, from, pieces_.styledText(from, to), to - from, originsBetween(from, to),
        caretAtStart};
    pieces_.replace(from, to, {});
    removeOrigins(from, to);
    record(std::move(change));
}

void InfoLogText::beginGroup(qsizetype cursor) {
    grouping_ = true;
    groupStarted_ = false;
    groupCursor_ = cursor;
}

void InfoLogText::pastingAtStart() {
    if (grouping_ && groupStarted_)
        steps_.back().pastedAtStart = true;
}

void InfoLogText::record(Change change) {
    steps_.resize(done_); // what Redo could bring again is gone
    if (change.kind != Kind::CursorMove)
        change.breaks = pieces_.lastBreakChange(); // the change was the pieces' last
    if (grouping_ && groupCursor_ >= 0 && change.at != groupCursor_) {
        record({Kind::CursorMove, std::exchange(groupCursor_, -1), {}, 0, {}});
        record(std::move(change));
        return;
    }
    if (grouping_ && groupStarted_) {
        steps_.back().changes.push_back(std::move(change));
        return;
    }
    if (!grouping_ && !steps_.empty() && !programSince_ && joins(steps_.back(), change)) {
        Change& last = steps_.back().changes.back();
        if (change.kind == Kind::Remove && change.at < last.at) { // deleted backwards
            last.at = change.at;
            last.origins = change.origins;
            last.caretAtStart = change.caretAtStart;
            for (const StyledRun& run : last.text)
                append(change.text, run.text, run.style);
            last.text = std::move(change.text);
        } else {
            for (const StyledRun& run : change.text)
                append(last.text, run.text, run.style);
        }
        last.length += change.length;
        last.breaks = InfoLogPieces::followedBy(last.breaks, change.breaks);
        return;
    }
    groupStarted_ = grouping_;
    programSince_ = false;
    steps_.push_back({{std::move(change)}, grouping_, programInserted_});
    done_ = steps_.size();
}

// Whether a change made on its own joins the step before it: typed text the text inserted just
// before it, a deleted character the characters deleted just beside it, where their origins
// follow each other and their style is the same. A line break never joins, nor does anything
// join one; typed text may join the last insertion of a group (a paste, typing over a
// selection), a deletion never joins a group.
bool InfoLogText::joins(const Step& step, const Change& change) const {
    const Change& last = step.changes.back();
    if (last.kind != change.kind || isLineBreak(change.text) || change.origins.size() != 1 ||
        last.text.back().style != change.text.front().style)
        return false;
    const qsizetype origin = change.origins.front().origin;
    const OriginRun& lastRun = last.origins.back();
    if (change.kind == Kind::Insert)
        return !endsLine(last.text.back().text.back()) && last.at + last.length == change.at &&
               lastRun.origin + (last.length - lastRun.at) == origin;
    const qsizetype lastOrigin = last.origins.front().origin;
    return !step.group && !isLineBreak(last.text) && last.origins.size() == 1 &&
           ((last.at == change.at && lastOrigin + last.length == origin) ||
            (change.at + change.length == last.at && origin + change.length == lastOrigin));
}

qsizetype InfoLogText::undo() {
    if (done_ == 0)
        return -1;
    const Step& step = steps_[--done_];
    CaretAfter caret;
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change)
        caret = replay(*change, change->kind == Kind::Remove, standsAsLeft(step), caret);
    // A group whose first change lies elsewhere than its cursor recorded the cursor's move first
    // (a drop moving the selection to the log's start): taking it back ends there.
    if (step.pastedAtStart && step.changes.front().kind != Kind::CursorMove) {
        qsizetype restored = 0;
        for (const Change& change : step.changes)
            restored += change.kind == Kind::Remove ? change.length : 0;
        // The first line's break is looked for in the text the step left, without the reports
        // appended since: a plain editor keeping them out of its Undo takes them off before it
        // takes back the step, and appends them again after it.
        const qsizetype reportsStart =
            pieces_.logLength() - (programInserted_ - step.programBefore);
        return std::min(restored > 0 ? restored : pieces_.lineEnd(0) + 1, reportsStart);
    }
    return caret.at + caret.length;
}

qsizetype InfoLogText::redo() {
    if (done_ == steps_.size())
        return -1;
    CaretAfter caret;
    const Step& step = steps_[done_++];
    for (const Change& change : step.changes)
        caret = replay(change, change.kind == Kind::Insert, standsAsLeft(step), caret);
    return caret.at + caret.length;
}

// Puts a change's text in again or takes it out, with its characters' origins; the breaks it
// moved stand as they stood with that text, where the text about it does too.
InfoLogText::CaretAfter InfoLogText::replay(const Change& change, bool putIn, bool exact,
                                            CaretAfter caret) {
    if (change.kind == Kind::CursorMove) {
        caret.removedAt(change.at);
        return caret;
    }
    const bool undoing = putIn == (change.kind == Kind::Remove);
    const InfoLogPieces::Breaks& breaks = undoing ? change.breaks.before : change.breaks.after;
    const InfoLogPieces::Breaks* putBack = exact ? &breaks : nullptr;
    if (putIn) {
        pieces_.replace(change.at, change.at, change.text, change.caretAtStart, putBack);
        insertOrigins(change.at, change.length, change.origins);
        caret.insertedAt(change.at, change.length);
    } else {
        pieces_.replace(change.at, change.at + change.length, {}, false, putBack);
        removeOrigins(change.at, change.at + change.length);
        caret.removedAt(change.at);
    }
    return caret;
}

qsizetype InfoLogText::insertByProgram(qsizetype at, const StyledText& text) {
    const qsizetype length = pieces_.replace(at, at, text);
    insertOrigins(at, length, {{0, nextOrigin_}});
    if (length > 0) {
        steps_.resize(done_);
        programSince_ = true;
        programInserted_ += length;
    }
    // A text document keeps the text inserted, line breaks and all, and a block break more for
    // each line break: what is typed after a text of lines never follows on from it.
    for (const StyledRun& run : text)
        nextOrigin_ += run.text.size() + run.text.count(u'\n');
    return length;
}

bool InfoLogText::removeStartByProgram(qsizetype to) {
    const bool afresh = pieces_.removeStart(to);
    removeOrigins(0, to);
    forget();
    return afresh;
}

void InfoLogText::followDocument(int position, int removed, int added) {
    const std::optional<InfoLogPieces::Change> change = pieces_.takeIn(position, removed, added);
    if (!change)
        return;
    removeOrigins(change->at, change->at + change->removed);
    if (change->added > 0)
        insertOrigins(change->at, change->added, {{0, nextOrigin_}});
    nextOrigin_ += change->added + 1; // nothing typed later follows on from it
    forget();
}

void InfoLogText::forget() {
    steps_.clear();
    done_ = 0;
}

void InfoLogText::clear() {
    pieces_.clear();
    forget();
    origins_.clear();
    ++nextOrigin_; // nothing typed later follows on from what was there
}

std::size_t InfoLogText::splitOrigins(qsizetype at) {
    auto after = std::upper_bound(origins_.begin(), origins_.end(), at,
                                  [](qsizetype p, const OriginRun& run) { return p < run.at; });
    if (after == origins_.begin())
        return 0;
    const OriginRun holder = *(after - 1);
    if (holder.at == at)
        return static_cast<std::size_t>(after - 1 - origins_.begin());
    const auto split = origins_.insert(after, {at, holder.origin + (at - holder.at)});
    return static_cast<std::size_t>(split - origins_.begin());
}

void InfoLogText::joinOrigins(std::size_t index) {
    if (index == 0 || index >= origins_.size())
        return;
    const OriginRun& before = origins_[index - 1];
    const OriginRun& run = origins_[index];
    if (before.at == run.at) // the run before holds nothing
        origins_.erase(origins_.begin() + static_cast<std::ptrdiff_t>(index - 1));
    else if (before.origin + (run.at - before.at) == run.origin)
        origins_.erase(origins_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<InfoLogText::OriginRun> InfoLogText::originsBetween(qsizetype from,
                                                                qsizetype to) const {
    std::vector<OriginRun> runs;
    auto run = std::upper_bound(origins_.begin(), origins_.end(), from,
                                [](qsizetype p, const OriginRun& r) { return p < r.at; });
    if (run != origins_.begin())
        --run;
    for (; run != origins_.end() && run->at < to; ++run) {
        const qsizetype start = std::max(run->at, from);
        runs.push_back({start - from, run->origin + (start - run->at)});
    }
    return runs;
}

void InfoLogText::insertOrigins(qsizetype at, qsizetype length,
                                const std::vector<OriginRun>& runs) {
    const std::size_t index = splitOrigins(at);
    for (std::size_t after = index; after < origins_.size(); ++after)
        origins_[after].at += length;
    std::vector<OriginRun> placed;
    for (const OriginRun& run : runs)
        placed.push_back({at + run.at, run.origin});
    origins_.insert(origins_.begin() + static_cast<std::ptrdiff_t>(index), placed.begin(),
                    placed.end());
    joinOrigins(index + placed.size());
    joinOrigins(index);
}

void InfoLogText::removeOrigins(qsizetype from, qsizetype to) {
    const std::size_t first = splitOrigins(from);
    const std::size_t last = splitOrigins(to);
    origins_.erase(origins_.begin() + static_cast<std::ptrdiff_t>(first),
                   origins_.begin() + static_cast<std::ptrdiff_t>(last));
    for (std::size_t after = first; after < origins_.size(); ++after)
        origins_[after].at -= to - from;
    joinOrigins(first);
}

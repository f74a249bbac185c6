#include "infolog/InfoLog.h"

#include "infolog/InfoLogComposition.h"
#include "infolog/InfoLogEditor.h"
#include "infolog/InfoLogLayout.h"
#include "infolog/InfoLogMoves.h"
#include "infolog/InfoLogSpan.h"
#include "infolog/InfoLogText.h"
#include "infolog/QtEditorRules.h"
#include "platform/text/LogTabStops.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kNote = QStringLiteral("Earlier entries of this log were removed.\n");

} // namespace

InfoLogArea::InfoLogArea(int designWidth, QWidget* parent)
    : QWidget(parent), editor_(new Editor(*this, designWidth)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins({});
    frame->addWidget(editor_);
    // The editor takes the focus the log is given.
    setFocusProxy(editor_);
    setFocusPolicy(editor_->focusPolicy());

    auto* log = new QTextDocument(editor_);
    log->setDocumentLayout(new InfoLogLayout(log));
    log->setDefaultFont(editor_->font());
    editor_->setDocument(log);
    editor_->setTabChangesFocus(false);
    editor_->setWordWrapMode(QTextOption::WrapAnywhere); // the layout wraps short lines at words
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption logOption = log->defaultTextOption();
    applyLogTabStops(logOption, 1); // pixels on the screen
    log->setDefaultTextOption(logOption);
    text_ = std::make_unique<InfoLogText>(*log);
    text_->setListener([this](qsizetype at, qsizetype removed, qsizetype added, bool stay) {
        editor_->followChange(at, removed, added, stay);
        editor_->announce().changed(at, removed, added);
    });
    editor_->announce().start();
    // Assistive technology knows the editor by the name of the tab that shows the log.
    editor_->setAccessibleName(QStringLiteral("Info"));

    // Should Qt's editor write into the document by itself, on a road the log does not take, the
    // change is taken back as soon as the document has told its layout of it, or, where the
    // document's history cannot take it back, taken in as the program's own edit: the log's text
    // never changes behind its back.
    connect(log, &QTextDocument::contentsChange, this,
            [this](int at, int removed, int added) { text_->followDocument(at, removed, added); });
    connect(log, &QTextDocument::contentsChanged, this, [this] { text_->refuseForeignChange(); });
    // What the user pastes or types is held to the capacity as well, once the edit is done,
    // losing what Undo could take back only if a line must go.
    connect(
        log, &QTextDocument::contentsChanged, this,
        [this] {
            if (logLength() > capacity_)
                programEdit([this] { dropOldestLines(0); });
        },
        Qt::QueuedConnection);

    // The view follows the end while it stands there, also when the range grows after an entry
    // (a view that scrolls sideways learns its new lines only once they are laid out).
    QScrollBar* bar = editor_->verticalScrollBar();
    const auto standing = [this, bar] {
        if (!programEditing_)
            following_ = bar->value() == bar->maximum();
    };
    connect(bar, &QScrollBar::valueChanged, this, standing);
    // The editor moves the view itself for the caret keys, with the scroll bar's signals blocked.
    connect(editor_, &QPlainTextEdit::updateRequest, this, [standing](const QRect&, int dy) {
        if (dy != 0)
            standing();
    });
    // Once the editor has set the range: scrolled while it does, the editor would lay out rows
    // that its range never counts.
    connect(
        bar, &QScrollBar::rangeChanged, this,
        [this, bar] {
            if (following_)
                bar->setValue(bar->maximum());
        },
        Qt::QueuedConnection);
    // The user's caret sent to the log's end (Ctrl+End, a click there) takes the view there too,
    // whatever part of the last line the view had scrolled to show.
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this, bar] {
        const QTextCursor caret = editor_->textCursor();
        if (!programEditing_ && !caret.hasSelection() && caret.atEnd()) {
            following_ = true;
            bar->setValue(bar->maximum());
        }
    });
}

InfoLogArea::~InfoLogArea() = default;

QTextDocument& InfoLogArea::document() const { return *editor_->document(); }

void InfoLogArea::clear() {
    const InfoLogAnnounce::Holding told(editor_->announce(), InfoLogAnnounce::Merging::None);
    text_->clear();
}

QString InfoLogArea::logText() const { return logText(0, logLength()); }

QString InfoLogArea::logText(qsizetype from, qsizetype to) const {
    return text_->pieces().text(from, to);
}

qsizetype InfoLogArea::logLength() const { return text_->length(); }

QTextCharFormat InfoLogArea::styleAt(qsizetype position) const {
    return text_->pieces().styleAt(position);
}

qsizetype InfoLogArea::refusedChanges() const { return text_->pieces().foreignChanges(); }

qsizetype InfoLogArea::caret() const {
    return text_->pieces().logPosition(editor_->textCursor().position());
}

qsizetype InfoLogArea::anchor() const {
    return text_->pieces().logPosition(editor_->textCursor().anchor());
}

void InfoLogArea::setCaret(qsizetype position) { select(position, position); }

void InfoLogArea::select(qsizetype anchor, qsizetype caret) {
    QTextCursor cursor = editor_->textCursor();
    cursor.setPosition(text_->pieces().documentPosition(anchor));
    cursor.setPosition(text_->pieces().documentPosition(caret), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
}

QString InfoLogArea::selectedText() const {
    return logText(std::min(caret(), anchor()), std::max(caret(), anchor()));
}

QRect InfoLogArea::cursorRect(qsizetype position) const {
    QTextCursor at(&document());
    at.setPosition(text_->pieces().documentPosition(position));
    return editor_->cursorRect(at);
}

// Typed text takes the style of the character before the caret, taken before the selection it
// replaces goes; the two make one step.
void InfoLogArea::typeText(const QString& text) {
    const qsizetype from = std::min(caret(), anchor());
    const qsizetype to = std::max(caret(), anchor());
    const QTextCharFormat style = text_->pieces().styleForTyping(caret());
    if (to > from)
        text_->beginGroup();
    text_->remove(from, to, caret() < anchor());
    setCaret(from + text_->insert(from, {{text, style}}));
    text_->endGroup();
}

// A line break is a step of its own, with the selection it replaces, and joins no typing.
void InfoLogArea::breakLine() {
    const qsizetype from = std::min(caret(), anchor());
    const QTextCharFormat style = text_->pieces().styleForTyping(caret());
    text_->beginGroup();
    text_->remove(from, std::max(caret(), anchor()), caret() < anchor());
    setCaret(from + text_->insert(from, {{QStringLiteral("\n"), style}}));
    text_->endGroup();
}

// Delete takes the character after the caret, a whole one as the eye sees it (a letter with its
// accents, an emoji); Backspace the code point before it, so that an accent goes alone, as in
// Qt's own editor. Either key then measures the column Up and Down keep where the caret stands,
// also where it had nothing to delete.
void InfoLogArea::deleteForward() {
    const qsizetype at = caret();
    if (at != anchor()) {
        removeSelection();
        return;
    }
    if (at < logLength())
        text_->remove(at, movedInLog(text_->pieces(), at, QTextCursor::NextCharacter), true);
    setCaret(at);
}

void InfoLogArea::deleteBackward() {
    const qsizetype at = caret();
    if (at != anchor()) {
        removeSelection();
        return;
    }
    qsizetype from = at;
    if (at > 0) {
        const QString before = logText(std::max<qsizetype>(at - 2, 0), at);
        const bool pair =
            before.size() == 2 && before[1].isLowSurrogate() && before[0].isHighSurrogate();
        from = at - (pair ? 2 : 1);
        text_->remove(from, at, false);
    }
    setCaret(from);
}

void InfoLogArea::removeAsOne(qsizetype anchor, qsizetype caret) {
    if (anchor == caret) {
        // Qt's editor may select a piece break alone, which holds none of the log's characters
        // and which it would remove itself where the log's removal is the first step of an edit.
        if (editor_->textCursor().hasSelection())
            setCaret(caret);
        return;
    }
    text_->beginGroup();
    text_->remove(std::min(anchor, caret), std::max(anchor, caret), caret < anchor);
    text_->endGroup();
    setCaret(std::min(anchor, caret));
}

// A paste replaces the selection and takes the style at its place once the selection has gone;
// the two make one step, which typing just after it joins. Nothing to paste leaves the selection.
void InfoLogArea::paste(const QString& text) {
    if (text.isEmpty())
        return;
    const qsizetype from = std::min(caret(), anchor());
    text_->beginGroup();
    text_->remove(from, std::max(caret(), anchor()), caret() < anchor());
    putIn(from, text);
    text_->endGroup();
}

void InfoLogArea::putIn(qsizetype at, const QString& text) {
    setCaret(at + text_->insert(at, {{text, text_->pieces().styleForTyping(at)}}));
    if (at == 0)
        text_->pastingAtStart();
}

// As Qt's editor drops (QWidgetTextControlPrivate::dropEvent): from a text cursor at the place
// the text falls, a move from the log itself first removes the selection, the place moving with
// the text as a text cursor moves, and the text then goes in as a paste; the two make one step.
void InfoLogArea::drop(const QString& text, qsizetype at, bool moving) {
    text_->beginGroup(at);
    if (moving) {
        const qsizetype from = std::min(caret(), anchor());
        const qsizetype to = std::max(caret(), anchor());
        text_->remove(from, to, caret() < anchor());
        at = qt_editor::afterRemoval(at, from, to);
    }
    putIn(at, text);
    text_->endGroup();
    // Qt's editor puts a drop in inside an edit block, where its cursor does not measure the
    // column Up and Down keep.
    forgetCaretColumn();
}

void InfoLogArea::forgetCaretColumn() {
    QTextCursor cursor = editor_->textCursor();
    cursor.setVerticalMovementX(-1);
    editor_->setTextCursor(cursor);
}

// As Qt's editor takes an input method's text (QWidgetTextControlPrivate::inputMethodEvent), in
// one step begun from the caret: the selection goes first where asked, then the text replaces the
// stretch from `from` to `from + length` about the caret, as a text cursor selects it: a start
// out of the text stays at the caret, an end out of it selects nothing, a negative length reaches
// back. The caret and the anchor move with the text as a text cursor's do. The text goes in as a
// text cursor inserts it: typing after a text of lines never joins its step.
void InfoLogArea::commitInput(const QString& text, qsizetype from, qsizetype length,
                              bool replacingSelection) {
    text_->beginGroup(caret());
    InfoLogSpan cursor{anchor(), caret()};
    if (replacingSelection && !cursor.isEmpty()) {
        text_->remove(cursor.start(), cursor.end(), cursor.position < cursor.anchor);
        cursor = {cursor.start(), cursor.start()};
    }
    const auto inText = [this](qsizetype position) {
        return position >= 0 && position <= logLength();
    };
    const qsizetype start =
        inText(cursor.position + from) ? cursor.position + from : cursor.position;
    const qsizetype end = inText(start + length) ? start + length : start;
    const qsizetype low = std::min(start, end);
    const qsizetype high = std::max(start, end);
    text_->remove(low, high, end < start);
    const qsizetype inserted = text_->insert(low, {{text, text_->pieces().styleForTyping(low)}},
                                             InfoLogText::Insertion::Text);
    cursor.follow(low, high - low, inserted, false);
    select(cursor.anchor, cursor.position);
    text_->endGroup();
}

void InfoLogArea::undo() {
    if (const qsizetype at = text_->undo(); at >= 0)
        setCaret(at);
}

void InfoLogArea::redo() {
    if (const qsizetype at = text_->redo(); at >= 0)
        setCaret(at);
}

void InfoLogArea::programEdit(const std::function<void()>& edit) {
    const bool following = following_;
    const InfoLogAnnounce::Holding told(editor_->announce(), InfoLogAnnounce::Merging::None);
    programEditing_ = true;
    composition::keepThrough(*editor_, edit);
    programEditing_ = false;
    QScrollBar* bar = editor_->verticalScrollBar();
    if (following)
        bar->setValue(bar->maximum());
    following_ = following || bar->value() == bar->maximum();
}

InfoLogArea::Drop InfoLogArea::dropOldestLines(qsizetype appending) {
    // How many characters must go, from the start, for the note and all the rest to fit.
    const qsizetype excess = logLength() + appending - capacity_ + kNote.size();
    if (excess <= kNote.size())
        return Drop::Nothing;
    const bool lineKept = excess <= logLength() && text_->pieces().nextLineStart(excess) >= 0;
    if (!lineKept && appending > 0) {
        text_->clear(); // the whole log goes, and the document's buffer with it
        return Drop::Everything;
    }
    dropUnderNote(excess);
    return Drop::Lines;
}

void InfoLogArea::dropUnderNote(qsizetype excess) {
    // The first line kept is the first to start at or after excess characters; a single line
    // longer than the whole log can hold loses its start as well, but never half a character.
    qsizetype cut = std::clamp<qsizetype>(excess, 0, logLength());
    if (const qsizetype lineStart = text_->pieces().nextLineStart(cut); lineStart >= 0)
        cut = lineStart;
    else if (cut < logLength() && logText(cut, cut + 1).front().isLowSurrogate())
        ++cut;
    // A view scrolled back keeps showing the lines it showed, counted from where it stood (the
    // editor may move it while the lines above it change): the caret it showed stays where it
    // was, and the row just typed on beside it, which the caret may not share at a piece's start.
    QScrollBar* bar = editor_->verticalScrollBar();
    const int linesBefore = document().lineCount();
    const int topBefore = bar->value();
    const QTextBlock firstKept = document().findBlock(text_->pieces().documentPosition(cut));
    const int firstKeptRows =
        firstKept.position() == text_->pieces().documentPosition(cut) ? firstKept.lineCount() : 0;
    const bool caretShown = editor_->viewport()->rect().intersects(editor_->cursorRect());
    const int caretTop = editor_->cursorRect().top();
    const bool caretLineCut = text_->pieces().lineStart(caret()) < cut;
    // A document made afresh sends the user's caret and selection to its start: they go where
    // the removal moves them, with the column Up and Down keep, the view staying where it stood
    // sideways.
    // Kept in the log's positions, on their side of a break: the first line kept is cut anew.
    const InfoLogPieces& pieces = text_->pieces();
    // Kept at the end of the piece before a break only where it stood there: elsewhere, where the
    // first line's new cut may put a break, the caret stands where typing shows.
    const auto inLog = [&](int position) {
        const qsizetype at = pieces.logPosition(position);
        const bool before = pieces.breaksAt(at) &&
                            pieces.documentPosition(at, InfoLogPieces::Side::Before) == position;
        return std::pair(at, before ? InfoLogPieces::Side::Before : InfoLogPieces::Side::After);
    };
    const auto afterCut = [&](std::pair<qsizetype, InfoLogPieces::Side> at) {
        return pieces.documentPosition(std::max<qsizetype>(at.first - cut, 0), at.second);
    };
    const QTextCursor shown = editor_->textCursor();
    const auto anchorBefore = inLog(shown.anchor());
    const auto caretBefore = inLog(shown.position());
    const qreal columnBefore = shown.verticalMovementX();
    QScrollBar* across = editor_->horizontalScrollBar();
    const int acrossBefore = across->value();
    if (text_->removeStartByProgram(cut)) {
        QTextCursor moved(&document());
        moved.setPosition(afterCut(anchorBefore));
        moved.setPosition(afterCut(caretBefore), QTextCursor::KeepAnchor);
        moved.setVerticalMovementX(columnBefore);
        editor_->setTextCursor(moved);
        across->setValue(acrossBefore);
    }
    text_->insertByProgram(0, {{kNote, QTextCharFormat()}});
    keepRows(document().firstBlock().next(), firstKeptRows);
    // The column Up and Down keep was measured in rows that went with the start of the caret's
    // line.
    if (caretLineCut)
        forgetCaretColumn();
    if (!following_)
        bar->setValue(topBefore - (linesBefore - document().lineCount()));
    // The caret shown stays on the row it stood on, give or take the row its line's new start
    // moves it by, as in a plain editor, however far the line's pieces were cut again: measured
    // once the caret's rows are laid out.
    if (!following_ && caretShown) {
        editor_->ensureCursorVisible();
        const int row = editor_->fontMetrics().lineSpacing();
        bar->setValue(bar->value() + (editor_->cursorRect().top() - caretTop) / row);
    }
}

// The note goes in on the block of the first line kept, whose text Qt then moves to a block of its
// own, counted as one row until it is laid out again: it counts the rows it had, for the scroll
// range and the view's place, as the rows of every other line kept count.
void InfoLogArea::keepRows(QTextBlock block, int rows) {
    if (rows <= 0 || !block.isValid() || block.lineCount() == rows)
        return;
    block.setLineCount(rows);
    QAbstractTextDocumentLayout* layout = document().documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

void InfoLogArea::appendReport(const QString& text, const QTextCharFormat& style) {
    programEdit([&] {
        // The oldest lines go before the text comes, so the document never holds more than the
        // capacity and a long text read back never has the document hold two logs.
        const Drop drop = dropOldestLines(text.size());
        const qsizetype end = logLength();
        text_->insertByProgram(end, {{text, style}});
        if (drop == Drop::Everything)
            dropUnderNote(logLength() + kNote.size() - capacity_);
    });
}

#include "infolog/InfoLog.h"

#include "infolog/InfoLogEditor.h"
#include "infolog/InfoLogHistory.h"
#include "infolog/InfoLogLayout.h"
#include "infolog/InfoLogMoves.h"
#include "infolog/InfoLogPieces.h"
#include "platform/text/LogTabStops.h"

#include <QScrollBar>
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
    // The log keeps its own history of the user's edits (InfoLogHistory): the document's would
    // hold the pieces.
    log->setUndoRedoEnabled(false);
    editor_->setDocument(log);
    editor_->setTabChangesFocus(false);
    editor_->setWordWrapMode(QTextOption::WrapAnywhere); // the layout wraps short lines at words
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption logOption = log->defaultTextOption();
    applyLogTabStops(logOption, 1); // pixels on the screen
    log->setDefaultTextOption(logOption);
    pieces_ = std::make_unique<InfoLogPieces>(*log);
    history_ = std::make_unique<InfoLogHistory>(*pieces_);
    pieces_->setListener([this](qsizetype at, qsizetype removed, qsizetype added, bool stay) {
        editor_->followChange(at, removed, added, stay);
    });

    // Qt's editor changes the document itself only where the log could not step in (a drag of
    // the selection out to another program): the pieces follow, and the history, whose positions
    // no longer hold, starts anew.
    connect(log, &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        if (ownEdit_)
            return;
        pieces_->changedElsewhere(from, removed, added);
        history_->restart(pieces_->logLength());
    });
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
    userEdit([this] { pieces_->clear(); });
    history_->restart(0);
}

QString InfoLogArea::logText() const { return pieces_->text(0, logLength()); }

QString InfoLogArea::logText(qsizetype from, qsizetype to) const { return pieces_->text(from, to); }

qsizetype InfoLogArea::logLength() const { return pieces_->logLength(); }

QTextCharFormat InfoLogArea::styleAt(qsizetype position) const {
    return pieces_->styleAt(position);
}

qsizetype InfoLogArea::caret() const {
    return pieces_->logPosition(editor_->textCursor().position());
}

qsizetype InfoLogArea::anchor() const {
    return pieces_->logPosition(editor_->textCursor().anchor());
}

void InfoLogArea::setCaret(qsizetype position) { select(position, position); }

void InfoLogArea::select(qsizetype anchor, qsizetype caret) {
    QTextCursor cursor = editor_->textCursor();
    cursor.setPosition(pieces_->documentPosition(anchor));
    cursor.setPosition(pieces_->documentPosition(caret), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
}

QString InfoLogArea::selectedText() const {
    return logText(std::min(caret(), anchor()), std::max(caret(), anchor()));
}

QRect InfoLogArea::cursorRect(qsizetype position) const {
    QTextCursor at(&document());
    at.setPosition(pieces_->documentPosition(position));
    return editor_->cursorRect(at);
}

void InfoLogArea::userEdit(const std::function<void()>& edit) {
    ownEdit_ = true;
    edit();
    ownEdit_ = false;
}

// Typed text takes the style of the character before the caret, taken before the selection it
// replaces goes; the two make one step.
void InfoLogArea::typeText(const QString& text) {
    const qsizetype from = std::min(caret(), anchor());
    const qsizetype to = std::max(caret(), anchor());
    const QTextCharFormat style = pieces_->styleForTyping(caret());
    userEdit([&] {
        if (to > from)
            history_->beginGroup();
        history_->remove(from, to, caret() < anchor());
        setCaret(from + history_->insert(from, {{text, style}}));
        history_->endGroup();
    });
}

// A line break is a step of its own, with the selection it replaces, and joins no typing.
void InfoLogArea::breakLine() {
    const qsizetype from = std::min(caret(), anchor());
    const QTextCharFormat style = pieces_->styleForTyping(caret());
    userEdit([&] {
        history_->beginGroup();
        history_->remove(from, std::max(caret(), anchor()), caret() < anchor());
        setCaret(from + history_->insert(from, {{QStringLiteral("\n"), style}}));
        history_->endGroup();
    });
}

// Delete takes the character after the caret, a whole one as the eye sees it (a letter with its
// accents, an emoji); Backspace the code point before it, so that an accent goes alone, as in
// Qt's own editor.
void InfoLogArea::deleteForward() {
    const qsizetype at = caret();
    if (at != anchor())
        removeSelection();
    else if (at < logLength())
        userEdit([&] {
            history_->remove(at, movedInLog(*pieces_, at, QTextCursor::NextCharacter), true);
            setCaret(at);
        });
}

void InfoLogArea::deleteBackward() {
    const qsizetype at = caret();
    if (at != anchor()) {
        removeSelection();
        return;
    }
    if (at == 0)
        return;
    const QString before = logText(std::max<qsizetype>(at - 2, 0), at);
    const qsizetype from =
        at -
        (before.size() == 2 && before[1].isLowSurrogate() && before[0].isHighSurrogate() ? 2 : 1);
    userEdit([&] {
        history_->remove(from, at, false);
        setCaret(from);
    });
}

void InfoLogArea::removeAsOne(qsizetype anchor, qsizetype caret) {
    if (anchor == caret)
        return;
    userEdit([&] {
        history_->beginGroup();
        history_->remove(std::min(anchor, caret), std::max(anchor, caret), caret < anchor);
        history_->endGroup();
        setCaret(std::min(anchor, caret));
    });
}

// A paste replaces the selection and takes the style at its place once the selection has gone;
// the two make one step, which typing just after it joins. Nothing to paste leaves the selection.
void InfoLogArea::paste(const QString& text) {
    if (text.isEmpty())
        return;
    const qsizetype from = std::min(caret(), anchor());
    userEdit([&] {
        history_->beginGroup();
        history_->remove(from, std::max(caret(), anchor()), caret() < anchor());
        setCaret(from + history_->insert(from, {{text, pieces_->styleForTyping(from)}}));
        if (from == 0)
            history_->pastingAtStart();
        history_->endGroup();
    });
}

void InfoLogArea::undo() {
    userEdit([this] {
        if (const qsizetype at = history_->undo(); at >= 0)
            setCaret(at);
    });
}

void InfoLogArea::redo() {
    userEdit([this] {
        if (const qsizetype at = history_->redo(); at >= 0)
            setCaret(at);
    });
}

void InfoLogArea::programEdit(const std::function<void()>& edit) {
    const bool following = following_;
    programEditing_ = true;
    userEdit(edit);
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
    const bool lineKept = excess <= logLength() && pieces_->nextLineStart(excess) >= 0;
    if (!lineKept && appending > 0) {
        history_->removedByProgram(0, logLength());
        pieces_->replace(0, logLength(), {});
        return Drop::Everything;
    }
    dropUnderNote(excess);
    return Drop::Lines;
}

void InfoLogArea::dropUnderNote(qsizetype excess) {
    // The first line kept is the first to start at or after excess characters; a single line
    // longer than the whole log can hold loses its start as well, but never half a character.
    qsizetype cut = std::clamp<qsizetype>(excess, 0, logLength());
    if (const qsizetype lineStart = pieces_->nextLineStart(cut); lineStart >= 0)
        cut = lineStart;
    else if (cut < logLength() && logText(cut, cut + 1).front().isLowSurrogate())
        ++cut;
    // A view scrolled back keeps showing the caret where it showed it (the user typing there), or
    // else the lines it showed, counted from where it stood: the editor may move it while the
    // lines above it change.
    QScrollBar* bar = editor_->verticalScrollBar();
    const int linesBefore = document().lineCount();
    const int topBefore = bar->value();
    const bool caretShown = editor_->viewport()->rect().intersects(editor_->cursorRect());
    history_->removedByProgram(0, cut);
    pieces_->replace(0, cut, {});
    history_->insertedByProgram(0, pieces_->replace(0, 0, {{kNote, QTextCharFormat()}}), kNote);
    if (!following_ && caretShown)
        editor_->ensureCursorVisible();
    else if (!following_)
        bar->setValue(topBefore - (linesBefore - document().lineCount()));
}

void InfoLogArea::appendReport(const QString& text, const QTextCharFormat& style) {
    programEdit([&] {
        // The oldest lines go before the text comes, so the document never holds more than the
        // capacity and a long text read back never has the document hold two logs.
        const Drop drop = dropOldestLines(text.size());
        const qsizetype end = logLength();
        history_->insertedByProgram(end, pieces_->replace(end, end, {{text, style}}), text);
        if (drop == Drop::Everything)
            dropUnderNote(logLength() + kNote.size() - capacity_);
    });
}

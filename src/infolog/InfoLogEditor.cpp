#include "infolog/InfoLogEditor.h"

#include "infolog/InfoLogAccessible.h"
#include "infolog/InfoLogComposition.h"
#include "infolog/InfoLogMoves.h"
#include "infolog/InfoLogText.h"
#include "infolog/QtEditorRules.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFontMetricsF>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

InfoLogArea::Editor::Editor(InfoLogArea& log, int designWidth)
    : QPlainTextEdit(&log), log_(log), designWidth_(designWidth), announce_(log, *this) {
    InfoLogAccessible::claim(this);
}

bool InfoLogArea::Editor::event(QEvent* event) {
    const InfoLogAnnounce::Holding told(announce_, InfoLogAnnounce::Merging::Block);
    return QPlainTextEdit::event(event);
}

bool InfoLogArea::Editor::viewportEvent(QEvent* event) {
    const InfoLogAnnounce::Holding told(announce_, InfoLogAnnounce::Merging::Block);
    return QPlainTextEdit::viewportEvent(event);
}

void InfoLogArea::Editor::followChange(qsizetype at, qsizetype removed, qsizetype added,
                                       bool cursorsStay) {
    clickedWord_.follow(at, removed, added, cursorsStay);
    clickedLine_.follow(at, removed, added, cursorsStay);
}

void InfoLogArea::Editor::resizeEvent(QResizeEvent* event) {
    // What the frame and the scroll bar take of the area's width is the same at any size.
    const int textWidth = viewport()->width();
    const LineWrapMode wrap =
        textWidth >= designWidth_ - (width() - textWidth) ? WidgetWidth : NoWrap;
    if (wrap != lineWrapMode())
        setLineWrapMode(wrap);
    QPlainTextEdit::resizeEvent(event);
}

void InfoLogArea::Editor::keyPressEvent(QKeyEvent* event) {
    if (moveKey(event) || editKey(event)) {
        event->accept();
        return;
    }
    const int before = textCursor().position();
    QPlainTextEdit::keyPressEvent(event);
    if (textCursor().position() != before)
        keepCaretOnItsRow();
}

bool InfoLogArea::Editor::moveKey(const QKeyEvent* event) {
    static const struct {
        QKeySequence::StandardKey key;
        QTextCursor::MoveOperation op;
        bool select;
    } moves[] = {
        {QKeySequence::MoveToNextChar, QTextCursor::NextCharacter, false},
        {QKeySequence::MoveToPreviousChar, QTextCursor::PreviousCharacter, false},
        {QKeySequence::SelectNextChar, QTextCursor::NextCharacter, true},
        {QKeySequence::SelectPreviousChar, QTextCursor::PreviousCharacter, true},
        {QKeySequence::MoveToNextWord, QTextCursor::NextWord, false},
        {QKeySequence::MoveToPreviousWord, QTextCursor::PreviousWord, false},
        {QKeySequence::SelectNextWord, QTextCursor::NextWord, true},
        {QKeySequence::SelectPreviousWord, QTextCursor::PreviousWord, true},
    };
    const bool toEnd = event->matches(QKeySequence::MoveToEndOfLine);
    if (toEnd || event->matches(QKeySequence::SelectEndOfLine)) {
        const qsizetype end = endOfRow();
        log_.select(toEnd ? end : log_.anchor(), end);
        offerSelection();
        return true;
    }
    // Where the log does not wrap, a plain editor's row is the whole line, which the log shows as
    // a row for each of its pieces: Home goes to the line's start, not the piece's.
    const bool toStart = event->matches(QKeySequence::MoveToStartOfLine);
    if (lineWrapMode() == NoWrap && (toStart || event->matches(QKeySequence::SelectStartOfLine))) {
        const qsizetype start = log_.text_->pieces().lineStart(log_.caret());
        log_.select(toStart ? start : log_.anchor(), start);
        offerSelection();
        return true;
    }
    for (const auto& move : moves) {
        if (!event->matches(move.key))
            continue;
        const qsizetype caret = log_.caret();
        const qsizetype anchor = log_.anchor();
        qsizetype to = caret;
        // A character key without Shift first ends the selection on its side.
        if (!move.select && caret != anchor && move.op == QTextCursor::NextCharacter)
            to = std::max(caret, anchor);
        else if (!move.select && caret != anchor && move.op == QTextCursor::PreviousCharacter)
            to = std::min(caret, anchor);
        else if (const qsizetype moved = movedInLog(log_.text_->pieces(), caret, move.op);
                 moved >= 0)
            to = moved;
        log_.select(move.select ? anchor : to, to);
        offerSelection();
        return true;
    }
    return false;
}

qsizetype InfoLogArea::Editor::endOfRow() const {
    const InfoLogPieces& pieces = log_.text_->pieces();
    // Unwrapped, a plain editor's row is the whole line.
    if (lineWrapMode() == NoWrap)
        return pieces.lineEnd(log_.caret());
    QTextCursor row = textCursor();
    row.movePosition(QTextCursor::EndOfLine);
    const qsizetype end = pieces.logPosition(row.position());
    // Qt ends a piece's last row as a line's last, after the blank it ends in. A plain editor
    // holding the line whole wraps the row there, and its End stops before a blank a wrapped row
    // ends in (QTextCursorPrivate::movePosition); after a run without blanks it goes to the break,
    // which stands at the next piece's start, as a wrapped row's end does.
    if (row.atBlockEnd() && pieces.breaksAt(end) && log_.logText(end - 1, end).front().isSpace())
        return end - 1;
    return end;
}

void InfoLogArea::Editor::keepCaretOnItsRow() {
    const QTextCursor cursor = textCursor();
    const qsizetype caret = log_.caret();
    const InfoLogPieces& pieces = log_.text_->pieces();
    if (!cursor.atBlockEnd() || !pieces.breaksAt(caret))
        return;
    const qsizetype to = movedInLog(pieces, caret, QTextCursor::PreviousCharacter);
    log_.select(cursor.hasSelection() ? log_.anchor() : to, to);
    QTextCursor kept = textCursor();
    kept.setVerticalMovementX(cursor.verticalMovementX());
    setTextCursor(kept);
    offerSelection();
}

bool InfoLogArea::Editor::standsAt(qsizetype position) const {
    return textCursor().position() == log_.text_->pieces().documentPosition(position);
}

bool InfoLogArea::Editor::editKey(const QKeyEvent* event) {
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    const qsizetype caret = log_.caret();
    const qsizetype anchor = log_.anchor();
    // What is selected, or else from the caret to where the word key takes it.
    const auto removeToWord = [&](QTextCursor::MoveOperation op) {
        const qsizetype to = caret != anchor ? caret : movedInLog(log_.text_->pieces(), caret, op);
        if (to >= 0)
            log_.removeAsOne(anchor, to);
    };
    if (qt_editor::isPlainBackspace(*event))
        log_.deleteBackward();
    else if (is(QKeySequence::InsertParagraphSeparator))
        log_.breakLine();
    else if (is(QKeySequence::InsertLineSeparator))
        log_.typeText(QString(QChar::LineSeparator));
    else if (is(QKeySequence::Undo))
        log_.undo();
    else if (is(QKeySequence::Redo))
        log_.redo();
    else if (is(QKeySequence::Copy))
        copySelection();
    else if (is(QKeySequence::Cut))
        cutSelection();
    else if (is(QKeySequence::Paste))
        pasteFrom(event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                          event->key() == Qt::Key_Insert &&
                          QGuiApplication::clipboard()->supportsSelection()
                      ? QClipboard::Selection
                      : QClipboard::Clipboard);
    else if (is(QKeySequence::Delete))
        log_.deleteForward();
    else if (is(QKeySequence::Backspace))
        log_.deleteBackward();
    else if (is(QKeySequence::DeleteEndOfWord))
        removeToWord(QTextCursor::NextWord);
    else if (is(QKeySequence::DeleteStartOfWord))
        removeToWord(QTextCursor::PreviousWord);
    else if (is(QKeySequence::DeleteEndOfLine)) {
        const qsizetype end = log_.text_->pieces().lineEnd(caret);
        log_.removeAsOne(anchor, end);
    } else if (event->key() == Qt::Key_Direction_L || event->key() == Qt::Key_Direction_R)
        ; // a paragraph's direction, which Qt's editor would set, is nothing the log keeps
    else if (qt_editor::isTypedText(*event))
        log_.typeText(event->text());
    else
        return false;
    return true;
}

void InfoLogArea::Editor::copySelection() {
    if (hasSelection())
        copy();
}

void InfoLogArea::Editor::cutSelection() {
    if (!hasSelection())
        return;
    copy();
    log_.removeSelection();
}

void InfoLogArea::Editor::pasteFrom(QClipboard::Mode mode) {
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode))
        insertFromMimeData(data);
}

// What an input method commits the log puts in as one step; what is still composed, which takes
// the selection's place, Qt's editor shows once the selection has gone, changing no character.
void InfoLogArea::Editor::inputMethodEvent(QInputMethodEvent* event) {
    const QTextLayout& layout = *textCursor().block().layout();
    const bool changesComposition = qt_editor::changesComposition(*event, layout);
    const bool replacesSelection = qt_editor::replacesSelection(*event, layout);
    // What is composed shows in the layout of the caret's block, which the log's change may
    // leave for another (a piece break moves): it goes first, so that none stays behind.
    if (qt_editor::replacesText(*event) || changesComposition)
        composition::drop(*this);
    if (qt_editor::replacesText(*event))
        log_.commitInput(event->commitString(), event->replacementStart(),
                         event->replacementLength(), replacesSelection);
    else if (replacesSelection)
        log_.removeSelection();
    // A selection the input method makes counts from where its text about the caret starts, as
    // Qt's editor counts it from the caret's block, and a position out of the text moves no end.
    QList<QInputMethodEvent::Attribute> attributes = event->attributes();
    const auto inText = [this](qsizetype position) {
        return position >= 0 && position <= log_.logLength();
    };
    for (const QInputMethodEvent::Attribute& attribute : std::as_const(attributes)) {
        if (attribute.type != QInputMethodEvent::Selection)
            continue;
        InfoLogSpan selection{log_.anchor(), log_.caret()};
        const qsizetype start = aroundCaret().start() + attribute.start;
        if (inText(start))
            selection = {start, start};
        if (inText(start + attribute.length))
            selection.position = start + attribute.length;
        log_.select(selection.anchor, selection.position);
    }
    attributes.removeIf([](const QInputMethodEvent::Attribute& attribute) {
        return attribute.type == QInputMethodEvent::Selection;
    });
    // Qt's editor then shows the composition at the caret, and would remove a selection there
    // first: the selection the input method made is set again once it has.
    QInputMethodEvent composing(event->preeditString(), attributes);
    const InfoLogSpan selected{log_.anchor(), log_.caret()};
    const bool reselect = !selected.isEmpty() &&
                          qt_editor::changesComposition(composing, *textCursor().block().layout());
    if (reselect)
        log_.setCaret(selected.position);
    QPlainTextEdit::inputMethodEvent(&composing);
    event->setAccepted(composing.isAccepted());
    if (reselect)
        log_.select(selected.anchor, selected.position);
}

namespace {

// An input method reads a long line in stretches of this many characters, counted from the
// line's start: the caret's and one either side, so that the positions it reads stay put while
// the caret moves within its stretch.
constexpr qsizetype kInputStretch = 1024;

} // namespace

InfoLogSpan InfoLogArea::Editor::aroundCaret() const {
    const InfoLogPieces& pieces = log_.text_->pieces();
    const qsizetype caret = log_.caret();
    const qsizetype start = pieces.lineStart(caret);
    const qsizetype end = pieces.lineEnd(caret);
    if (end - start <= 3 * kInputStretch)
        return {start, end};
    const qsizetype from =
        start + std::max<qsizetype>((caret - start) / kInputStretch - 1, 0) * kInputStretch;
    return {from, std::min(end, from + 3 * kInputStretch)};
}

QVariant InfoLogArea::Editor::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant InfoLogArea::Editor::inputMethodQuery(Qt::InputMethodQuery query,
                                               QVariant argument) const {
    const InfoLogPieces& pieces = log_.text_->pieces();
    const qsizetype caret = log_.caret();
    const InfoLogSpan around = aroundCaret();
    // How much text about the caret the input method asks for, 1024 characters where it does
    // not say; Qt's editor gives the caret's line whole and whole lines beside it until it has
    // as many.
    const qsizetype wanted = argument.isValid() ? argument.toInt() : 1024;
    switch (query) {
    case Qt::ImCursorPosition:
        // Asked with a point, where a click there would put the caret.
        if (!argument.toPointF().isNull()) {
            const int hit = QPlainTextEdit::inputMethodQuery(query, argument).toInt() +
                            textCursor().block().position();
            return int(pieces.logPosition(hit) - around.start());
        }
        return int(caret - around.start());
    case Qt::ImAnchorPosition:
        return int(log_.anchor() - around.start());
    case Qt::ImAbsolutePosition:
        return int(caret);
    case Qt::ImSurroundingText:
        return log_.logText(around.start(), around.end());
    case Qt::ImCurrentSelection:
        // As a text cursor hands out its selection, line breaks as paragraph separators.
        return log_.selectedText().replace(u'\n', QChar::ParagraphSeparator);
    case Qt::ImTextBeforeCursor: {
        qsizetype from = around.start();
        if (from == pieces.lineStart(caret)) {
            while (caret - from < wanted && from > 0)
                from = pieces.lineStart(from - 1);
        }
        return log_.logText(from, caret);
    }
    case Qt::ImTextAfterCursor: {
        qsizetype to = around.end();
        if (to == pieces.lineEnd(caret)) {
            while (to - caret < wanted && to < log_.logLength())
                to = pieces.lineEnd(to + 1);
        }
        return log_.logText(caret, to);
    }
    default:
        return QPlainTextEdit::inputMethodQuery(query, argument);
    }
}

bool InfoLogArea::Editor::composing() const {
    return !textCursor().block().layout()->preeditAreaText().isEmpty();
}

bool InfoLogArea::Editor::inputMethodTakes(QPoint point) const {
    return qt_editor::goesToInputMethod(hitCountingComposition(point), textCursor().position(),
                                        *textCursor().block().layout());
}

int InfoLogArea::Editor::hitCountingComposition(QPoint point) const {
    const QTextBlock block = textCursor().block();
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    // The caret's block takes a point in its height, and one above or below the whole text
    // where it is the first or the last block.
    const bool inBlock = (point.y() >= box.top() || !block.previous().isValid()) &&
                         (point.y() < box.bottom() || !block.next().isValid());
    if (!composing() || !inBlock)
        return cursorForPosition(point).position();
    // On a row, the nearest place between characters; above the rows the block's start, below
    // them the end of its last row.
    const QTextLayout& layout = *block.layout();
    const QPointF at = QPointF(point) - box.topLeft();
    int offset = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine row = layout.lineAt(i);
        if (at.y() < row.naturalTextRect().top())
            break;
        if (at.y() < row.naturalTextRect().bottom())
            return block.position() +
                   row.xToCursor(at.x(), overwriteMode() ? QTextLine::CursorOnCharacter
                                                         : QTextLine::CursorBetweenCharacters);
        offset = row.textStart() + row.textLength();
    }
    return block.position() + offset;
}

void InfoLogArea::Editor::endComposing() {
    if (!composing())
        return;
    QGuiApplication::inputMethod()->commit();
    if (!composing())
        return;
    composition::drop(*this);
}

qsizetype InfoLogArea::Editor::logAt(QPoint point) const {
    const InfoLogPieces& pieces = log_.text_->pieces();
    const QTextCursor hit = cursorForPosition(point);
    const qsizetype at = pieces.logPosition(hit.position());
    // Qt ends the last row of a piece as it ends a line: a point right of the row's text puts the
    // caret after the blanks that end the row. A plain editor holding the line whole ends the row
    // there only where the next word would not fit on it, and then puts the caret before the
    // row's last character, as on any wrapped row; elsewhere, and where the piece ends inside a
    // run without blanks, which it wraps anywhere, the blanks are characters like any other, the
    // caret going to the nearer side of the one under the point. Past the last of them, where the
    // log wraps, the row ends as End ends it, wrapped there: before its last blank, on the row.
    const QTextBlock block = hit.block();
    const QTextLayout* layout = block.layout();
    const int blockEnd = block.length() - 1;
    const qsizetype pieceEnd = pieces.logPosition(block.position() + blockEnd);
    if (layout->lineCount() == 0 || !pieces.breaksAt(pieceEnd))
        return at;
    const QTextLine row = layout->lineAt(layout->lineCount() - 1);
    const QPointF origin = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    if (point.y() < origin.y() + row.y() ||
        point.x() - origin.x() - row.x() < row.naturalTextWidth())
        return at; // above the row, or on its text, where Qt's own hit test is the plain editor's
    // The blanks a row ends in take no room on it in Qt's layout; a tab does.
    const auto endsRow = [](QChar c) {
        return c.isSpace() && c != u'\t' && c.decompositionTag() != QChar::NoBreak;
    };
    const QString text = block.text();
    int textEnd = blockEnd;
    while (textEnd > row.textStart() && endsRow(text[textEnd - 1]))
        --textEnd;
    // What the plain editor must fit on the row as well to go on with it: the blanks that end it,
    // and the next piece's first word with any blanks before it.
    const QString next = block.next().text();
    qsizetype wordStart = 0;
    while (wordStart < next.size() && next[wordStart].isSpace())
        ++wordStart;
    qsizetype wordEnd = wordStart;
    while (wordEnd < next.size() && !next[wordEnd].isSpace())
        ++wordEnd;
    const QFontMetricsF metrics(document()->defaultFont());
    const qreal x = point.x() - origin.x();
    const bool endsInABlank = blockEnd > 0 && text[blockEnd - 1].isSpace();
    const bool betweenWords = endsInABlank || wordStart > 0;
    const qreal widthWithTheNextWord =
        row.naturalTextWidth() +
        metrics.horizontalAdvance(text.sliced(textEnd) + next.left(wordEnd));
    const bool wrapsHere =
        betweenWords && wordEnd > wordStart && widthWithTheNextWord > row.width();
    const bool pastTheBlanks =
        lineWrapMode() != NoWrap && endsInABlank && x > row.cursorToX(blockEnd);
    if (wrapsHere || pastTheBlanks)
        return movedInLog(pieces, pieceEnd, QTextCursor::PreviousCharacter);
    // The nearer side, the left one where both are as near, as Qt takes it.
    int nearest = blockEnd;
    for (int position = blockEnd - 1; position >= textEnd; --position) {
        const qreal left = row.cursorToX(position);
        if (layout->isValidCursorPosition(position) &&
            std::abs(x - left) <= std::abs(x - row.cursorToX(nearest)))
            nearest = position;
        if (left < x)
            break;
    }
    return pieces.logPosition(block.position() + nearest);
}

void InfoLogArea::Editor::mousePressEvent(QMouseEvent* event) {
    pressedInSelection_ = false;
    ownClick_ = false;
    const QPoint at = event->position().toPoint();
    pressedAt_ = at;
    // A press on what an input method composes is the input method's, whatever the button; any
    // other press of the left button ends the composition before it acts, and so before its
    // point is read, as the composition takes room in the row.
    if (event->button() != Qt::LeftButton || inputMethodTakes(at)) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    endComposing();
    if (tripleClickTime_.isActive() &&
        (at - doubleClickedAt_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClickTime_.stop();
        ownClick_ = true;
        selectClickedLine();
        return;
    }
    if (event->modifiers() == Qt::ShiftModifier &&
        (!clickedLine_.isEmpty() || !clickedWord_.isEmpty())) {
        ownClick_ = true;
        extendSelection(event->position());
        return;
    }
    // Qt's editor takes a press inside the selection as the start of a drag, and keeps what a
    // double or triple click selected; any other press forgets it.
    const qsizetype hit = logAt(at);
    const qsizetype start = std::min(log_.caret(), log_.anchor());
    const qsizetype end = std::max(log_.caret(), log_.anchor());
    pressedInSelection_ =
        event->modifiers() != Qt::ShiftModifier && start < end && hit >= start && hit <= end;
    if (pressedInSelection_) {
        // Taken here, in the log's positions: Qt's editor, which sees a piece break as the end
        // of the selection, would start selecting instead.
        ownClick_ = true;
        return;
    }
    if (event->modifiers() != Qt::ShiftModifier) {
        clickedWord_ = {};
        clickedLine_ = {};
    }
    QPlainTextEdit::mousePressEvent(event);
    // Qt's editor puts the caret where its own hit test says, which is not the log's position
    // on the blanks that end a piece (logAt), nor the side of a break where typing goes; and a
    // Shift+click across a piece break from the anchor selects the break alone, which a press on
    // it would drag.
    if (!standsAt(hit) || breakSelectedAlone())
        log_.select(event->modifiers() == Qt::ShiftModifier ? log_.anchor() : hit, hit);
}

void InfoLogArea::Editor::mouseMoveEvent(QMouseEvent* event) {
    // A press inside the selection starts a drag of it once the point has gone far enough, and
    // until then moves nothing, also after a double or triple click.
    if ((event->buttons() & Qt::LeftButton) && pressedInSelection_) {
        if ((event->position().toPoint() - pressedAt_).manhattanLength() >
            QApplication::startDragDistance())
            dragSelection();
        return;
    }
    const bool extending = !clickedLine_.isEmpty() || !clickedWord_.isEmpty();
    if ((event->buttons() & Qt::LeftButton) && (ownClick_ || (!pressedInSelection_ && extending))) {
        if (!extending)
            return;
        // After a press the input method took, the composition ends once the mouse reaches
        // another place, the caret going where the press was, which forgets what a double or
        // triple click selected: the move then selects nothing, as the press was not the editor's.
        if (composing() && hitCountingComposition(event->position().toPoint()) !=
                               hitCountingComposition(pressedAt_)) {
            endComposing();
            log_.setCaret(logAt(pressedAt_));
            clickedWord_ = {};
            clickedLine_ = {};
            return;
        }
        extendSelection(event->position());
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
    // Where Qt's editor has taken the caret to its own hit test of the point, which is not the
    // log's position on the blanks that end a piece (logAt), nor the side of a break where typing
    // goes, the selection goes on to the log's.
    const QPoint at = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton) || composing() ||
        textCursor().position() != cursorForPosition(at).position())
        return;
    if (const qsizetype hit = logAt(at); !standsAt(hit) || breakSelectedAlone())
        log_.select(log_.anchor(), hit);
}

void InfoLogArea::Editor::mouseReleaseEvent(QMouseEvent* event) {
    const bool pressedInSelection = std::exchange(pressedInSelection_, false);
    const bool ownClick = std::exchange(ownClick_, false);
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    // A press inside the selection, whether or not it started a drag (which, where the drag
    // ends at once, leaves the button to go up here), puts the caret at the point as it goes up.
    if (pressedInSelection)
        log_.setCaret(logAt(event->position().toPoint()));
    else if (!ownClick)
        QPlainTextEdit::mouseReleaseEvent(event);
}

void InfoLogArea::Editor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    pressedInSelection_ = false; // a double click starts no drag
    endComposing();
    const QPoint at = event->position().toPoint();
    const qsizetype hit = logAt(at);
    const InfoLogPieces& pieces = log_.text_->pieces();
    // The word under the click, unless the line is empty.
    qsizetype start = hit, end = hit;
    if (pieces.lineStart(hit) != pieces.lineEnd(hit)) {
        const qsizetype wordStart = movedInLog(pieces, hit, QTextCursor::StartOfWord);
        start = wordStart < 0 ? hit : wordStart;
        end = movedInLog(pieces, start, QTextCursor::EndOfWord);
        if (end < 0)
            end = start;
    }
    log_.select(start, end);
    clickedWord_ = {start, end, textCursor().verticalMovementX()};
    ownClick_ = true;
    tripleClickTime_.start(QApplication::doubleClickInterval(), this);
    doubleClickedAt_ = at;
    offerSelection();
}

void InfoLogArea::Editor::timerEvent(QTimerEvent* event) {
    if (event->timerId() == tripleClickTime_.timerId())
        tripleClickTime_.stop();
    else
        QPlainTextEdit::timerEvent(event);
}

void InfoLogArea::Editor::selectClickedLine() {
    const InfoLogPieces& pieces = log_.text_->pieces();
    const qsizetype caret = log_.caret();
    clickedLine_ = {pieces.lineStart(caret),
                    movedInLog(pieces, pieces.lineEnd(caret), QTextCursor::NextCharacter)};
    log_.select(clickedLine_.anchor, clickedLine_.position);
    clickedLine_.column = textCursor().verticalMovementX();
    offerSelection();
}

void InfoLogArea::Editor::extendSelection(QPointF point) {
    const InfoLogPieces& pieces = log_.text_->pieces();
    const qsizetype to = logAt(point.toPoint());
    if (!clickedLine_.isEmpty()) {
        const InfoLogSpan& line = clickedLine_;
        if (to >= line.start() && to <= line.end())
            selectKept(line);
        else if (to < line.position)
            log_.select(line.end(), pieces.lineStart(to));
        else
            log_.select(line.start(),
                        movedInLog(pieces, pieces.lineEnd(to), QTextCursor::NextCharacter));
        offerSelection();
        return;
    }
    const InfoLogSpan& word = clickedWord_;
    if (to >= word.start() && to <= word.end()) {
        selectKept(word);
        return;
    }
    // To the word the point is in, to whichever end of it lies nearer the point, if the word
    // stands on one row and the point within it. A plain editor holding the line whole sets
    // on one row a word that a break between pieces cuts, if the row can hold it: the word is
    // measured from its parts, each on a row of its piece, to a fraction of a pixel as Qt's
    // editor measures it.
    const qsizetype wordStart = movedInLog(pieces, to, QTextCursor::StartOfWord);
    if (wordStart < 0)
        return;
    const qsizetype wordEnd = movedInLog(pieces, wordStart, QTextCursor::EndOfWord);
    if (wordEnd <= wordStart)
        return;
    const QTextBlock pointed = cursorForPosition(point.toPoint()).block();
    qreal width = 0;
    qreal rowWidth = 0;
    std::optional<qreal> offset; // of the point from the word's start
    for (QTextBlock block = document()->findBlock(pieces.documentPosition(wordStart));
         block.isValid(); block = block.next()) {
        const qsizetype blockStart = pieces.logPosition(block.position());
        const qsizetype blockEnd = blockStart + block.length() - 1;
        const int first = int(std::max(wordStart, blockStart) - blockStart);
        const int last = int(std::min(wordEnd, blockEnd) - blockStart);
        const QTextLine row = block.layout()->lineForTextPosition(first);
        if (!row.isValid() ||
            block.layout()->lineForTextPosition(last).lineNumber() != row.lineNumber())
            return;
        const qreal left = blockBoundingGeometry(block).translated(contentOffset()).left();
        const qreal startX = left + row.cursorToX(first);
        const qreal endX = left + row.cursorToX(last);
        if (block == pointed) {
            if (point.x() < startX || point.x() > endX)
                return;
            offset = width + point.x() - startX;
        }
        width += endX - startX;
        rowWidth = row.width();
        if (blockEnd >= wordEnd)
            break;
    }
    if (!offset || width > rowWidth)
        return;
    const qsizetype from = to < word.position ? word.end() : word.start();
    log_.select(from, *offset < width - *offset ? wordStart : wordEnd);
    offerSelection();
}

void InfoLogArea::Editor::selectKept(const InfoLogSpan& kept) {
    log_.select(kept.anchor, kept.position);
    QTextCursor cursor = textCursor();
    cursor.setVerticalMovementX(kept.column);
    setTextCursor(cursor);
}

void InfoLogArea::Editor::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void InfoLogArea::Editor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own entries would change the document behind the log's back: they act through it, and
    // Qt enables them by its document's history and selection. A submenu (Qt's Unicode control
    // characters, where the platform offers them) is no entry the log takes, so it goes.
    const std::pair<QString, std::function<void()>> entries[] = {
        {qt_editor::kUndoEntry, [this] { log_.undo(); }},
        {qt_editor::kRedoEntry, [this] { log_.redo(); }},
        {qt_editor::kCutEntry, [this] { cutSelection(); }},
        {qt_editor::kCopyEntry, [this] { copySelection(); }},
        {qt_editor::kPasteEntry, [this] { pasteFrom(QClipboard::Clipboard); }},
        {qt_editor::kDeleteEntry, [this] { log_.removeSelection(); }},
    };
    const qt_editor::TextState state{.canUndo = log_.text_->canUndo(),
                                     .canRedo = log_.text_->canRedo(),
                                     .hasSelection = hasSelection()};
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            menu->removeAction(action);
            continue;
        }
        for (const auto& entry : entries) {
            if (action->objectName() != entry.first)
                continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, act = entry.second] {
                const InfoLogAnnounce::Holding told(announce_, InfoLogAnnounce::Merging::Block);
                act();
            });
        }
        if (const std::optional<bool> enabled =
                qt_editor::entryEnabled(action->objectName(), state))
            action->setEnabled(*enabled);
    }
    menu->popup(event->globalPos());
}

void InfoLogArea::Editor::dragSelection() {
    auto* drag = new QDrag(viewport());
    drag->setMimeData(createMimeDataFromSelection());
    dragged_ = drag->mimeData();
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A move within the log was made by the drop itself.
    if (action == Qt::MoveAction && drag->target() != viewport())
        log_.removeSelection();
}

void InfoLogArea::Editor::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!canInsertFromMimeData(data)) {
        event->ignore();
        return;
    }
    // What an input method composes ends first, as a click ends it: Qt's editor leaves it
    // standing and reads the point as if it were text, dropping as many characters further on.
    endComposing();
    log_.drop(data->text(), logAt(event->position().toPoint()),
              event->dropAction() == Qt::MoveAction && data == dragged_);
    event->acceptProposedAction();
    // Qt's editor still marks where the text would fall, and scrolls while a drag is over it.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    ensureCursorVisible();
}

QMimeData* InfoLogArea::Editor::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(qt_editor::plainTextOf(log_.selectedText()));
    return data;
}

// A paste made while an input method composes (Qt's paste slot, which no key goes through the
// input method for) keeps the composition in view at the caret, where it will be committed: Qt's
// editor would leave it in a block the caret leaves, and show it there after the commit.
// Qt's paste slot, called by code, comes by no event: its change is told as one, as a plain
// editor's edit block tells it.
void InfoLogArea::Editor::insertFromMimeData(const QMimeData* source) {
    const InfoLogAnnounce::Holding told(announce_, InfoLogAnnounce::Merging::Block);
    if (source->hasText())
        composition::keepThrough(*this, [&] { log_.paste(source->text()); });
}

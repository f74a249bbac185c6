#include "infolog/InfoLogEditor.h"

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
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <utility>

InfoLogArea::Editor::Editor(InfoLogArea& log, int designWidth)
    : QPlainTextEdit(&log), log_(log), designWidth_(designWidth) {}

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
    if (moveKey(event) || editKey(event))
        event->accept();
    else
        QPlainTextEdit::keyPressEvent(event);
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
    for (const auto& move : moves) {
        if (!event->matches(move.key))
            continue;
        const qsizetype caret = log_.caret();
        const qsizetype anchor = log_.anchor();
        qsizetype to = movedInLog(log_.text_->pieces(), caret, move.op);
        // A character key without Shift first ends the selection on its side.
        if (!move.select && caret != anchor && move.op == QTextCursor::NextCharacter)
            to = std::max(caret, anchor);
        else if (!move.select && caret != anchor && move.op == QTextCursor::PreviousCharacter)
            to = std::min(caret, anchor);
        else if (to < 0)
            to = caret;
        log_.select(move.select ? anchor : to, to);
        offerSelection();
        return true;
    }
    return false;
}

bool InfoLogArea::Editor::editKey(const QKeyEvent* event) {
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    const qsizetype caret = log_.caret();
    const qsizetype anchor = log_.anchor();
    const auto removeToWord = [&](QTextCursor::MoveOperation op) {
        const qsizetype to = caret != anchor ? anchor : movedInLog(log_.text_->pieces(), caret, op);
        if (to >= 0)
            log_.removeAsOne(caret, to);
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

void InfoLogArea::Editor::cutSelection() {
    if (!textCursor().hasSelection())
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
    if (qt_editor::commitsText(*event))
        log_.commitInput(event->commitString(), event->replacementStart(),
                         event->replacementLength());
    else if (qt_editor::changesComposition(*event, *textCursor().block().layout()))
        log_.removeSelection();
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
    event->setAccepted(composing.isAccepted());
}

void InfoLogArea::Editor::endComposing() {
    const auto composing = [this] {
        return !textCursor().block().layout()->preeditAreaText().isEmpty();
    };
    if (!composing())
        return;
    QGuiApplication::inputMethod()->commit();
    if (composing()) {
        QInputMethodEvent none;
        QPlainTextEdit::inputMethodEvent(&none);
    }
}

// Whether what a click selected still holds a character of the log: a break alone is none.
bool InfoLogArea::Editor::selects(const QTextCursor& clicked) const {
    return clicked.hasSelection() && log_.text_->pieces().logPosition(clicked.anchor()) !=
                                         log_.text_->pieces().logPosition(clicked.position());
}

qsizetype InfoLogArea::Editor::logAt(QPoint point) const {
    const InfoLogPieces& pieces = log_.text_->pieces();
    const QTextCursor hit = cursorForPosition(point);
    const qsizetype at = pieces.logPosition(hit.position());
    // The last row of a piece ends where its line goes on. Where a plain editor would wrap the
    // row there too, as the next word would not fit on it, a point right of the row's text (its
    // trailing blanks are none of it) puts the caret before the character that ends the row, as on
    // any wrapped row.
    const QTextBlock block = hit.block();
    const QTextLine row = block.layout()->lineForTextPosition(hit.positionInBlock());
    const QString next = block.next().text();
    const qsizetype blank = next.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QFontMetricsF metrics(document()->defaultFont());
    const qreal rowEnd = row.cursorToX(row.textStart() + row.textLength());
    if (rowEnd + metrics.horizontalAdvance(blank < 0 ? next : next.left(blank)) <= row.width())
        return at;
    int textEnd = row.textStart() + row.textLength();
    while (textEnd > row.textStart() && block.text()[textEnd - 1].isSpace())
        --textEnd;
    const qreal textRight =
        blockBoundingGeometry(block).translated(contentOffset()).left() + row.cursorToX(textEnd);
    return point.x() >= textRight ? movedInLog(pieces, at, QTextCursor::PreviousCharacter) : at;
}

void InfoLogArea::Editor::mousePressEvent(QMouseEvent* event) {
    pressedInSelection_ = false;
    ownClick_ = false;
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (tripleClickTime_.isActive() &&
        (at - doubleClickedAt_).manhattanLength() < QApplication::startDragDistance()) {
        endComposing();
        tripleClickTime_.stop();
        ownClick_ = true;
        selectClickedLine();
        return;
    }
    if (event->modifiers() == Qt::ShiftModifier &&
        (selects(clickedLine_) || selects(clickedWord_))) {
        endComposing();
        ownClick_ = true;
        extendSelection(logAt(at), at.x());
        return;
    }
    // Qt's editor takes a press inside the selection as the start of a drag, and keeps what a
    // double or triple click selected; any other press forgets it.
    const qsizetype hit = logAt(at);
    const qsizetype start = std::min(log_.caret(), log_.anchor());
    const qsizetype end = std::max(log_.caret(), log_.anchor());
    pressedInSelection_ =
        event->modifiers() != Qt::ShiftModifier && start < end && hit >= start && hit <= end;
    pressedAt_ = at;
    if (!pressedInSelection_ && event->modifiers() != Qt::ShiftModifier) {
        clickedWord_ = {};
        clickedLine_ = {};
    }
    QPlainTextEdit::mousePressEvent(event);
}

void InfoLogArea::Editor::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && pressedInSelection_ &&
        (event->position().toPoint() - pressedAt_).manhattanLength() >
            QApplication::startDragDistance()) {
        dragSelection();
        return;
    }
    const bool extending = selects(clickedLine_) || selects(clickedWord_);
    if ((event->buttons() & Qt::LeftButton) && (ownClick_ || (!pressedInSelection_ && extending))) {
        const QPoint at = event->position().toPoint();
        if (extending)
            extendSelection(logAt(at), at.x());
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void InfoLogArea::Editor::mouseReleaseEvent(QMouseEvent* event) {
    pressedInSelection_ = false;
    if (std::exchange(ownClick_, false) && event->button() == Qt::LeftButton)
        return;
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
    clickedWord_ = textCursor();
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
    const qsizetype end = pieces.lineEnd(caret);
    log_.select(pieces.lineStart(caret), movedInLog(pieces, end, QTextCursor::NextCharacter));
    clickedLine_ = textCursor();
    offerSelection();
}

void InfoLogArea::Editor::extendSelection(qsizetype to, int x) {
    const InfoLogPieces& pieces = log_.text_->pieces();
    const auto inLog = [&](int position) { return pieces.logPosition(position); };
    const auto keepClicked = [&](const QTextCursor& clicked) {
        log_.select(inLog(clicked.anchor()), inLog(clicked.position()));
    };
    if (selects(clickedLine_)) {
        const qsizetype start = inLog(clickedLine_.selectionStart());
        const qsizetype end = inLog(clickedLine_.selectionEnd());
        if (to >= start && to <= end)
            keepClicked(clickedLine_);
        else if (to < inLog(clickedLine_.position()))
            log_.select(end, pieces.lineStart(to));
        else
            log_.select(start, movedInLog(pieces, pieces.lineEnd(to), QTextCursor::NextCharacter));
        offerSelection();
        return;
    }
    const qsizetype start = inLog(clickedWord_.selectionStart());
    const qsizetype end = inLog(clickedWord_.selectionEnd());
    if (to >= start && to <= end) {
        keepClicked(clickedWord_);
        return;
    }
    // To the word the point is in, to whichever end of it lies nearer the point, if the word
    // stands on one row and the point within it.
    const qsizetype wordStart = movedInLog(pieces, to, QTextCursor::StartOfWord);
    if (wordStart < 0)
        return;
    const qsizetype wordEnd = movedInLog(pieces, wordStart, QTextCursor::EndOfWord);
    const QRect startRect = log_.cursorRect(wordStart);
    const QRect endRect = log_.cursorRect(wordEnd);
    if (wordEnd <= wordStart || startRect.top() != endRect.top() || x < startRect.x() ||
        x > endRect.x())
        return;
    const qsizetype from = to < inLog(clickedWord_.position()) ? end : start;
    log_.select(from, x - startRect.x() < endRect.x() - x ? wordStart : wordEnd);
    offerSelection();
}

void InfoLogArea::Editor::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (textCursor().hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void InfoLogArea::Editor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own entries would change the document behind the log's back: they act through it. A
    // submenu (Qt's Unicode control characters, where the platform offers them) is no entry the
    // log takes, so it goes.
    const std::pair<QString, std::function<void()>> entries[] = {
        {qt_editor::kUndoEntry, [this] { log_.undo(); }},
        {qt_editor::kRedoEntry, [this] { log_.redo(); }},
        {qt_editor::kCutEntry, [this] { cutSelection(); }},
        {qt_editor::kPasteEntry, [this] { pasteFrom(QClipboard::Clipboard); }},
        {qt_editor::kDeleteEntry, [this] { log_.removeSelection(); }},
    };
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            menu->removeAction(action);
            continue;
        }
        for (const auto& [name, act] : entries) {
            if (action->objectName() != name)
                continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, act);
        }
        if (action->objectName() == qt_editor::kUndoEntry)
            action->setEnabled(log_.text_->canUndo());
        if (action->objectName() == qt_editor::kRedoEntry)
            action->setEnabled(log_.text_->canRedo());
    }
    menu->popup(event->globalPos());
}

void InfoLogArea::Editor::dragSelection() {
    pressedInSelection_ = false;
    auto* drag = new QDrag(viewport());
    drag->setMimeData(createMimeDataFromSelection());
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
    log_.drop(data->text(), logAt(event->position().toPoint()),
              event->dropAction() == Qt::MoveAction && event->source() == viewport());
    event->acceptProposedAction();
    // Qt's editor still marks where the text would fall, and scrolls while a drag is over it.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    ensureCursorVisible();
}

QMimeData* InfoLogArea::Editor::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(log_.selectedText());
    return data;
}

void InfoLogArea::Editor::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        log_.paste(source->text());
}

#include "infolog/InfoLogAccessible.h"

#include "infolog/InfoLogComposition.h"
#include "infolog/InfoLogEditor.h"
#include "infolog/InfoLogMoves.h"
#include "infolog/InfoLogText.h"
#include "infolog/QtEditorRules.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

void InfoLogAccessible::claim(QPlainTextEdit* editor) {
    static const bool installed = [] {
        QAccessible::installFactory(&InfoLogAccessible::create);
        return true;
    }();
    (void)installed;
    // An assistive tool told of the editor while it was still being built may have had Qt's
    // interface for a plain editor made for it, which Qt keeps: it goes, and the next question
    // meets this one.
    if (QAccessibleInterface* held = QAccessible::queryAccessibleInterface(editor);
        held != nullptr && dynamic_cast<InfoLogAccessible*>(held) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(held));
}

QAccessibleInterface* InfoLogAccessible::create(const QString&, QObject* object) {
    auto* editor = dynamic_cast<InfoLogArea::Editor*>(object);
    return editor != nullptr ? new InfoLogAccessible(editor) : nullptr;
}

InfoLogAccessible::InfoLogAccessible(QWidget* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {}

QPlainTextEdit& InfoLogAccessible::editor() const {
    return *static_cast<QPlainTextEdit*>(widget());
}

InfoLogAnnounce& InfoLogAccessible::announce() const {
    return static_cast<InfoLogArea::Editor*>(widget())->announce();
}

InfoLogArea& InfoLogAccessible::log() const {
    return static_cast<InfoLogArea::Editor*>(widget())->log_;
}

QString InfoLogAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return qt_editor::plainTextOf(log().logText());
    return QAccessibleWidget::text(t);
}

void InfoLogAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    const InfoLogAnnounce::Holding told(announce(), InfoLogAnnounce::Merging::Block);
    composition::keepThrough(editor(), [&] {
        change(0, characterCount(), text);
        log().setCaret(0); // where a plain editor given a new text puts it
    });
}

QAccessible::State InfoLogAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.multiLine = true;
    return state;
}

void* InfoLogAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void InfoLogAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const auto caret = int(log().caret());
    const auto anchor = int(log().anchor());
    if (selectionIndex != 0 || caret == anchor)
        return;
    *startOffset = std::min(caret, anchor);
    *endOffset = std::max(caret, anchor);
}

int InfoLogAccessible::selectionCount() const { return log().caret() != log().anchor() ? 1 : 0; }

void InfoLogAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void InfoLogAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        log().setCaret(log().caret());
}

// Offsets outside the text are refused, as a text cursor refuses them.
void InfoLogAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0 && inText(startOffset) && inText(endOffset))
        log().select(startOffset, endOffset);
}

int InfoLogAccessible::cursorPosition() const { return int(log().caret()); }

void InfoLogAccessible::setCursorPosition(int position) {
    if (inText(position))
        log().setCaret(position);
}

int InfoLogAccessible::characterCount() const { return int(log().logLength()); }

QString InfoLogAccessible::text(int startOffset, int endOffset) const {
    const int from = std::clamp(std::min(startOffset, endOffset), 0, characterCount());
    const int to = std::clamp(std::max(startOffset, endOffset), 0, characterCount());
    return log().logText(from, to);
}

std::pair<int, int> InfoLogAccessible::stretchAt(int offset,
                                                 QAccessible::TextBoundaryType type) const {
    const InfoLogPieces& pieces = log().text_->pieces();
    // Where a move takes an offset, or the offset itself where Qt's cursor refuses the move.
    const auto moved = [&pieces](qsizetype from, QTextCursor::MoveOperation op) {
        const qsizetype to = movedInLog(pieces, from, op);
        return int(to < 0 ? from : to);
    };
    const auto lineStart = int(pieces.lineStart(offset));
    const auto lineEnd = int(pieces.lineEnd(offset));
    switch (type) {
    case QAccessible::CharBoundary:
        return {offset, moved(offset, QTextCursor::NextCharacter)};
    case QAccessible::WordBoundary: {
        const int start = moved(offset, QTextCursor::StartOfWord);
        return {start, moved(start, QTextCursor::EndOfWord)};
    }
    case QAccessible::SentenceBoundary: {
        // The sentence about the offset within its line, or the line where no boundary is found.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence,
                                   log().logText(lineStart, lineEnd));
        finder.setPosition(offset - lineStart);
        const qsizetype before = finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem
                                     ? offset - lineStart
                                     : finder.toPreviousBoundary();
        const qsizetype after = finder.toNextBoundary();
        return {before < 0 ? lineStart : lineStart + int(before),
                after < 0 ? lineEnd : lineStart + int(after)};
    }
    case QAccessible::LineBoundary: {
        // A row of the view, as the log shows it.
        QTextCursor row(editor().document());
        row.setPosition(pieces.documentPosition(offset));
        row.movePosition(QTextCursor::StartOfLine);
        const auto start = int(pieces.logPosition(row.position()));
        row.movePosition(QTextCursor::EndOfLine);
        auto end = int(pieces.logPosition(row.position()));
        // The last row of a piece a plain editor wraps, and Qt's cursor ends a wrapped row before
        // the blank it wraps at.
        if (pieces.breaksAt(end) && end > start && log().logText(end - 1, end).front().isSpace())
            --end;
        return {start, end};
    }
    case QAccessible::ParagraphBoundary:
        return {lineStart, lineEnd};
    case QAccessible::NoBoundary:
        break;
    }
    return {0, characterCount()};
}

QString InfoLogAccessible::textOf(std::pair<int, int> stretch, int* startOffset,
                                  int* endOffset) const {
    *startOffset = stretch.first;
    *endOffset = stretch.second;
    return text(stretch.first, stretch.second);
}

QString InfoLogAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    offset = std::clamp(offset, 0, characterCount());
    return textOf(stretchAt(offset, boundaryType), startOffset, endOffset);
}

// The stretch before the one at the offset, which is that one itself at the text's start.
QString InfoLogAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    offset = std::clamp(offset, 0, characterCount());
    std::pair<int, int> stretch = stretchAt(offset, boundaryType);
    if (stretch.first > 0)
        stretch = stretchAt(stretch.first - 1, boundaryType);
    return textOf(stretch, startOffset, endOffset);
}

QString InfoLogAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    offset = std::clamp(offset, 0, characterCount());
    return textOf(stretchAt(stretchAt(offset, boundaryType).second, boundaryType), startOffset,
                  endOffset);
}

// On the screen: the character's place on its row, as wide as the character and as high as the
// row, where the caret before it stands.
QRect InfoLogAccessible::characterRect(int offset) const {
    if (offset < 0 || offset >= characterCount())
        return {};
    auto& editor = static_cast<InfoLogArea::Editor&>(this->editor());
    const int at = log().text_->pieces().documentPosition(offset);
    const QTextBlock block = editor.document()->findBlock(at);
    const QRectF blockRect = editor.blockBoundingGeometry(block).translated(editor.contentOffset());
    const QTextLine row = block.layout()->lineForTextPosition(at - block.position());
    if (!row.isValid())
        return {};
    const QFont font = log().styleAt(offset).font().resolve(editor.document()->defaultFont());
    QRect place = QRectF(blockRect.left() + row.cursorToX(at - block.position()),
                         blockRect.top() + row.y(), 1, row.height())
                      .toRect();
    place.setWidth(QFontMetrics(font).horizontalAdvance(log().logText(offset, offset + 1)));
    return place.translated(editor.viewport()->mapToGlobal(QPoint()));
}

// The character whose place holds the point, or -1 off the view and between characters.
int InfoLogAccessible::offsetAtPoint(const QPoint& point) const {
    auto& editor = static_cast<InfoLogArea::Editor&>(this->editor());
    const QPoint at = editor.viewport()->mapFromGlobal(point);
    if (!editor.viewport()->rect().contains(at))
        return -1;
    const qsizetype nearest = editor.logAt(at);
    for (const qsizetype offset :
         {nearest, movedInLog(log().text_->pieces(), nearest, QTextCursor::PreviousCharacter)}) {
        if (characterRect(int(offset)).contains(point))
            return int(offset);
    }
    return -1;
}

// Shows the row where the stretch starts, unless the view shows both its ends already; the caret
// stays.
void InfoLogAccessible::scrollToSubstring(int startIndex, int endIndex) {
    if (!inText(startIndex) || !inText(endIndex))
        return;
    const InfoLogPieces& pieces = log().text_->pieces();
    const QRect shown = editor().viewport()->rect();
    const auto shows = [&](int offset) { return shown.contains(log().cursorRect(offset)); };
    if (shows(startIndex) && shows(endIndex))
        return;
    const int at = pieces.documentPosition(startIndex);
    const QTextBlock block = editor().document()->findBlock(at);
    const QTextLine row = block.layout()->lineForTextPosition(at - block.position());
    editor().verticalScrollBar()->setValue(block.firstLineNumber() +
                                           (row.isValid() ? row.lineNumber() : 0));
    QScrollBar* sideways = editor().horizontalScrollBar();
    const QRect start = log().cursorRect(startIndex);
    if (!shown.contains(start))
        sideways->setValue(sideways->value() + start.left() - shown.width() / 2);
}

// The log's styles (a report's colour and weight) are not told: the whole text reads as one run
// with the editor's own font.
QString InfoLogAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void InfoLogAccessible::deleteText(int startOffset, int endOffset) {
    edit(startOffset, endOffset, {});
}

void InfoLogAccessible::insertText(int offset, const QString& text) { edit(offset, offset, text); }

void InfoLogAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(startOffset, endOffset, text);
}

// As a text cursor of the document would make it, holding the stretch from startOffset to
// endOffset: the text takes the style of the character before it, and the editor's caret and
// the other end of its selection move with the text as text cursors do.
void InfoLogAccessible::change(int startOffset, int endOffset, const QString& text) {
    if (!inText(startOffset) || !inText(endOffset))
        return;
    InfoLogArea& log = this->log();
    InfoLogText& store = *log.text_;
    const qsizetype from = std::min(startOffset, endOffset);
    const qsizetype to = std::max(startOffset, endOffset);
    const qsizetype caret = log.caret();
    const qsizetype anchor = log.anchor();
    const QTextCharFormat style = store.pieces().styleForTyping(from);
    if (to > from)
        store.beginGroup();
    store.remove(from, to, endOffset < startOffset);
    const qsizetype inserted =
        text.isEmpty() ? 0 : store.insert(from, {{text, style}}, InfoLogText::Insertion::Text);
    store.endGroup();
    const auto follow = [&](qsizetype position) {
        return qt_editor::afterInsertion(qt_editor::afterRemoval(position, from, to), from,
                                         inserted);
    };
    // The caret follows another cursor's edit with the column Up and Down keep, measured where
    // the user last put it: where the edit moved it along already, it is left as it is, as set
    // again it would measure the column anew.
    if (log.anchor() != follow(anchor) || log.caret() != follow(caret))
        log.select(follow(anchor), follow(caret));
}

void InfoLogAccessible::edit(int startOffset, int endOffset, const QString& text) {
    const InfoLogAnnounce::Holding told(announce(), InfoLogAnnounce::Merging::Block);
    composition::keepThrough(editor(), [&] { change(startOffset, endOffset, text); });
}

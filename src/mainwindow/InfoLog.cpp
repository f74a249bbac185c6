#include "mainwindow/InfoLog.h"

#include "mainwindow/InfoLogLayout.h"
#include "mainwindow/LogTabStops.h"
#include "mainwindow/LongLines.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// Marks the block break between two pieces of one line: a property of the break's own character
// format, which an edit keeps or removes together with the break, and Undo and Redo bring back.
constexpr int kPieceBreak = QTextFormat::UserProperty + 1;

bool continuesLine(const QTextBlock& block) {
    return block.isValid() && block.charFormat().boolProperty(kPieceBreak);
}

// Inserts text in style at `at`, a very long line as pieces, all as one edit; returns how many
// piece breaks it made.
qsizetype insertPieces(QTextCursor& at, const QString& text, const QTextCharFormat& style) {
    QTextCharFormat pieceBreak = style;
    pieceBreak.setProperty(kPieceBreak, true);
    // One edit, so that Qt's layout takes in the whole change at once and lays out no piece
    // until it is seen.
    at.beginEditBlock();
    at.removeSelectedText();
    const QList<qsizetype> cuts = longLineCuts(text, at.positionInBlock());
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        at.insertText(text.sliced(from, cut - from), style);
        at.insertBlock(at.blockFormat(), pieceBreak);
        from = cut;
    }
    at.insertText(from == 0 ? text : text.sliced(from), style); // a long text is not copied
    at.endEditBlock();
    return cuts.size();
}

} // namespace

InfoLogArea::InfoLogArea(int designWidth, QWidget* parent)
    : QPlainTextEdit(parent), designWidth_(designWidth) {
    auto* log = new QTextDocument(this);
    log->setDocumentLayout(new InfoLogLayout(log));
    log->setDefaultFont(font());
    setDocument(log);
    setTabChangesFocus(false);
    setWordWrapMode(QTextOption::WrapAnywhere); // the layout wraps short lines at words
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption logOption = log->defaultTextOption();
    applyLogTabStops(logOption, 1); // pixels on the screen
    log->setDefaultTextOption(logOption);
    // The user's edits may take piece breaks away, or bring them back (Undo, Redo, a paste):
    // they are counted again when the count is next needed.
    connect(log, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!programEditing_ && (removed > 0 || added > 1))
            breaksKnown_ = false;
    });
    // What the user pastes or types is held to the capacity as well, once the edit is done.
    connect(
        log, &QTextDocument::contentsChanged, this,
        [this] {
            if (document()->characterCount() - 1 > capacity_)
                programEdit([this] { dropOldestLines(0); });
        },
        Qt::QueuedConnection);
    // A break's format would pass on to what is typed at it, and a block break typed there would
    // join two lines of the log: the caret never carries it.
    const auto dropBreakFormat = [this] {
        QTextCharFormat format = currentCharFormat();
        if (!textCursor().hasSelection() && format.hasProperty(kPieceBreak)) {
            format.clearProperty(kPieceBreak);
            setCurrentCharFormat(format);
        }
    };
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, dropBreakFormat);
    connect(log, &QTextDocument::contentsChanged, this, dropBreakFormat);
}

void InfoLogArea::resizeEvent(QResizeEvent* event) {
    // What the frame and the scroll bar take of the area's width is the same at any size.
    const int textWidth = viewport()->width();
    const LineWrapMode wrap =
        textWidth >= designWidth_ - (width() - textWidth) ? WidgetWidth : NoWrap;
    if (wrap != lineWrapMode())
        setLineWrapMode(wrap);
    QPlainTextEdit::resizeEvent(event);
}

void InfoLogArea::keyPressEvent(QKeyEvent* event) {
    // Backspace and Delete at a piece break take the character the user sees beside the caret,
    // not the break, which is none.
    QTextCursor caret = textCursor();
    if (!caret.hasSelection()) {
        if (event->matches(QKeySequence::Delete) && caret.atBlockEnd() &&
            continuesLine(caret.block().next())) {
            caret.movePosition(QTextCursor::NextBlock);
            setTextCursor(caret);
        } else if (event->key() == Qt::Key_Backspace && caret.atBlockStart() &&
                   continuesLine(caret.block())) {
            caret.movePosition(QTextCursor::PreviousCharacter);
            setTextCursor(caret);
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData* InfoLogArea::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    auto* data = new QMimeData;
    data->setText(logText(selection.selectionStart(), selection.selectionEnd()));
    return data;
}

void InfoLogArea::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    QTextCursor caret = textCursor();
    insertPieces(caret, source->text(), QTextCharFormat());
    setTextCursor(caret);
    ensureCursorVisible();
}

QString InfoLogArea::logText() const { return logText(0, document()->characterCount() - 1); }

QString InfoLogArea::logText(int from, int to) const {
    QString text;
    text.reserve(to - from);
    // The break before a block is the character just before it.
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from && !continuesLine(block))
            text += u'\n';
        const int start = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        if (end > start)
            text += QStringView(block.text()).sliced(start, end - start);
    }
    return text;
}

void InfoLogArea::programEdit(const std::function<void()>& edit) {
    // With the document's history off, so Undo cannot take the change back. That forgets what the
    // user typed before it (whose positions would no longer hold once the oldest lines go), and
    // lets the document free the text it drops.
    programEditing_ = true;
    document()->setUndoRedoEnabled(false);
    edit();
    document()->setUndoRedoEnabled(true);
    programEditing_ = false;
}

qsizetype InfoLogArea::logLength() {
    if (!breaksKnown_) {
        breaks_ = 0;
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
            breaks_ += continuesLine(block);
        breaksKnown_ = true;
    }
    return document()->characterCount() - 1 - breaks_; // without the document's closing break
}

void InfoLogArea::removeFromStart(int cut, int breaksGone) {
    QTextCursor top(document());
    top.setPosition(cut, QTextCursor::KeepAnchor);
    top.removeSelectedText();
    breaks_ -= breaksGone;
}

// Drops the log's oldest whole lines, as few as it must, so that with a note on top that says so
// it holds at most capacity characters once `appending` more are appended. When every line must
// go and the text to be appended holds the first line kept, the log is emptied without the note
// and false returned: the caller appends the text and drops again with `dropped` set, which puts
// the note on top however little then has to go.
bool InfoLogArea::dropOldestLines(qsizetype appending, bool dropped) {
    QTextDocument& log = *document();
    const QString note = QStringLiteral("Earlier entries of this log were removed.\n");
    // How many characters must go, from the start, for the note and all the rest to fit.
    const qsizetype excess = logLength() + appending - capacity_ + note.size();
    if (excess <= note.size() && !dropped)
        return true;
    // The first line kept is the first to start at or after excess characters of text. Found by
    // a walk from the top, as the piece breaks on the way are no characters of the text; it goes
    // no further than the lines that are dropped.
    int cut = -1;     // where that line starts in the document, if one does
    int through = -1; // where the text reaches excess characters, if it does
    int breaksBefore = 0, breaksGone = 0;
    for (QTextBlock block = log.firstBlock(); block.isValid() && cut < 0; block = block.next()) {
        const bool piece = block.position() > 0 && continuesLine(block);
        breaksBefore += piece;
        const qsizetype at = block.position() - breaksBefore; // where its text starts in the log's
        if (through < 0 && at + block.length() - 1 >= excess) {
            through = block.position() + static_cast<int>(std::max<qsizetype>(excess - at, 0));
            breaksGone = breaksBefore;
        }
        if (!piece && at >= excess) {
            cut = block.position();
            breaksGone = breaksBefore;
        }
    }
    if (cut < 0 && appending > 0) {
        removeFromStart(log.characterCount() - 1, static_cast<int>(breaks_));
        return false;
    }
    if (cut < 0) {
        // A single line longer than the whole log can hold loses its start as well, but never
        // half of a character.
        cut = through;
        if (log.characterAt(cut).isLowSurrogate())
            ++cut;
    }
    // A view scrolled back keeps showing the lines it showed.
    QScrollBar* bar = verticalScrollBar();
    const int linesBefore = log.lineCount();
    const bool following = bar->value() == bar->maximum();
    removeFromStart(cut, breaksGone);
    QTextCursor(&log).insertText(note, QTextCharFormat());
    if (!following)
        bar->setValue(bar->value() - (linesBefore - log.lineCount()));
    return true;
}

void InfoLogArea::appendReport(const QString& text, const QTextCharFormat& style) {
    QScrollBar* bar = verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    programEdit([&] {
        // The oldest lines go before the text comes, so the document never holds more than the
        // capacity and a long text read back never has the document hold two logs.
        const bool noted = dropOldestLines(text.size());
        // Through a cursor of its own, so the user's caret and selection stay where they are.
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        breaks_ += insertPieces(end, text, style);
        dropOldestLines(0, !noted);
    });
    if (following)
        bar->setValue(bar->maximum());
}

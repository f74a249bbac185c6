#include "mainwindow/InfoLog.h"

#include "mainwindow/InfoLogLayout.h"
#include "mainwindow/LogTabStops.h"
#include "mainwindow/LongLines.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Marks the block break between two pieces of one line: a property of the break's own character
// format, which an edit keeps or removes together with the break, and Undo and Redo bring back.
constexpr int kPieceBreak = QTextFormat::UserProperty + 1;

bool continuesLine(const QTextBlock& block) {
    return block.isValid() && block.position() > 0 && block.charFormat().boolProperty(kPieceBreak);
}

// Whether the document's positions at and just after `at` stand on either side of a piece break,
// and so at one position of the log.
bool breakAt(const QTextDocument& document, int at) {
    const QTextBlock block = document.findBlock(at);
    return at == block.position() + block.length() - 1 && continuesLine(block.next());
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
    const QString pieceSoFar = at.block().text().left(at.positionInBlock());
    const QList<qsizetype> cuts = longLineCuts(text, pieceSoFar);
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

// The text editor that shows the log. What it adds to Qt's own makes its keys, copies and pastes
// act on the log's characters, not on the pieces it holds.
class InfoLogArea::Editor final : public QPlainTextEdit {
public:
    Editor(InfoLogArea& log, int designWidth)
        : QPlainTextEdit(&log), log_(log), designWidth_(designWidth) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        // What the frame and the scroll bar take of the area's width is the same at any size.
        const int textWidth = viewport()->width();
        const LineWrapMode wrap =
            textWidth >= designWidth_ - (width() - textWidth) ? WidgetWidth : NoWrap;
        if (wrap != lineWrapMode())
            setLineWrapMode(wrap);
        QPlainTextEdit::resizeEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QTextDocument& text = *document();
        // A deletion at a piece break takes what the user sees beside the caret, not the break.
        QTextCursor caret = textCursor();
        const int at = caret.position();
        const bool forward = event->matches(QKeySequence::Delete) ||
                             event->matches(QKeySequence::DeleteEndOfWord) ||
                             event->matches(QKeySequence::DeleteEndOfLine);
        const bool backward =
            event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
        if (!caret.hasSelection() &&
            ((forward && breakAt(text, at)) || (backward && at > 0 && breakAt(text, at - 1)))) {
            caret.setPosition(forward ? at + 1 : at - 1);
            setTextCursor(caret);
        }
        // A caret key that passed a break alone passed no character of the log: it goes on.
        const int before = textCursor().position();
        const int length = text.characterCount();
        QPlainTextEdit::keyPressEvent(event);
        const int after = textCursor().position();
        if (text.characterCount() == length && std::abs(after - before) == 1 &&
            breakAt(text, std::min(before, after)))
            QPlainTextEdit::keyPressEvent(event);
    }

    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor selection = textCursor();
        auto* data = new QMimeData;
        data->setText(log_.textBetween(selection.selectionStart(), selection.selectionEnd()));
        return data;
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (!source->hasText())
            return;
        QTextCursor caret = textCursor();
        insertPieces(caret, source->text(), QTextCharFormat());
        setTextCursor(caret);
        ensureCursorVisible();
    }

private:
    InfoLogArea& log_;
    int designWidth_;
};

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

    // The user's edits may take piece breaks away, or bring them back (Undo, Redo, a paste):
    // they are counted again when the count is next needed.
    connect(log, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!programEditing_ && (removed > 0 || added > 1))
            breaksKnown_ = false;
    });
    // What the user pastes or types is held to the capacity as well, once the edit is done. The
    // document's count, which holds the breaks, is the cheap first look; the breaks are counted
    // only past it, and the history the user may undo is kept unless a line must go.
    connect(
        log, &QTextDocument::contentsChanged, this,
        [this] {
            if (document().characterCount() - 1 > capacity_ && logLength() > capacity_)
                programEdit([this] { dropOldestLines(0); });
        },
        Qt::QueuedConnection);
    // A break's format would pass on to what is typed at it, and a block break typed there would
    // join two lines of the log: the caret never carries it.
    const auto dropBreakFormat = [this] {
        QTextCharFormat format = editor_->currentCharFormat();
        if (!editor_->textCursor().hasSelection() && format.hasProperty(kPieceBreak)) {
            format.clearProperty(kPieceBreak);
            editor_->setCurrentCharFormat(format);
        }
    };
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, dropBreakFormat);
    connect(log, &QTextDocument::contentsChanged, this, dropBreakFormat);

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

QTextDocument& InfoLogArea::document() const { return *editor_->document(); }

void InfoLogArea::clear() {
    editor_->clear();
    breaks_ = 0;
    breaksKnown_ = true;
}

QString InfoLogArea::logText() const { return textBetween(0, document().characterCount() - 1); }

QString InfoLogArea::logText(qsizetype from, qsizetype to) const {
    return textBetween(documentPosition(from), documentPosition(to));
}

qsizetype InfoLogArea::logLength() const {
    return document().characterCount() - 1 - breakCount(); // without the closing break
}

QTextCharFormat InfoLogArea::styleAt(qsizetype position) const {
    QTextCursor at(&document());
    at.setPosition(documentPosition(position) + 1); // a cursor has the format before it
    return at.charFormat();
}

qsizetype InfoLogArea::caret() const { return logPosition(editor_->textCursor().position()); }

qsizetype InfoLogArea::anchor() const { return logPosition(editor_->textCursor().anchor()); }

QRect InfoLogArea::cursorRect(qsizetype position) const {
    QTextCursor at(&document());
    at.setPosition(documentPosition(position));
    return editor_->cursorRect(at);
}

void InfoLogArea::setCaret(qsizetype position) {
    QTextCursor caret = editor_->textCursor();
    caret.setPosition(documentPosition(position));
    editor_->setTextCursor(caret);
}

QString InfoLogArea::textBetween(int from, int to) const {
    QString text;
    text.reserve(to - from);
    // The break before a block is the character just before it.
    for (QTextBlock block = document().findBlock(from); block.isValid() && block.position() <= to;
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

qsizetype InfoLogArea::breakCount() const {
    if (!breaksKnown_) {
        breaks_ = 0;
        for (QTextBlock block = document().firstBlock(); block.isValid(); block = block.next())
            breaks_ += continuesLine(block);
        breaksKnown_ = true;
    }
    return breaks_;
}

// Where the log's character at `logPosition` stands in the document: after the break, where a
// piece break stands there. Found by a walk from the top, as rarely as a caller asks.
int InfoLogArea::documentPosition(qsizetype logPosition) const {
    qsizetype breaks = 0;
    QTextBlock block = document().firstBlock();
    for (QTextBlock next = block.next(); next.isValid(); next = next.next()) {
        const qsizetype nextBreaks = breaks + continuesLine(next);
        if (next.position() - nextBreaks > logPosition)
            break;
        block = next;
        breaks = nextBreaks;
    }
    const qsizetype at = std::clamp<qsizetype>(logPosition + breaks, block.position(),
                                               block.position() + block.length() - 1);
    return static_cast<int>(at);
}

qsizetype InfoLogArea::logPosition(int documentPosition) const {
    qsizetype breaks = 0;
    for (QTextBlock block = document().firstBlock().next();
         block.isValid() && block.position() <= documentPosition; block = block.next())
        breaks += continuesLine(block);
    return documentPosition - breaks;
}

void InfoLogArea::programEdit(const std::function<void()>& edit) {
    // With the document's history off, so Undo cannot take the change back. That forgets what the
    // user typed before it (whose positions would no longer hold once the oldest lines go), and
    // lets the document free the text it drops.
    const bool following = following_;
    programEditing_ = true;
    document().setUndoRedoEnabled(false);
    edit();
    document().setUndoRedoEnabled(true);
    programEditing_ = false;
    QScrollBar* bar = editor_->verticalScrollBar();
    if (following)
        bar->setValue(bar->maximum());
    following_ = following || bar->value() == bar->maximum();
}

void InfoLogArea::removeFromStart(int cut, qsizetype breaksGone) {
    QTextCursor top(&document());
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
    QTextDocument& log = document();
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
    qsizetype breaksBefore = 0, breaksGone = 0;
    for (QTextBlock block = log.firstBlock(); block.isValid() && cut < 0; block = block.next()) {
        const bool piece = continuesLine(block);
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
        removeFromStart(log.characterCount() - 1, breaks_);
        return false;
    }
    if (cut < 0) {
        // A single line longer than the whole log can hold loses its start as well, but never
        // half of a character.
        cut = through;
        if (log.characterAt(cut).isLowSurrogate())
            ++cut;
    }
    // A view scrolled back keeps showing the lines it showed, counted from where it stood: the
    // editor may move it while the lines above it change.
    QScrollBar* bar = editor_->verticalScrollBar();
    const int linesBefore = log.lineCount();
    const int topBefore = bar->value();
    removeFromStart(cut, breaksGone);
    QTextCursor(&log).insertText(note, QTextCharFormat());
    if (!following_)
        bar->setValue(topBefore - (linesBefore - log.lineCount()));
    return true;
}

void InfoLogArea::appendReport(const QString& text, const QTextCharFormat& style) {
    programEdit([&] {
        // The oldest lines go before the text comes, so the document never holds more than the
        // capacity and a long text read back never has the document hold two logs.
        const bool noted = dropOldestLines(text.size());
        // Through a cursor of its own, so the user's caret and selection stay where they are.
        QTextCursor end(&document());
        end.movePosition(QTextCursor::End);
        breaks_ += insertPieces(end, text, style);
        dropOldestLines(0, !noted);
    });
}

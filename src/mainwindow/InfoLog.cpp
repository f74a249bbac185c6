#include "mainwindow/InfoLog.h"

#include "mainwindow/InfoLogLayout.h"
#include "mainwindow/LogTabStops.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// Runs edit as the program's own change of the log, with the document's history off, so Undo
// cannot take it back. That forgets what the user typed before it (whose positions would no
// longer hold once the oldest lines go), and lets the document free the text it drops.
template <typename Edit> void programEdit(QTextDocument& log, Edit edit) {
    log.setUndoRedoEnabled(false);
    edit();
    log.setUndoRedoEnabled(true);
}

// Drops the log's oldest whole lines, as few as it must, so that with a note on top that says so
// it holds at most capacity characters once `appending` more are appended. When every line must go
// and the text to be appended holds the first line kept, the log is emptied without the note and
// false returned: the caller appends the text and drops again with `dropped` set, which puts the
// note on top however little then has to go.
bool dropOldestLines(QPlainTextEdit& area, qsizetype capacity, qsizetype appending,
                     bool dropped = false) {
    QTextDocument& log = *area.document();
    const qsizetype length = log.characterCount() - 1; // without the document's closing break
    const QString note = QStringLiteral("Earlier entries of this log were removed.\n");
    // How many characters must go, from the start, for the note and all the rest to fit.
    const qsizetype excess = length + appending - capacity + note.size();
    if (excess <= note.size() && !dropped)
        return true;
    // The first line kept is the first to start at or after excess; a single line longer than
    // the whole log can hold loses its start as well, but never half of a character.
    QTextCursor top(&log);
    int cut = static_cast<int>(std::max<qsizetype>(excess, 0));
    if (log.lastBlock().position() >= cut) {
        const QTextBlock holding = log.findBlock(cut);
        if (holding.position() != cut)
            cut = holding.next().position();
    } else if (appending > 0) {
        top.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        top.removeSelectedText();
        return false;
    } else if (log.characterAt(cut).isLowSurrogate()) {
        ++cut;
    }
    // A view scrolled back keeps showing the lines it showed.
    QScrollBar* bar = area.verticalScrollBar();
    const int linesBefore = log.lineCount();
    const bool following = bar->value() == bar->maximum();
    top.setPosition(cut, QTextCursor::KeepAnchor);
    top.insertText(note, QTextCharFormat());
    if (!following)
        bar->setValue(bar->value() - (linesBefore - log.lineCount()));
    return true;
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
    // What the user pastes or types is held to the capacity as well, once the edit is done.
    connect(
        log, &QTextDocument::contentsChanged, this,
        [this] {
            if (document()->characterCount() - 1 > capacity_)
                programEdit(*document(), [this] { dropOldestLines(*this, capacity_, 0); });
        },
        Qt::QueuedConnection);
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

void InfoLogArea::appendReport(const QString& text, const QTextCharFormat& style) {
    QScrollBar* bar = verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    programEdit(*document(), [&] {
        // The oldest lines go before the text comes, so the document never holds more than the
        // capacity and a long text read back never has the document hold two logs.
        const bool noted = dropOldestLines(*this, capacity_, text.size());
        // Through a cursor of its own, so the user's caret and selection stay where they are.
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertText(text, style);
        dropOldestLines(*this, capacity_, 0, !noted);
    });
    if (following)
        bar->setValue(bar->maximum());
}

#include "mainwindow/InfoLog.h"

#include "mainwindow/LogTabStops.h"
#include "mainwindow/StepLogText.h"
#include "model/ModelView.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// Gives the blocks from position `from` to position `to` the log's tab stops, and each Start of
// Run list among them stops of its own that space its entries evenly. The log's stops are set on
// the whole range at once: block by block, a long log read back would be laid out again for each.
void setTabStops(QTextDocument& log, int from, int to) {
    QTextCursor range(&log);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    QTextBlockFormat stops;
    stops.setTabPositions(log.defaultTextOption().tabs());
    range.mergeBlockFormat(stops);
    const QFontMetricsF metrics(log.defaultFont());
    for (QTextBlock block = log.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const QString text = block.text();
        const qsizetype first = startOfRunListEntry(text);
        if (first < 0)
            continue;
        stops.setTabPositions(listTabStops(metrics.horizontalAdvance(text.left(first)), 1));
        QTextCursor(block).mergeBlockFormat(stops);
    }
}

// Drops the log's oldest whole lines, as few as it must, so that with a note on top that says so
// it holds at most kLogCapacity characters.
void keepWithinCapacity(QTextDocument& log) {
    const qsizetype length = log.characterCount() - 1; // without the document's closing break
    if (length <= kLogCapacity)
        return;
    const QString note = QStringLiteral("Earlier entries of this log were removed.\n");
    const qsizetype excess = length - kLogCapacity + note.size();
    QTextBlock block = log.begin();
    while (block.isValid() && block.position() < excess)
        block = block.next();
    // A single line longer than the whole log can hold loses its start as well.
    const qsizetype cut = block.isValid() ? block.position() : excess;
    QTextCursor top(&log);
    top.setPosition(static_cast<int>(cut), QTextCursor::KeepAnchor);
    top.insertText(note, QTextCharFormat());
    // The first line kept took the format of the line that stood first.
    const int kept = log.begin().next().position();
    setTabStops(log, kept, kept);
}

// Runs edit as the program's own change of the log, with the document's history off, so Undo
// cannot take it back. That forgets what the user typed before it (whose positions would no
// longer hold once the oldest lines go), and lets the document free the text it drops.
template <typename Edit> void programEdit(QTextDocument& log, Edit edit) {
    log.setUndoRedoEnabled(false);
    edit();
    log.setUndoRedoEnabled(true);
}

} // namespace

InfoLogArea::InfoLogArea(int designWidth, QWidget* parent)
    : QTextEdit(parent), designWidth_(designWidth) {
    setAcceptRichText(false);
    setTabChangesFocus(false);
    setLineWrapMode(FixedPixelWidth);
    setLineWrapColumnOrWidth(designWidth); // until the area is laid out
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A document lays each block out with the tab positions of its own format, so the log's
    // first block carries them and every block appended after it inherits them.
    QTextDocument* log = document();
    QTextOption logOption = log->defaultTextOption();
    applyLogTabStops(logOption, 1); // pixels on the screen
    log->setDefaultTextOption(logOption);
    QTextBlockFormat logStops;
    logStops.setTabPositions(logOption.tabs());
    QTextCursor(log).setBlockFormat(logStops);
    log->clearUndoRedoStacks();
    // What the user pastes is held to the capacity as well, once the paste is done.
    connect(
        log, &QTextDocument::contentsChanged, this,
        [log] {
            if (log->characterCount() - 1 > kLogCapacity)
                programEdit(*log, [log] { keepWithinCapacity(*log); });
        },
        Qt::QueuedConnection);
}

void InfoLogArea::resizeEvent(QResizeEvent* event) {
    // What the frame and the scroll bar take of the area's width is the same at any size.
    const int textWidth = viewport()->width();
    const int wrapWidth = std::max(textWidth, designWidth_ - (width() - textWidth));
    if (wrapWidth != lineWrapColumnOrWidth())
        setLineWrapColumnOrWidth(wrapWidth);
    QTextEdit::resizeEvent(event);
}

void appendToInfoLog(QTextDocument& log, const QString& text, const QTextCharFormat& style) {
    programEdit(log, [&] {
        // Through a cursor of its own, so the user's caret and selection stay where they are.
        QTextCursor end(&log);
        end.movePosition(QTextCursor::End);
        const int start = end.position();
        end.insertText(text, style);
        setTabStops(log, start, end.position());
        keepWithinCapacity(log);
    });
}

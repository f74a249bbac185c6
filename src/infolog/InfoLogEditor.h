#pragma once

#include "infolog/InfoLog.h"
#include "infolog/InfoLogAnnounce.h"
#include "infolog/InfoLogSpan.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>

// The text editor that shows the Info log. Qt's own editor shows the document, scrolls, and
// moves the caret by rows and pages; what it would do to the text itself (keys, commands, the
// context menu, drops, a drag out, an input method), and the moves and selections that go by
// characters, words and lines, it leaves to the log, which makes them in its own positions, so
// that none of them stops where a long line is broken into pieces. What Qt's editor would still
// write by itself on another road the log takes back (InfoLogPieces::refuseForeignChange).
class InfoLogArea::Editor final : public QPlainTextEdit {
    Q_OBJECT

public:
    Editor(InfoLogArea& log, int designWidth);

    // What an input method asks of the text, answered as a plain editor holding each line whole
    // answers, in the log's positions (QWidgetTextControl::inputMethodQuery), by either road an
    // input method asks: a query event, or this function called by name.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

    // What the last double and triple click selected follows each change of the log's text.
    void followChange(qsizetype at, qsizetype removed, qsizetype added, bool cursorsStay);
    // What assistive technology is told of the log's changes, caret and selection.
    InfoLogAnnounce& announce() { return announce_; }

protected:
    // What an event of the user's changes is told once it is through, as a plain editor tells it.
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    friend class InfoLogAccessible; // its points and rows, in the log's positions

    bool moveKey(const QKeyEvent* event);
    // Where End takes the caret: the end of its row as a plain editor holding the line whole ends
    // it, a piece's last row being wrapped there; where the log does not wrap, the line's end.
    qsizetype endOfRow() const;
    // A caret stands at a break between pieces where what is typed shows, at the next piece's
    // start: Qt's editor moving it by rows and pages may take it to the end of the piece before,
    // where a piece's last row ends as a line's last. It goes where a plain editor's would, on the
    // row wrapped there: before the row's last character (QTextLine::xToCursor past a wrapped
    // row's end), the column Up and Down keep kept.
    void keepCaretOnItsRow();
    // Whether the caret stands at a position of the log, at the side of a break where typing goes.
    bool standsAt(qsizetype position) const;
    bool editKey(const QKeyEvent* event);
    // Whether the selection holds any of the log's characters: Qt's editor may select a break
    // between pieces alone, which holds none, and would then copy nothing to the clipboard.
    bool hasSelection() const { return log_.caret() != log_.anchor(); }
    bool breakSelectedAlone() const { return textCursor().hasSelection() && !hasSelection(); }
    void copySelection();
    void cutSelection();
    // Drags the selection, as Qt's editor would (QWidgetTextControlPrivate::startDrag): a move to
    // another program takes it out of the log.
    void dragSelection();
    // What an input method composes is committed, or else dropped, before a click acts.
    void endComposing();
    bool composing() const;
    // Whether a press, a move or a release of the mouse at a point is the input method's: on
    // what it composes, as Qt's editor measures it.
    bool inputMethodTakes(QPoint point) const;
    // The document position Qt's editor reads at a point for the input method's rule
    // (QPlainTextEditControl::hitTest): what is composed in the caret's block counts as characters
    // of it, so that the position may pass the document's end, where a text cursor's would stop.
    int hitCountingComposition(QPoint point) const;
    void pasteFrom(QClipboard::Mode mode);
    // The log position a point of the viewport aims at.
    qsizetype logAt(QPoint point) const;
    // The stretch of the caret's line an input method reads about the caret, which its positions
    // count from: the whole line where it is short, else a window about the caret.
    InfoLogSpan aroundCaret() const;
    // A press with Shift, or a drag, after a double or a triple click: the selection grows by
    // words or by lines from what the click selected, as in Qt's own editor.
    void extendSelection(QPointF point);
    // Selects what a double or triple click selected as Qt's editor takes back the cursor it kept,
    // whole: the column Up and Down keep is the one measured at the click.
    void selectKept(const InfoLogSpan& kept);
    void selectClickedLine();
    // On X11, what is selected is offered to other programs as well.
    void offerSelection();

    InfoLogArea& log_;
    int designWidth_;
    InfoLogAnnounce announce_;
    // What the last double and triple click selected, kept as Qt's editor keeps them: as cursors
    // of the text, which its changes move. Empty once forgotten, or once what they held is gone.
    InfoLogSpan clickedWord_;
    InfoLogSpan clickedLine_;
    // Runs from a double click for as long as a press at its place makes a triple click.
    QBasicTimer tripleClickTime_;
    QPoint doubleClickedAt_;
    // A press inside the selection, which starts a drag once the mouse moves far enough.
    bool pressedInSelection_ = false;
    QPoint pressedAt_;
    // The button went down in a click the log took (a double or triple click, a Shift+click
    // after one): Qt's editor, which did not see it go down, does not see it move or go up.
    bool ownClick_ = false;
    // What the log's own drag carries, while the drag lasts. A drop of it is a move inside the
    // log, which Qt's editor tells by the drag's source being its viewport: the data tells the
    // same drag on every platform, and also where a drop can come only after the platform's drag
    // has ended, as offscreen, whose drags end at once and leave QDropEvent::source() empty.
    QPointer<const QMimeData> dragged_;
};

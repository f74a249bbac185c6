#pragma once

// Drops and drags as the Info log's judge (InfoLogDifferential.h) gives them to either editor:
// text dropped from another program and the editor's selection dragged, through the events Qt
// sends a drop target, and the plain editor's stand-in for a drop Qt's own cannot take.

#include "infolog/InfoLog.h"
#include "support/InfoLogActions.h"
#include "support/InfoLogAim.h"
#include "support/InfoLogExceptions.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <algorithm>
#include <functional>

namespace log_differential {

// The events Qt sends a drop target as a drag comes over an editor's viewport and ends there.
inline void sendDrop(QPlainTextEdit& editor, QPoint point, Qt::DropActions actions,
                     const QMimeData& data) {
    QWidget* viewport = editor.viewport();
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(point, actions, &data, Qt::LeftButton, {});
    drop.setDropAction(actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
    QApplication::sendEvent(viewport, &drop);
}

// Whether Qt's plain editor takes text from another program dropped at a point by its own
// drop: where the line it falls into stays short (kExceptions). A move of the plain editor's
// own selection it cannot take so offscreen, where a drop names no drag as its source.
inline bool takesQtsDrop(const QPlainTextEdit& plain, QPoint point, const QString& text) {
    constexpr int kShortLine = 1000;
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).tokenize(u'\n'))
        longest = std::max(longest, line.size());
    return plain.cursorForPosition(point).block().length() + longest < kShortLine;
}

// The user drags the log's selection to a point: the button goes down on the selection's
// first character and the mouse moves, which starts the log's drag. Offscreen that drag ends
// at once, and QDropEvent::source() names no drag: the drop comes by hand after it, carrying
// the data the log's drag carried, which is how the log knows the drag for its own. The drag
// is kept until then (Qt deletes it later, at the next events).
inline void dragLogSelection(InfoLogArea& log, QPlainTextEdit& logView, Place to,
                             const std::function<QPoint(Place)>& at) {
    QWidget* viewport = logView.viewport();
    const QPoint press = at({std::min(log.caret(), log.anchor()), false});
    const QPoint away = press + QPoint(0, QApplication::startDragDistance() + 1);
    QMouseEvent down(QEvent::MouseButtonPress, press, viewport->mapToGlobal(press), Qt::LeftButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &down);
    QMouseEvent move(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    // The newest of the log's drags: those before may wait still for the events that delete
    // them.
    const QList<QDrag*> drags =
        viewport->findChildren<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
    if (drags.isEmpty())
        return;
    QPointer<QDrag> drag = drags.back();
    struct KeepAlive : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            return event->type() == QEvent::DeferredDelete;
        }
    } keep;
    drag->installEventFilter(&keep);
    sendDrop(logView, at(to), Qt::CopyAction | Qt::MoveAction, *drag->mimeData());
    delete drag;
}

// Drops text from another program at a place, or drags the editor's selection there, through
// the events Qt sends a drop target. The plain editor takes the drop as Qt's editor makes it in
// its document (kExceptions), in one edit block: a move of its own selection first takes the
// selection away, the place the text falls moving with it; then the text goes in as a plain
// text's fragment, as Qt's editor hands its selection to a drag (line separators as line
// breaks), and the Undo steps before and after see it as Qt's drop leaves them (typing just
// after the drop joins its step, as after a paste).
inline void drop(const Action& action, const Editor& editor, const std::function<QPoint(Place)>& at,
                 InfoLogArea& log, QPlainTextEdit& plain, Tally& tally) {
    const QTextCursor selection = plain.textCursor();
    const bool moving = action.kind == Action::SelectionDrop;
    if (moving && (editor.view == &plain ? !selection.hasSelection() : log.caret() == log.anchor()))
        return; // nothing to drag
    if (editor.view != &plain && moving) {
        dragLogSelection(log, *editor.view, action.place, at);
        return;
    }
    const QPoint point = at(action.place);
    if (editor.view == &plain && !moving && takesQtsDrop(plain, point, action.text)) {
        QMimeData data;
        data.setText(action.text);
        sendDrop(plain, point, Qt::CopyAction, data);
        return;
    }
    if (editor.view == &plain) {
        tally.meet(Exception::DropIntoLongLine);
        const QString dropped =
            moving ? QTextDocumentFragment(selection).toPlainText() : action.text;
        if (dropped.isEmpty())
            return;
        QTextCursor insertion = plain.cursorForPosition(point);
        insertion.beginEditBlock();
        if (moving)
            QTextCursor(selection).removeSelectedText();
        insertion.insertFragment(QTextDocumentFragment::fromPlainText(dropped));
        insertion.endEditBlock();
        plain.setTextCursor(insertion);
        return;
    }
    QMimeData data;
    data.setText(action.text);
    const Qt::DropActions actions =
        action.kind == Action::Drop ? Qt::CopyAction : Qt::DropActions(Qt::MoveAction);
    sendDrop(*editor.view, point, actions, data);
}

} // namespace log_differential

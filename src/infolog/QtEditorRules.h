#pragma once

#include <QString>
#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QTextLayout;

// The rules of Qt's own plain text editor (QPlainTextEdit and the QWidgetTextControl behind it,
// Qt 6.4) that the Info log copies, as it makes in its own positions what that editor would make
// in its document. Each names the Qt function it copies: after an upgrade of Qt, this file is the
// one to read again beside them. How Undo merges steps and where it leaves the caret copy
// QTextDocument's rules, and are InfoLogText's (its header names them); moves by characters and
// words are Qt's own cursor's (InfoLogMoves). A drop, a drag out, an input method's text and a
// click while it composes follow QWidgetTextControlPrivate::dropEvent, startDrag, inputMethodEvent
// and commitPreedit (InfoLogArea::drop, InfoLogArea::commitInput,
// InfoLogArea::Editor::dragSelection and endComposing).
namespace qt_editor {

// Whether a key's text is typed into the text (QInputControl::isAcceptableInput).
bool isTypedText(const QKeyEvent& event);

// Whether a key deletes the character before the caret before any key binding is asked: Backspace
// with Shift or nothing else held (QWidgetTextControlPrivate::keyPressEvent; the key's group, which
// a keyboard layout switch sets, is no modifier the user holds).
bool isPlainBackspace(const QKeyEvent& event);

// Where a text cursor at `position` stands once the characters from `from` to `to` are removed, or
// `length` characters inserted at `at`; one standing where the text goes in moves after it, unless
// the insertion keeps the cursors there, as Undo does putting back what was removed from a caret
// at its start (QTextCursorPrivate::adjustPosition).
qsizetype afterRemoval(qsizetype position, qsizetype from, qsizetype to);
qsizetype afterInsertion(qsizetype position, qsizetype at, qsizetype length,
                         bool cursorsStay = false);

// Whether an input method's event replaces text about the caret, whether it changes what is being
// composed in the layout at the caret, and whether it takes the selection away first, as either a
// text or a change of the composition does, but not a replacement reaching back alone
// (QWidgetTextControlPrivate::inputMethodEvent).
bool replacesText(const QInputMethodEvent& event);
bool changesComposition(const QInputMethodEvent& event, const QTextLayout& layout);
bool replacesSelection(const QInputMethodEvent& event, const QTextLayout& layout);

// The text a copy, a cut, a drag or X11's selection hands over: line and paragraph separators as
// line breaks and no-break spaces as blanks (QTextDocument::toPlainText, through
// QWidgetTextControl::createMimeDataFromSelection).
QString plainTextOf(QString text);

// Whether a press, a move or a release of the mouse is the input method's, where the document's
// hit test at its point lies `hit` and the caret at `caret`: while the layout of the caret's block
// shows what is composed, any point the hit test puts from the caret to the end of the
// composition, which it counts as characters of the block
// (QWidgetTextControlPrivate::sendMouseEventToInputContext, asked first by the press and the
// release of every button).
bool goesToInputMethod(int hit, int caret, const QTextLayout& layout);

// The names Qt gives the entries of its editor's context menu that change the text or copy it
// (QWidgetTextControl::createStandardContextMenu).
inline const QString kUndoEntry = QStringLiteral("edit-undo");
inline const QString kRedoEntry = QStringLiteral("edit-redo");
inline const QString kCutEntry = QStringLiteral("edit-cut");
inline const QString kCopyEntry = QStringLiteral("edit-copy");
inline const QString kPasteEntry = QStringLiteral("edit-paste");
inline const QString kDeleteEntry = QStringLiteral("edit-delete");

// What Qt's editor asks of the text to enable an entry of its context menu
// (QWidgetTextControl::createStandardContextMenu): Undo a step to take back, Redo one to bring
// again, Cut, Copy and Delete a selection. Nothing for the other entries, which ask the clipboard
// and whether the document is empty, as Qt's editor reads them alike for the log.
struct TextState {
    bool canUndo = false;
    bool canRedo = false;
    bool hasSelection = false;
};
std::optional<bool> entryEnabled(const QString& entry, const TextState& text);

} // namespace qt_editor

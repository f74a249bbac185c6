/*
 * Pure functions that decide, from a Qt key or input method event, a text layout or plain values,
 * what the Info log's editor does where Qt's own editor would act: whether a key types or deletes,
 * where cursors land after an edit, what an input method replaces, how handed-over text looks and
 * which context menu entries are enabled. None of them keeps state, so each can be called on its
 * own from the editor's handlers.
 */
#include "infolog/QtEditorRules.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextLayout>
#include <algorithm>

namespace qt_editor {

bool isTypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    // Format characters such as zero-width joiners count as typed even with Control held, because
    // this test comes before the modifier test.
    if (c.category() == QChar::Other_Format)
        return true;
    // Only Control alone, or Control with Shift, marks a shortcut; any other combination, such as
    // Control with Alt, still reaches the character test.
    if (event.modifiers() == Qt::ControlModifier ||
        event.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c == u'\t' ||
           (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

bool isPlainBackspace(const QKeyEvent& event) {
    return event.key() == Qt::Key_Backspace &&
           !(event.modifiers() & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier));
}

qsizetype afterRemoval(qsizetype position, qsizetype from, qsizetype to) {
    // Example: removing 4 to 7 moves a cursor at 10 to 7, collapses one at 5 onto 4 and leaves one
    // at 2 where it is.
    return position >= to ? position - (to - from) : std::min(position, from);
}

qsizetype afterInsertion(qsizetype position, qsizetype at, qsizetype length, bool cursorsStay) {
    // Example: inserting 3 characters at 5 moves a cursor at 8 to 11 and one at 5 to 8, but with
    // cursorsStay the one at 5 stays at 5.
    return position > at || (position == at && !cursorsStay) ? position + length : position;
}

bool replacesText(const QInputMethodEvent& event) {
    return !event.commitString().isEmpty() || event.replacementLength() != 0;
}

bool changesComposition(const QInputMethodEvent& event, const QTextLayout& layout) {
    return event.preeditString() != layout.preeditAreaText();
}

bool replacesSelection(const QInputMethodEvent& event, const QTextLayout& layout) {
    // Only a positive replacement length counts here, whereas replacesText takes any nonzero one.
    return !event.commitString().isEmpty() || event.replacementLength() > 0 ||
           changesComposition(event, layout);
}

QString plainTextOf(QString text) {
    for (QChar& c : text) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

bool goesToInputMethod(int hit, int caret, const QTextLayout& layout) {
    const qsizetype composed = layout.preeditAreaText().size();
    // Example: with the caret at 10 and 3 composed characters, hits 10 through 13 go to the input
    // method, while 9 and 14 do not; with nothing composed, no hit does.
    return composed > 0 && hit >= caret && hit - caret <= composed;
}

std::optional<bool> entryEnabled(const QString& entry, const TextState& text) {
    if (entry == kUndoEntry)
        return text.canUndo;
    if (entry == kRedoEntry)
        return text.canRedo;
    if (entry == kCutEntry || entry == kCopyEntry || entry == kDeleteEntry)
        return text.hasSelection;
    // Entries not listed here, Paste among them, give no answer and are left to the caller.
    return std::nullopt;
}

} // namespace qt_editor

/*
 * Hides and restores what an input method composes, which lives only in the layout of the caret's
 * block. keepThrough saves the composed text, its start and its formats, drops them, runs the
 * change, then sets them again at the caret's new place in whichever block holds it.
 */
#include "infolog/InfoLogComposition.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace composition {

void drop(QPlainTextEdit& editor) {
    const QTextBlock block = editor.textCursor().block();
    QTextLayout* layout = block.layout();
    if (layout->preeditAreaText().isEmpty())
        return;
    layout->setPreeditArea(-1, QString());
    layout->clearFormats();
    // The block is laid out again, so that the view stops showing it.
    editor.document()->markContentsDirty(block.position(), block.length());
}

void keepThrough(QPlainTextEdit& editor, const std::function<void()>& change) {
    const QTextLayout* before = editor.textCursor().block().layout();
    const QString composed = before->preeditAreaText();
    if (composed.isEmpty()) {
        change();
        return;
    }
    const int from = before->preeditAreaPosition();
    QList<QTextLayout::FormatRange> formats = before->formats();
    drop(editor);
    change();
    const QTextCursor caret = editor.textCursor();
    const QTextBlock block = caret.block();
    for (QTextLayout::FormatRange& range : formats)
        range.start += caret.positionInBlock() - from;
    block.layout()->setPreeditArea(caret.positionInBlock(), composed);
    block.layout()->setFormats(formats);
    editor.document()->markContentsDirty(block.position(), block.length());
}

} // namespace composition

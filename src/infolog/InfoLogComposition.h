#pragma once

#include <functional>

class QPlainTextEdit;

// What an input method composes, which Qt's editor shows in the layout of the caret's block
// without holding it in the text.
namespace composition {

// Takes it out of view as Qt's editor does once the input method has let it go
// (QWidgetTextControlPrivate::commitPreedit): from the layout alone, the selection and the view
// kept.
void drop(QPlainTextEdit& editor);

// Makes a change of the text that the program makes, the input method composing on, with the
// composition kept in view at the caret, where the input method will commit it: Qt's editor
// would leave it in a block the change removes or the caret leaves, and show it there even after
// it has been committed.
void keepThrough(QPlainTextEdit& editor, const std::function<void()>& change);

} // namespace composition

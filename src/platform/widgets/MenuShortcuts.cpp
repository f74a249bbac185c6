#include "platform/widgets/MenuShortcuts.h"

#include "platform/widgets/MenuItemRegistry.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Whether the control with the keyboard focus has text selected. The override is asked of the
// window before its focus control (under X11 always), so the receiver alone cannot tell.
bool focusHasSelection() {
    const QWidget* focus = QApplication::focusWidget();
    return focus && !focus->inputMethodQuery(Qt::ImCurrentSelection).toString().isEmpty();
}

} // namespace

MenuShortcuts::MenuShortcuts(const MenuItemRegistry& items, QObject* parent)
    : QObject(parent), items_(items) {}

bool MenuShortcuts::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) && focusHasSelection())
        return false;
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* item : items_.items())
        if (item->isEnabled() && item->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
            // Refusing the override leaves the key to the shortcut, and so to the menu item.
            event->ignore();
            return true;
        }
    return false;
}

#include "platform/widgets/MenuShortcuts.h"

#include "platform/widgets/MenuItemRegistry.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

MenuShortcuts::MenuShortcuts(const MenuItemRegistry& items, QObject* parent)
    : QObject(parent), items_(items) {}

bool MenuShortcuts::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) && receiver->isWidgetType() &&
        !static_cast<QWidget*>(receiver)
             ->inputMethodQuery(Qt::ImCurrentSelection)
             .toString()
             .isEmpty())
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

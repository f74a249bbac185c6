#pragma once

#include <QObject>

class MenuItemRegistry;

// Text controls claim Ctrl keys for editing before the menus see them: Ctrl+C copies their text,
// and under X11's key bindings Ctrl+E moves to the end of the line. Installed on the
// application, this gives every enabled menu item's shortcut to its command whatever control
// has the focus; only Copy in a control with selected text still copies that text.
class MenuShortcuts : public QObject {
public:
    MenuShortcuts(const MenuItemRegistry& items, QObject* parent);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    const MenuItemRegistry& items_;
};

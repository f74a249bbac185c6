#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QAction;

// Menu items found by name without regard to case, and command handlers bound to them by name.
// Choosing an item that carries a check mark does not toggle the mark: Qt's automatic toggle is
// undone before the handler runs, so each handler sets its own mark. A handler reports whether
// it handled the command; one that throws has its message shown and the program keeps running.
class MenuItemRegistry {
public:
    using Handler = std::function<bool()>;

    // Makes item findable under its objectName and routes its triggers to the bound handler.
    // Only an item added as checkable shows a check box.
    enum class Mark { None, Checkable };
    void add(QAction* item, Mark mark = Mark::None);

    // The item of that name, or nullptr.
    QAction* find(const QString& name) const;
    // Every item added.
    const QHash<QString, QAction*>& items() const { return items_; }

    // Binds (or rebinds) the handler of the item with that name; false when there is no such item.
    bool bind(const QString& name, Handler handler);
    bool isBound(const QString& name) const;

    // Runs the handler bound to the item with that name, as choosing the item does (without the
    // check-mark toggle). False when no handler is bound, the handler declined, or it threw.
    bool run(const QString& name);

private:
    QHash<QString, QAction*> items_;
    QHash<QString, Handler> handlers_;
};

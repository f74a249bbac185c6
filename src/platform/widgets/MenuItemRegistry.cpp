#include "platform/widgets/MenuItemRegistry.h"

#include "platform/widgets/Services.h"

#include <QAction>
#include <QMenu>
#include <exception>

namespace {
QString key(const QString& name) { return name.toLower(); }
} // namespace

void MenuItemRegistry::add(QAction* item, Mark mark) {
    items_.insert(key(item->objectName()), item);
    if (item->isSeparator() || item->menu())
        return;
    item->setCheckable(mark == Mark::Checkable);
    QObject::connect(item, &QAction::triggered, item, [this, item](bool checked) {
        // Qt has already flipped the mark; put it back and leave the mark to the handler.
        if (item->isCheckable())
            item->setChecked(!checked);
        run(item->objectName());
    });
}

QAction* MenuItemRegistry::find(const QString& name) const { return items_.value(key(name)); }

bool MenuItemRegistry::bind(const QString& name, Handler handler) {
    if (!items_.contains(key(name)))
        return false;
    handlers_.insert(key(name), std::move(handler));
    return true;
}

bool MenuItemRegistry::isBound(const QString& name) const { return handlers_.contains(key(name)); }

bool MenuItemRegistry::run(const QString& name) {
    const auto found = handlers_.constFind(key(name));
    if (found == handlers_.constEnd())
        return false;
    // Copied: a handler may rebind its own item while it runs.
    const Handler handler = found.value();
    try {
        return handler();
    } catch (const std::exception& e) {
        services().showMessage(QString::fromUtf8(e.what()));
    }
    return false;
}

#pragma once

#include "platform/widgets/MenuItemRegistry.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

// The program's one menu bar: File, Edit, Model, Plot, Windows and Help with their 56 named
// items (menu titles, commands, separators and the Save Plot submenu). The items and their check
// marks live here for the whole run; every window that shows the bar gets its own QMenuBar
// widget over these same menus, so a check mark set anywhere is seen everywhere. The check
// marks of the Plot items are the plot's layer switches.
class MenuBar1 : public QObject {
    Q_OBJECT
public:
    // The single menu bar, built on first use.
    static MenuBar1& instance();

    // The item with that name, ignoring case; nullptr for an unknown name. A menu title or the
    // Save Plot submenu is its QMenu's menuAction().
    QAction* item(const QString& name) const { return registry_.find(name); }

    // Binding and running command handlers by item name (see MenuItemRegistry).
    MenuItemRegistry& handlers() { return registry_; }

    // Gives window a menu bar widget showing these menus.
    void installOn(QMainWindow& window) const;

    // The six menus in bar order.
    const QList<QMenu*>& menus() const { return menus_; }

    ~MenuBar1() override;

private:
    MenuBar1();
    QMenu* addMenu(const QString& name, const QString& text);
    using Mark = MenuItemRegistry::Mark;
    QAction* addItem(QMenu* menu, const QString& name, const QString& text,
                     const QString& shortcut = {}, Mark mark = Mark::None);
    QAction* addSeparator(QMenu* menu, const QString& name);
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();

    MenuItemRegistry registry_;
    QList<QMenu*> menus_;
};

// The item with that name on the one menu bar (MenuBar1::item).
QAction* menuItem(const char* name);

// The items the rest of the program reads and sets check marks on.
QAction* WindowsInspector();
QAction* WindowsInfoTab();
QAction* WindowsMohrsCircleTab();
QAction* WindowsPlotTab();
QAction* PlotHideDeformedObjects();
QAction* PlotShowOriginalObjects();
QAction* PlotParticlePaths();
QAction* PlotLNFE();
QAction* PlotPrincipalAxes();
QAction* PlotFossil();
QAction* PlotLines();
QAction* PlotTriangle();
QAction* PlotBox();
QAction* PlotCircle();

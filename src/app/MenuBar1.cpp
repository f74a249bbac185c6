/*
 * Builds, once and on first request, the object that owns the program's six menus and their items,
 * and gives every window that asks a menu bar widget over those same menus. Each menu title, item
 * and separator gets an object name and is registered in registry_. item(), menuItem and the named
 * accessors at the end search that registry, and handlers are bound through it. The constructor
 * builds the menus in bar order, then disables the commands nothing handles, then installs a
 * MenuShortcuts filter on the application over the finished registry. A post routine releases the
 * object and its menus when the application object is destroyed.
 */
#include "app/MenuBar1.h"

#include "platform/widgets/MenuShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>

namespace {

// Holds the one instance; it is empty until instance() is first called, and again after
// releaseBar.
std::unique_ptr<MenuBar1>& theBar() {
    static std::unique_ptr<MenuBar1> bar;
    return bar;
}

// The menus are widgets, so they must go while the application object still exists.
void releaseBar() { theBar().reset(); }

// Commands that are in the menus but that nothing handles; shown disabled rather than doing
// nothing when chosen.
const char* const kUnhandled[] = {"FileNew",   "SavePlotPDF", "EditUndo",     "EditCut",
                                  "EditPaste", "EditClear",   "EditSelectAll"};

} // namespace

// The first call builds the menus and queues releaseBar with qAddPostRoutine, which runs while the
// QApplication is being destroyed. The menus are widgets, so the first call must come after the
// QApplication exists.
MenuBar1& MenuBar1::instance() {
    if (!theBar()) {
        theBar().reset(new MenuBar1());
        qAddPostRoutine(releaseBar);
    }
    return *theBar();
}

// The builders must run before the loop: item() returns nullptr for a name not yet registered, so
// every name in kUnhandled has to be built by one of them.
MenuBar1::MenuBar1() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    for (const char* name : kUnhandled)
        item(QString::fromLatin1(name))->setEnabled(false);
    // Installed last, so the filter is given a registry that already holds every item.
    qApp->installEventFilter(new MenuShortcuts(registry_, this));
}

// The menus were made without a parent, so nothing else deletes them. Each item goes with the menu
// that is its parent, and the Save Plot submenu goes with the File menu.
MenuBar1::~MenuBar1() { qDeleteAll(menus_); }

// Each call makes a new QMenuBar parented to window but adds the same QMenu objects to it. So an
// item's enabled state and check mark are shared by every window's bar.
void MenuBar1::installOn(QMainWindow& window) const {
    auto* bar = new QMenuBar(&window);
    for (QMenu* menu : menus_)
        bar->addMenu(menu);
    window.setMenuBar(bar);
}

// The title's action is named and registered, so item("FileMenu") finds the menu. The menu has no
// parent and is kept in menus_, both for the bar and for deletion.
QMenu* MenuBar1::addMenu(const QString& name, const QString& text) {
    auto* menu = new QMenu(text);
    menu->menuAction()->setObjectName(name);
    registry_.add(menu->menuAction());
    menus_.append(menu);
    return menu;
}

// An empty shortcut gives an empty key sequence, so the item gets no shortcut; any other text is
// read in Qt's portable form, e.g. "Ctrl+Shift+O". The mark is handed to the registry along with
// the action.
QAction* MenuBar1::addItem(QMenu* menu, const QString& name, const QString& text,
                           const QString& shortcut, Mark mark) {
    auto* action = new QAction(text, menu);
    action->setObjectName(name);
    action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    // The bar is shown by several windows in turn; its shortcuts work in whichever is active.
    action->setShortcutContext(Qt::ApplicationShortcut);
    registry_.add(action, mark);
    menu->addAction(action);
    return action;
}

// Separators are registered by name like any other item, so item() can find them too.
QAction* MenuBar1::addSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    registry_.add(separator);
    return separator;
}

void MenuBar1::Untitled0() {
    QMenu* file = addMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    addItem(file, QStringLiteral("FileNew"), QStringLiteral("New"), QStringLiteral("Ctrl+N"));
    addItem(file, QStringLiteral("FileOpen"), QStringLiteral("Open"), QStringLiteral("Ctrl+O"));
    addItem(file, QStringLiteral("FileImportTextFile"), QStringLiteral("Import Text File"),
            QStringLiteral("Ctrl+Shift+O"));
    addSeparator(file, QStringLiteral("UntitledSeparator4"));
    addItem(file, QStringLiteral("FileSaveModel"), QStringLiteral("Save Model"),
            QStringLiteral("Ctrl+S"));
    // Built apart from addMenu so it stays out of menus_ and off the bar. Its parent, the File
    // menu, owns it, and its action is registered so item("FileSavePlot") finds it.
    auto* savePlot = new QMenu(QStringLiteral("Save Plot"), file);
    savePlot->menuAction()->setObjectName(QStringLiteral("FileSavePlot"));
    registry_.add(savePlot->menuAction());
    addItem(savePlot, QStringLiteral("SavePlotPICT"), QStringLiteral("PICT"),
            QStringLiteral("Ctrl+Shift+S"));
    addItem(savePlot, QStringLiteral("SavePlotPDF"), QStringLiteral("PDF"));
    addItem(savePlot, QStringLiteral("SavePlotSVG"), QStringLiteral("SVG"));
    file->addMenu(savePlot);
    addSeparator(file, QStringLiteral("UntitledSeparator3"));
    addItem(file, QStringLiteral("FilePrint"), QStringLiteral("Print"), QStringLiteral("Ctrl+P"));
    // Exit has no shortcut; QuitRole lets Qt move it to the application menu on macOS.
    QAction* quit = addItem(file, QStringLiteral("FileQuit"), QStringLiteral("E&xit"));
    quit->setMenuRole(QAction::QuitRole);
    // Quitting is the application's own business; no handler of ours takes part.
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
}

// Every Edit item except EditCopy is listed in kUnhandled, so Copy is the only one left enabled.
void MenuBar1::Untitled1() {
    QMenu* edit = addMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    addItem(edit, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z"));
    addSeparator(edit, QStringLiteral("UntitledMenu1"));
    addItem(edit, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    addItem(edit, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    addItem(edit, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    addItem(edit, QStringLiteral("EditClear"), QStringLiteral("&Delete"));
    addSeparator(edit, QStringLiteral("UntitledMenu0"));
    addItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
            QStringLiteral("Ctrl+A"));
}

// Lookups and handlers go by object name, not by the text shown, so "ModelAnnimate" is the name of
// the Animate item.
void MenuBar1::Untitled2() {
    QMenu* model = addMenu(QStringLiteral("ModelMenu"), QStringLiteral("Model"));
    addItem(model, QStringLiteral("ModelAddObjects"), QStringLiteral("Add Objects"),
            QStringLiteral("Ctrl+Shift+N"));
    addItem(model, QStringLiteral("ModelRotateObjects"), QStringLiteral("Rotate Objects"),
            QStringLiteral("Ctrl+Alt+R"));
    addItem(model, QStringLiteral("ModelRescaleObjects"), QStringLiteral("Rescale Objects"),
            QStringLiteral("Ctrl+Shift+R"));
    addItem(model, QStringLiteral("ModelReverttoUndeformed"),
            QStringLiteral("Revert to Undeformed"));
    addSeparator(model, QStringLiteral("UntitledSeparator1"));
    addItem(model, QStringLiteral("ModelPureShear"), QStringLiteral("Pure Shear"),
            QStringLiteral("Ctrl+Shift+E"));
    addItem(model, QStringLiteral("ModelSimpleShear"), QStringLiteral("Simple Shear"),
            QStringLiteral("Ctrl+Shift+W"));
    addItem(model, QStringLiteral("ModelGeneralShear"), QStringLiteral("General Shear"),
            QStringLiteral("Ctrl+Shift+G"));
    addSeparator(model, QStringLiteral("UntitledSeparator2"));
    addItem(model, QStringLiteral("ModelAnnimate"), QStringLiteral("Animate"),
            QStringLiteral("Ctrl+M"));
    addItem(model, QStringLiteral("ModelRepeatwithPreviousParams"),
            QStringLiteral("Repeat with Previous Params"), QStringLiteral("Ctrl+R"));
}

void MenuBar1::Untitled3() {
    // Every Plot item is a layer switch, its check mark the layer's state.
    QMenu* plot = addMenu(QStringLiteral("PlotMenu"), QStringLiteral("Plot"));
    // The shortcut defaults to an empty string, which leaves Particle Paths without a shortcut.
    const auto addSwitch = [&](const char* name, const char* text, const char* shortcut = "") {
        addItem(plot, QString::fromLatin1(name), QString::fromLatin1(text),
                QString::fromLatin1(shortcut), Mark::Checkable);
    };
    addSwitch("PlotCircle", "Circle", "Ctrl+E");
    addSwitch("PlotBox", "Box", "Ctrl+B");
    addSwitch("PlotTriangle", "Triangle", "Ctrl+T");
    addSwitch("PlotLines", "Lines", "Ctrl+L");
    addSwitch("PlotFossil", "Fossil", "Ctrl+F");
    addSeparator(plot, QStringLiteral("UntitledSeparator"));
    addSwitch("PlotPrincipalAxes", "Principal Axes", "Ctrl+Shift+P");
    addSwitch("PlotLNFE", "LNFE", "Ctrl+Shift+L");
    addSwitch("PlotParticlePaths", "Particle Paths");
    addSeparator(plot, QStringLiteral("UntitledSeparator0"));
    addSwitch("PlotShowOriginalObjects", "Show Original Objects", "Ctrl+J");
    addSwitch("PlotHideDeformedObjects", "Hide Deformed Objects", "Ctrl+H");
}

void MenuBar1::Untitled4() {
    QMenu* windows = addMenu(QStringLiteral("WindowsMenu"), QStringLiteral("Windows"));
    // The tab items mark the tab shown; the Inspector's mark is cleared when it is hidden.
    addItem(windows, QStringLiteral("WindowsPlotTab"), QStringLiteral("Plot Tab"),
            QStringLiteral("Ctrl+1"), Mark::Checkable);
    addItem(windows, QStringLiteral("WindowsMohrsCircleTab"), QStringLiteral("Mohrs Circle Tab"),
            QStringLiteral("Ctrl+2"), Mark::Checkable);
    addItem(windows, QStringLiteral("WindowsInfoTab"), QStringLiteral("Info Tab"),
            QStringLiteral("Ctrl+3"), Mark::Checkable);
    addSeparator(windows, QStringLiteral("UntitledSeparator5"));
    addItem(windows, QStringLiteral("WindowsInspector"), QStringLiteral("Inspector"),
            QStringLiteral("Ctrl+Shift+I"), Mark::Checkable);
    // AboutRole lets Qt move this item to the application menu on macOS.
    addItem(windows, QStringLiteral("WindowsAbout"), QStringLiteral("About"))
        ->setMenuRole(QAction::AboutRole);
}

void MenuBar1::Untitled5() {
    QMenu* help = addMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    addItem(help, QStringLiteral("HelpQuorvalinHelp"), QStringLiteral("Quorvalin Help"));
}

// Builds the bar if it does not exist yet; returns nullptr for a name no builder registered.
QAction* menuItem(const char* name) { return MenuBar1::instance().item(QString::fromLatin1(name)); }

// Each accessor looks its item up by name on every call. Renaming an item in a builder above
// without changing its string here leaves the accessor returning nullptr.
QAction* WindowsInspector() { return menuItem("WindowsInspector"); }
QAction* WindowsInfoTab() { return menuItem("WindowsInfoTab"); }
QAction* WindowsMohrsCircleTab() { return menuItem("WindowsMohrsCircleTab"); }
QAction* WindowsPlotTab() { return menuItem("WindowsPlotTab"); }
QAction* PlotHideDeformedObjects() { return menuItem("PlotHideDeformedObjects"); }
QAction* PlotShowOriginalObjects() { return menuItem("PlotShowOriginalObjects"); }
QAction* PlotParticlePaths() { return menuItem("PlotParticlePaths"); }
QAction* PlotLNFE() { return menuItem("PlotLNFE"); }
QAction* PlotPrincipalAxes() { return menuItem("PlotPrincipalAxes"); }
QAction* PlotFossil() { return menuItem("PlotFossil"); }
QAction* PlotLines() { return menuItem("PlotLines"); }
QAction* PlotTriangle() { return menuItem("PlotTriangle"); }
QAction* PlotBox() { return menuItem("PlotBox"); }
QAction* PlotCircle() { return menuItem("PlotCircle"); }

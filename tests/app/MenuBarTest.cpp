#include "app/App.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "support/FakeServices.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <stdexcept>

namespace {

enum class Kind { Title, Command, Separator, Submenu };
enum class Served { App, Window, Nothing, Quit };

struct ItemCase {
    const char* name;
    const char* text;
    const char* shortcut;
    Kind kind;
    Served served;
    const char* menu; // the title of the menu (or submenu) that holds it; "" for a title
};

// Every item of the bar, in menu order.
const ItemCase kItems[] = {
    {"FileMenu", "&File", "", Kind::Title, Served::Nothing, ""},
    {"FileNew", "New", "Ctrl+N", Kind::Command, Served::Nothing, "FileMenu"},
    {"FileOpen", "Open", "Ctrl+O", Kind::Command, Served::App, "FileMenu"},
    {"FileImportTextFile", "Import Text File", "Ctrl+Shift+O", Kind::Command, Served::App,
     "FileMenu"},
    {"UntitledSeparator4", "", "", Kind::Separator, Served::Nothing, "FileMenu"},
    {"FileSaveModel", "Save Model", "Ctrl+S", Kind::Command, Served::App, "FileMenu"},
    {"FileSavePlot", "Save Plot", "", Kind::Submenu, Served::Nothing, "FileMenu"},
    {"SavePlotPICT", "PICT", "Ctrl+Shift+S", Kind::Command, Served::Window, "FileSavePlot"},
    {"SavePlotPDF", "PDF", "", Kind::Command, Served::Nothing, "FileSavePlot"},
    {"SavePlotSVG", "SVG", "", Kind::Command, Served::Window, "FileSavePlot"},
    {"UntitledSeparator3", "", "", Kind::Separator, Served::Nothing, "FileMenu"},
    {"FilePrint", "Print", "Ctrl+P", Kind::Command, Served::Window, "FileMenu"},
    {"FileQuit", "E&xit", "", Kind::Command, Served::Quit, "FileMenu"},
    {"EditMenu", "&Edit", "", Kind::Title, Served::Nothing, ""},
    {"EditUndo", "&Undo", "Ctrl+Z", Kind::Command, Served::Nothing, "EditMenu"},
    {"UntitledMenu1", "", "", Kind::Separator, Served::Nothing, "EditMenu"},
    {"EditCut", "Cu&t", "Ctrl+X", Kind::Command, Served::Nothing, "EditMenu"},
    {"EditCopy", "&Copy", "Ctrl+C", Kind::Command, Served::App, "EditMenu"},
    {"EditPaste", "&Paste", "Ctrl+V", Kind::Command, Served::Nothing, "EditMenu"},
    {"EditClear", "&Delete", "", Kind::Command, Served::Nothing, "EditMenu"},
    {"UntitledMenu0", "", "", Kind::Separator, Served::Nothing, "EditMenu"},
    {"EditSelectAll", "Select &All", "Ctrl+A", Kind::Command, Served::Nothing, "EditMenu"},
    {"ModelMenu", "Model", "", Kind::Title, Served::Nothing, ""},
    {"ModelAddObjects", "Add Objects", "Ctrl+Shift+N", Kind::Command, Served::App, "ModelMenu"},
    {"ModelRotateObjects", "Rotate Objects", "Ctrl+Alt+R", Kind::Command, Served::App, "ModelMenu"},
    {"ModelRescaleObjects", "Rescale Objects", "Ctrl+Shift+R", Kind::Command, Served::App,
     "ModelMenu"},
    {"ModelReverttoUndeformed", "Revert to Undeformed", "", Kind::Command, Served::App,
     "ModelMenu"},
    {"UntitledSeparator1", "", "", Kind::Separator, Served::Nothing, "ModelMenu"},
    {"ModelPureShear", "Pure Shear", "Ctrl+Shift+E", Kind::Command, Served::App, "ModelMenu"},
    {"ModelSimpleShear", "Simple Shear", "Ctrl+Shift+W", Kind::Command, Served::App, "ModelMenu"},
    {"ModelGeneralShear", "General Shear", "Ctrl+Shift+G", Kind::Command, Served::App, "ModelMenu"},
    {"UntitledSeparator2", "", "", Kind::Separator, Served::Nothing, "ModelMenu"},
    {"ModelAnnimate", "Animate", "Ctrl+M", Kind::Command, Served::App, "ModelMenu"},
    {"ModelRepeatwithPreviousParams", "Repeat with Previous Params", "Ctrl+R", Kind::Command,
     Served::App, "ModelMenu"},
    {"PlotMenu", "Plot", "", Kind::Title, Served::Nothing, ""},
    {"PlotCircle", "Circle", "Ctrl+E", Kind::Command, Served::App, "PlotMenu"},
    {"PlotBox", "Box", "Ctrl+B", Kind::Command, Served::App, "PlotMenu"},
    {"PlotTriangle", "Triangle", "Ctrl+T", Kind::Command, Served::App, "PlotMenu"},
    {"PlotLines", "Lines", "Ctrl+L", Kind::Command, Served::App, "PlotMenu"},
    {"PlotFossil", "Fossil", "Ctrl+F", Kind::Command, Served::App, "PlotMenu"},
    {"UntitledSeparator", "", "", Kind::Separator, Served::Nothing, "PlotMenu"},
    {"PlotPrincipalAxes", "Principal Axes", "Ctrl+Shift+P", Kind::Command, Served::App, "PlotMenu"},
    {"PlotLNFE", "LNFE", "Ctrl+Shift+L", Kind::Command, Served::App, "PlotMenu"},
    {"PlotParticlePaths", "Particle Paths", "", Kind::Command, Served::App, "PlotMenu"},
    {"UntitledSeparator0", "", "", Kind::Separator, Served::Nothing, "PlotMenu"},
    {"PlotShowOriginalObjects", "Show Original Objects", "Ctrl+J", Kind::Command, Served::App,
     "PlotMenu"},
    {"PlotHideDeformedObjects", "Hide Deformed Objects", "Ctrl+H", Kind::Command, Served::App,
     "PlotMenu"},
    {"WindowsMenu", "Windows", "", Kind::Title, Served::Nothing, ""},
    {"WindowsPlotTab", "Plot Tab", "Ctrl+1", Kind::Command, Served::App, "WindowsMenu"},
    {"WindowsMohrsCircleTab", "Mohrs Circle Tab", "Ctrl+2", Kind::Command, Served::App,
     "WindowsMenu"},
    {"WindowsInfoTab", "Info Tab", "Ctrl+3", Kind::Command, Served::App, "WindowsMenu"},
    {"UntitledSeparator5", "", "", Kind::Separator, Served::Nothing, "WindowsMenu"},
    {"WindowsInspector", "Inspector", "Ctrl+Shift+I", Kind::Command, Served::App, "WindowsMenu"},
    {"WindowsAbout", "About", "", Kind::Command, Served::App, "WindowsMenu"},
    {"HelpMenu", "Help", "", Kind::Title, Served::Nothing, ""},
    {"HelpQuorvalinHelp", "Quorvalin Help", "", Kind::Command, Served::App, "HelpMenu"},
};

class MenuBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        App::instance().BindMenuHandlers();
        Window1::instance();
    }
};

TEST_F(MenuBarTest, EveryItemHasItsNameTextShortcutPlaceAndBinding) {
    ASSERT_EQ(std::size(kItems), 56u);
    MenuBar1& bar = MenuBar1::instance();
    QStringList titles;
    for (QMenu* menu : bar.menus())
        titles << menu->menuAction()->objectName();
    EXPECT_EQ(titles, QStringList({"FileMenu", "EditMenu", "ModelMenu", "PlotMenu", "WindowsMenu",
                                   "HelpMenu"}));

    QHash<QString, QStringList> inMenu; // the names each menu lists, in order
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.name);
        QAction* item = bar.item(QString::fromLatin1(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(item->isSeparator(), c.kind == Kind::Separator);
        EXPECT_EQ(item->menu() != nullptr, c.kind == Kind::Title || c.kind == Kind::Submenu);
        if (c.kind != Kind::Separator) {
            EXPECT_EQ(item->text(), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        EXPECT_TRUE(item->isVisible());
        const bool bound = bar.handlers().isBound(QString::fromLatin1(c.name));
        EXPECT_EQ(bound, c.served == Served::App || c.served == Served::Window);
        // Commands nothing serves are shown disabled; everything else can be chosen.
        EXPECT_EQ(item->isEnabled(), !(c.kind == Kind::Command && c.served == Served::Nothing));
        if (*c.menu)
            inMenu[QString::fromLatin1(c.menu)] << QString::fromLatin1(c.name);
    }
    for (auto it = inMenu.cbegin(); it != inMenu.cend(); ++it) {
        QStringList listed;
        for (QAction* child : bar.item(it.key())->menu()->actions())
            listed << child->objectName();
        EXPECT_EQ(listed, it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(bar.item("WindowsAbout")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar.item("FileQuit")->menuRole(), QAction::QuitRole);
}

TEST_F(MenuBarTest, NoTwoCommandsShareAShortcut) {
    QSet<QString> seen;
    for (const ItemCase& c : kItems) {
        if (!*c.shortcut)
            continue;
        const QString keys = QKeySequence(QString::fromLatin1(c.shortcut)).toString();
        EXPECT_FALSE(seen.contains(keys)) << c.name;
        seen.insert(keys);
    }
}

TEST_F(MenuBarTest, LookupIgnoresCaseAndWindowAccessorsGiveTheSameItems) {
    MenuBar1& bar = MenuBar1::instance();
    EXPECT_EQ(bar.item("plotfossil"), bar.item("PlotFossil"));
    EXPECT_EQ(bar.item("NoSuchItem"), nullptr);
    Window1* w = Window1::instance();
    EXPECT_EQ(w->PlotFossil(), PlotFossil());
    EXPECT_EQ(w->SavePlotPDF(), bar.item("SavePlotPDF"));
    EXPECT_EQ(w->UntitledSeparator3(), bar.item("UntitledSeparator3"));
    PlotCircle()->setChecked(true);
    EXPECT_TRUE(w->PlotCircle()->isChecked());
}

// Choosing an item runs its handler with the mark as it was: Qt's own toggle is undone, so a
// handler that inverts its mark leaves it inverted exactly once.
TEST_F(MenuBarTest, ChoosingAnItemLeavesTheCheckMarkToItsHandler) {
    for (const ItemCase& c : kItems) {
        if (c.kind != Kind::Command || c.served == Served::Quit)
            continue;
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QAction* item = MenuBar1::instance().item(name);
        bool markSeenByHandler = true;
        MenuBar1::instance().handlers().bind(name, [&] {
            markSeenByHandler = item->isChecked();
            item->setChecked(!item->isChecked());
            return true;
        });
        item->setEnabled(true);
        item->trigger();
        EXPECT_FALSE(markSeenByHandler);
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(item->isChecked());
    }
    // Put the real handlers back for the other tests.
    App::instance().BindMenuHandlers();
    Window1::instance()->AddMenuHandlers();
    for (const char* name : {"FileNew", "SavePlotPDF", "EditUndo", "EditCut", "EditPaste",
                             "EditClear", "EditSelectAll"})
        MenuBar1::instance().item(QString::fromLatin1(name))->setEnabled(false);
}

TEST_F(MenuBarTest, AThrowingHandlerShowsItsMessageAndReportsFalse) {
    ScopedFakeServices fake;
    MenuBar1::instance().handlers().bind(
        "EditCopy", []() -> bool { throw std::out_of_range("index 9 outside 0..4"); });
    MenuBar1::instance().item("EditCopy")->trigger();
    EXPECT_FALSE(MenuBar1::instance().handlers().run("EditCopy"));
    ASSERT_EQ(fake->messages.size(), 2u);
    EXPECT_EQ(fake->messages[0], "index 9 outside 0..4");
    App::instance().BindMenuHandlers();
}

} // namespace

/*
 * Checks the menu bar against a table of all its items: object name, text, shortcut, kind, check
 * box, the menu that holds each item and the single change that choosing it brings about. facts()
 * turns what the program shows and what the fake services recorded into short texts, and a command
 * is judged by the texts that appear only after triggering it. Other tests cover unique shortcuts,
 * case-insensitive lookup, check marks left to the handlers and a handler that throws. Tests that
 * bind their own handlers rebind the real ones afterwards, because MenuBar1 is one instance that
 * later tests share.
 */
#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "support/FakeServices.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <algorithm>
#include <stdexcept>

namespace {

// Titles and submenus carry a menu, separators are only dividers, and commands run a handler.
enum class Kind { Title, Command, Separator, Submenu };
enum class Mark { None, Checkable };

// One row per item, used both for the structure check and for the run-each-command check.
struct ItemCase {
    const char* name;
    const char* text;
    const char* shortcut;
    Kind kind;
    Mark mark;
    // What choosing the item brings about, as one fact of `facts()` below that was not true
    // before; "" for an item that runs nothing, "quit" for the application's own quit.
    const char* command;
    // Rows are grouped under this name and compared in order with the menu's real action list.
    const char* menu; // the title of the menu (or submenu) that holds it; "" for a title
};

// These one-letter aliases keep each table row on one or two lines; they appear only in kItems.
constexpr Kind T = Kind::Title, C = Kind::Command, S = Kind::Separator, M = Kind::Submenu;
constexpr Mark N = Mark::None, X = Mark::Checkable;

// Every item of the bar, in menu order.
const ItemCase kItems[] = {
    {"FileMenu", "&File", "", T, N, "", ""},
    {"FileNew", "New", "Ctrl+N", C, N, "", "FileMenu"},
    {"FileOpen", "Open", "Ctrl+O", C, N, "open Quorvalin/binary", "FileMenu"},
    {"FileImportTextFile", "Import Text File", "Ctrl+Shift+O", C, N, "open text/plain", "FileMenu"},
    {"UntitledSeparator4", "", "", S, N, "", "FileMenu"},
    {"FileSaveModel", "Save Model", "Ctrl+S", C, N, "save Untitled.qvln as Quorvalin/binary",
     "FileMenu"},
    {"FileSavePlot", "Save Plot", "", M, N, "", "FileMenu"},
    {"SavePlotPICT", "PICT", "Ctrl+Shift+S", C, N, "save Untitled.emf as ", "FileSavePlot"},
    {"SavePlotPDF", "PDF", "", C, N, "", "FileSavePlot"},
    {"SavePlotSVG", "SVG", "", C, N, "save  as image/svg", "FileSavePlot"},
    {"UntitledSeparator3", "", "", S, N, "", "FileMenu"},
    {"FilePrint", "Print", "Ctrl+P", C, N, "printer", "FileMenu"},
    {"FileQuit", "E&xit", "", C, N, "quit", "FileMenu"},
    {"EditMenu", "&Edit", "", T, N, "", ""},
    {"EditUndo", "&Undo", "Ctrl+Z", C, N, "", "EditMenu"},
    {"UntitledMenu1", "", "", S, N, "", "EditMenu"},
    {"EditCut", "Cu&t", "Ctrl+X", C, N, "", "EditMenu"},
    {"EditCopy", "&Copy", "Ctrl+C", C, N, "clipboard", "EditMenu"},
    {"EditPaste", "&Paste", "Ctrl+V", C, N, "", "EditMenu"},
    {"EditClear", "&Delete", "", C, N, "", "EditMenu"},
    {"UntitledMenu0", "", "", S, N, "", "EditMenu"},
    {"EditSelectAll", "Select &All", "Ctrl+A", C, N, "", "EditMenu"},
    {"ModelMenu", "Model", "", T, N, "", ""},
    {"ModelAddObjects", "Add Objects", "Ctrl+Shift+N", C, N, "shown Window_AddObjects",
     "ModelMenu"},
    {"ModelRotateObjects", "Rotate Objects", "Ctrl+Alt+R", C, N, "shown RotateDialog", "ModelMenu"},
    {"ModelRescaleObjects", "Rescale Objects", "Ctrl+Shift+R", C, N, "shown RescaleDialog",
     "ModelMenu"},
    {"ModelReverttoUndeformed", "Revert to Undeformed", "", C, N, "asked to revert", "ModelMenu"},
    {"UntitledSeparator1", "", "", S, N, "", "ModelMenu"},
    {"ModelPureShear", "Pure Shear", "Ctrl+Shift+E", C, N, "shown DefinePureShear", "ModelMenu"},
    {"ModelSimpleShear", "Simple Shear", "Ctrl+Shift+W", C, N, "shown DefineSimpleShear",
     "ModelMenu"},
    {"ModelGeneralShear", "General Shear", "Ctrl+Shift+G", C, N, "shown DefineGeneralShear",
     "ModelMenu"},
    {"UntitledSeparator2", "", "", S, N, "", "ModelMenu"},
    {"ModelAnnimate", "Animate", "Ctrl+M", C, N, "shown AnimateDialog", "ModelMenu"},
    {"ModelRepeatwithPreviousParams", "Repeat with Previous Params", "Ctrl+R", C, N, "step 1",
     "ModelMenu"},
    {"PlotMenu", "Plot", "", T, N, "", ""},
    {"PlotCircle", "Circle", "Ctrl+E", C, X, "marked PlotCircle", "PlotMenu"},
    {"PlotBox", "Box", "Ctrl+B", C, X, "marked PlotBox", "PlotMenu"},
    {"PlotTriangle", "Triangle", "Ctrl+T", C, X, "marked PlotTriangle", "PlotMenu"},
    {"PlotLines", "Lines", "Ctrl+L", C, X, "marked PlotLines", "PlotMenu"},
    {"PlotFossil", "Fossil", "Ctrl+F", C, X, "marked PlotFossil", "PlotMenu"},
    {"UntitledSeparator", "", "", S, N, "", "PlotMenu"},
    {"PlotPrincipalAxes", "Principal Axes", "Ctrl+Shift+P", C, X, "marked PlotPrincipalAxes",
     "PlotMenu"},
    {"PlotLNFE", "LNFE", "Ctrl+Shift+L", C, X, "marked PlotLNFE", "PlotMenu"},
    {"PlotParticlePaths", "Particle Paths", "", C, X, "marked PlotParticlePaths", "PlotMenu"},
    {"UntitledSeparator0", "", "", S, N, "", "PlotMenu"},
    {"PlotShowOriginalObjects", "Show Original Objects", "Ctrl+J", C, X,
     "marked PlotShowOriginalObjects", "PlotMenu"},
    {"PlotHideDeformedObjects", "Hide Deformed Objects", "Ctrl+H", C, X,
     "marked PlotHideDeformedObjects", "PlotMenu"},
    {"WindowsMenu", "Windows", "", T, N, "", ""},
    {"WindowsPlotTab", "Plot Tab", "Ctrl+1", C, X, "tab 0", "WindowsMenu"},
    {"WindowsMohrsCircleTab", "Mohrs Circle Tab", "Ctrl+2", C, X, "tab 1", "WindowsMenu"},
    {"WindowsInfoTab", "Info Tab", "Ctrl+3", C, X, "tab 2", "WindowsMenu"},
    {"UntitledSeparator5", "", "", S, N, "", "WindowsMenu"},
    {"WindowsInspector", "Inspector", "Ctrl+Shift+I", C, X, "shown Inspector", "WindowsMenu"},
    {"WindowsAbout", "About", "", C, N, "shown About_Window", "WindowsMenu"},
    {"HelpMenu", "Help", "", T, N, "", ""},
    {"HelpQuorvalinHelp", "Quorvalin Help", "", C, N, "manual", "HelpMenu"},
};

// The "quit" item runs no bound handler, so it is excluded together with every item whose command
// is empty.
bool runsACommand(const ItemCase& c) { return *c.command && QLatin1String(c.command) != "quit"; }

// What the program shows, holds and asks that a menu command can change, one short text each.
QStringList facts(const FakeServices& fake) {
    // The filter keeps the text before the first " (", and a filter without " (" is kept whole.
    // That is why an empty default name or filter leaves a double space or a trailing "as " in
    // rows such as SVG's and PICT's.
    const auto typeName = [](const QString& filter) { return filter.section(" (", 0, 0); };
    QStringList facts;
    facts << "tab " + QString::number(Window1::instance()->TabPanel1()->currentIndex());
    facts << "step " + QString::number(Module_Globals::nstep);
    // Only Plot menu marks are listed, so a Windows menu mark appears in the facts as the tab
    // index instead.
    for (QAction* item : MenuBar1::instance().item("PlotMenu")->menu()->actions())
        if (item->isChecked())
            facts << "marked " + item->objectName();
    // Each visible top-level window counts by class name, so a dialog that a command opens adds
    // "shown" and its class.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            facts << QStringLiteral("shown ") + window->metaObject()->className();
    for (const QString& filter : fake.openFilters)
        facts << "open " + typeName(filter);
    for (const FakeServices::SaveRequest& request : fake.saveRequests)
        facts << "save " + request.defaultName + " as " + typeName(request.filter);
    if (!fake.printerRequests.empty())
        facts << "printer";
    // A caution counts only if it mentions reverting the model, so that other cautions cannot
    // stand in for Revert to Undeformed.
    for (const FakeServices::Caution& caution : fake.cautions)
        if (caution.message.contains("revert the model"))
            facts << "asked to revert";
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData(); data && data->hasImage())
        facts << "clipboard";
    // The manual counts as reached either when something was launched or when a message mentioning
    // the manual was shown, so the test passes whether or not the manual is found.
    const bool manualMissing = std::any_of(fake.messages.begin(), fake.messages.end(),
                                           [](const QString& m) { return m.contains("Manual"); });
    if (!fake.launched.empty() || manualMissing)
        facts << "manual";
    return facts;
}

// The handlers are bound before the window is created, and every test starts from that order.
class MenuBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        App::instance().bindMenuHandlers();
        Window1::instance();
    }
};

TEST_F(MenuBarTest, EveryItemHasItsNameTextShortcutPlaceAndBinding) {
    // The count guards the table itself, so a removed row fails here instead of silently skipping
    // checks.
    ASSERT_EQ(std::size(kItems), 56u);
    MenuBar1& bar = MenuBar1::instance();
    QStringList titles;
    for (QMenu* menu : bar.menus())
        titles << menu->menuAction()->objectName();
    EXPECT_EQ(titles, QStringList({"FileMenu", "EditMenu", "ModelMenu", "PlotMenu", "WindowsMenu",
                                   "HelpMenu"}));

    // Table order per menu is collected here and then compared with each real menu's actions,
    // which catches misplaced or reordered items.
    QHash<QString, QStringList> inMenu; // the names each menu lists, in order
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.name);
        QAction* item = bar.item(QString::fromLatin1(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(item->isSeparator(), c.kind == Kind::Separator);
        EXPECT_EQ(item->menu() != nullptr, c.kind == Kind::Title || c.kind == Kind::Submenu);
        // A separator's text is not compared.
        if (c.kind != Kind::Separator) {
            EXPECT_EQ(item->text(), QString::fromUtf8(c.text));
        }
        // An empty shortcut in the table parses to an empty key sequence, so items without a
        // shortcut must have none.
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(bar.handlers().isBound(QString::fromLatin1(c.name)), runsACommand(c));
        // Commands nothing serves are shown disabled; everything else can be chosen.
        EXPECT_EQ(item->isEnabled(), !(c.kind == Kind::Command && !*c.command));
        // Only the items whose mark the program sets show a check box.
        EXPECT_EQ(item->isCheckable(), c.mark == Mark::Checkable);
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

// Each item runs its own command and no other: choosing it brings about the one new fact its row
// names, so two items whose handlers were swapped fail here.
TEST_F(MenuBarTest, ChoosingEachItemRunsItsOwnCommand) {
    using namespace Module_Globals;
    FileTypes1::_Initialize();
    // A placed model and a true FossilEntered give the commands a model to act on, so each row's
    // fact can appear.
    placeModel(300, 300, 100, {30, -45});
    box = circle = triangle = lines = true;
    FossilEntered = true; // so Plot > Fossil can switch
    pureShear = true;     // so Repeat has a step to repeat
    ex = 0.1;
    // The strains ex and ey are set so that (1 + ex)(1 + ey) = 1.1 × (1/1.1) = 1.
    ey = 1 / 1.1 - 1;
    for (const ItemCase& c : kItems) {
        if (!runsACommand(c))
            continue;
        SCOPED_TRACE(c.name);
        // The window is discarded, the check marks cleared and the clipboard emptied before every
        // item, so no fact from an earlier item counts as new.
        discardWindow();
        clearCheckMarks();
        QGuiApplication::clipboard()->clear();
        const QString command = QString::fromLatin1(c.command);
        // A tab command is chosen while another tab shows.
        if (command.startsWith("tab "))
            Window1::instance()->TabPanel1()->setCurrentIndex((command.back().digitValue() + 1) %
                                                              3);
        // A fresh fake for each item means its records hold only this item's dialogs.
        ScopedFakeServices fake;
        // Each dialog is answered with a cancel, so nothing is opened, saved or printed, and the
        // request itself is still recorded as the fact.
        if (command.startsWith("open"))
            fake->answerOpenFile({});
        if (command.startsWith("save"))
            fake->answerSaveFile({});
        if (command == "printer")
            fake->answerPrinter(false);
        if (command == "asked to revert")
            fake->answerCaution(false);

        const QStringList before = facts(*fake);
        MenuBar1::instance().item(QString::fromLatin1(c.name))->trigger();
        QStringList brought;
        for (const QString& fact : facts(*fake))
            if (!before.contains(fact))
                brought << fact;
        // The item must bring exactly one new fact, the one in its row. Swapped handlers would
        // bring another item's fact, and a handler that did two things would bring two.
        EXPECT_EQ(brought, QStringList{command});
    }
}

TEST_F(MenuBarTest, NoTwoCommandsShareAShortcut) {
    QSet<QString> seen;
    for (const ItemCase& c : kItems) {
        if (!*c.shortcut)
            continue;
        // Shortcuts are compared by the parsed sequences' text, so differently written forms of
        // the same keys collide.
        const QString keys = QKeySequence(QString::fromLatin1(c.shortcut)).toString();
        EXPECT_FALSE(seen.contains(keys)) << c.name;
        seen.insert(keys);
    }
}

TEST_F(MenuBarTest, LookupIgnoresCaseAndWindowAccessorsGiveTheSameItems) {
    MenuBar1& bar = MenuBar1::instance();
    // Lookup ignores case, and an unknown name gives a null pointer, never a new action.
    EXPECT_EQ(bar.item("plotfossil"), bar.item("PlotFossil"));
    EXPECT_EQ(bar.item("NoSuchItem"), nullptr);
    Window1* w = Window1::instance();
    EXPECT_EQ(w->PlotFossil(), PlotFossil());
    EXPECT_EQ(w->SavePlotPDF(), bar.item("SavePlotPDF"));
    EXPECT_EQ(w->UntitledSeparator3(), bar.item("UntitledSeparator3"));
    // The free accessor and the window's accessor return the same action, so a mark set through
    // one is seen through the other.
    PlotCircle()->setChecked(true);
    EXPECT_TRUE(w->PlotCircle()->isChecked());
}

// Choosing an item runs its handler with the mark as it was: Qt's own toggle is undone, so a
// handler that inverts its mark leaves it inverted exactly once.
TEST_F(MenuBarTest, ChoosingAnItemLeavesTheCheckMarkToItsHandler) {
    for (const ItemCase& c : kItems) {
        if (c.mark != Mark::Checkable)
            continue;
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QAction* item = MenuBar1::instance().item(name);
        bool markSeenByHandler = true;
        // The test handler records the mark it finds, then inverts it. Seeing false on the first
        // trigger shows that Qt's own toggle was undone before the handler ran.
        MenuBar1::instance().handlers().bind(name, [&] {
            markSeenByHandler = item->isChecked();
            item->setChecked(!item->isChecked());
            return true;
        });
        // Each checkable item is enabled explicitly so that trigger() reaches its handler.
        item->setEnabled(true);
        item->trigger();
        EXPECT_FALSE(markSeenByHandler);
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(item->isChecked());
    }
    // Put the real handlers back for the other tests.
    App::instance().bindMenuHandlers();
    Window1::instance()->AddMenuHandlers();
    for (const char* name : {"FileNew", "SavePlotPDF", "EditUndo", "EditCut", "EditPaste",
                             "EditClear", "EditSelectAll"})
        MenuBar1::instance().item(QString::fromLatin1(name))->setEnabled(false);
}

TEST_F(MenuBarTest, AThrowingHandlerShowsItsMessageAndReportsFalse) {
    ScopedFakeServices fake;
    MenuBar1::instance().handlers().bind(
        "EditCopy", []() -> bool { throw std::out_of_range("index 9 outside 0..4"); });
    // The handler runs twice, once through the menu and once directly, so two messages are
    // expected and the first carries the exception's text.
    MenuBar1::instance().item("EditCopy")->trigger();
    EXPECT_FALSE(MenuBar1::instance().handlers().run("EditCopy"));
    ASSERT_EQ(fake->messages.size(), 2u);
    EXPECT_EQ(fake->messages[0], "index 9 outside 0..4");
    // The real EditCopy handler is rebound so the throwing one does not reach later tests.
    App::instance().bindMenuHandlers();
}

} // namespace

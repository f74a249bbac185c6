/*
 * Builds the program's main window, with its menu bar, an anchored central panel, a three-page tab
 * panel and each page's controls, and wires the canvases, list box, popup menu, timer and menu
 * commands to the window's handlers. The window lives in a single-instance holder: instance()
 * builds it on demand, while existing() only looks it up. Construction runs Layout, then the
 * controls, then the menu handlers, then the model view. Closing and destruction both give the
 * model view up again while it is still this window's. The page controls sit on the central panel
 * rather than inside the tab pages, so a page change shows and hides them itself and moves the
 * keyboard focus.
 */
#include "mainwindow/Window1.h"
#include "platform/widgets/SingleInstance.h"

#include "app/MenuBar1.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/WindowLayout.h"
#include "platform/widgets/AnchoredPanel.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace window_layout;

namespace {

// Holds the one main window, and both instance() and existing() go through it.
SingleInstance<Window1> single;

// These are shorthands for the panel edges a control stays anchored to when the window resizes.
constexpr int L = AnchoredPanel::Left;
constexpr int T = AnchoredPanel::Top;
constexpr int R = AnchoredPanel::Right;
constexpr int B = AnchoredPanel::Bottom;

// A canvas's events run the window's handlers for that canvas.
void bindCanvas(Window1* w, CanvasWidget* canvas, CanvasFrame (Window1::*paint)(),
                bool (Window1::*mouseDown)(std::int64_t, std::int64_t),
                void (Window1::*mouseDrag)(std::int64_t, std::int64_t),
                void (Window1::*mouseUp)(std::int64_t, std::int64_t),
                void (Window1::*mouseMove)(std::int64_t, std::int64_t),
                void (Window1::*mouseEnter)()) {
    // bind_front ties each member handler to w, so the canvas passes only its own arguments, such
    // as the mouse coordinates.
    canvas->onPaint = std::bind_front(paint, w);
    canvas->onMouseDown = std::bind_front(mouseDown, w);
    canvas->onMouseDrag = std::bind_front(mouseDrag, w);
    canvas->onMouseUp = std::bind_front(mouseUp, w);
    canvas->onMouseMove = std::bind_front(mouseMove, w);
    canvas->onMouseEnter = std::bind_front(mouseEnter, w);
}

} // namespace

Window1* Window1::instance() {
    // The factory builds a window only when the holder has none, and show is handed to the holder
    // along with it.
    return single.instance([] { return new Window1(); }, &Window1::show);
}

// Unlike instance(), this never builds a window.
Window1* Window1::existing() { return single.existing(); }

Window1::Window1() {
    // The main window is the program's first, so from here on every window opens on the screen.
    fitWindowsWhenShown();
    // Closing discards the window; the next request builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Layout must run first, because it installs the central AnchoredPanel that _CreateControls0
    // casts to and the menu bar whose handlers AddMenuHandlers binds.
    Layout();
    CreateControls();
    AddMenuHandlers();
    // The model view is built last, once every control it may reach exists, and is then
    // registered.
    view_ = std::make_unique<MainWindowView>(*this);
    setModelView(view_.get());
}

Window1::~Window1() { release(); }

void Window1::closeEvent(QCloseEvent* event) {
    // The view is released before the base handler closes the window, which WA_DeleteOnClose then
    // deletes.
    release();
    QMainWindow::closeEvent(event);
}

void Window1::release() {
    // This clears the model view only while it is still this window's, so a view set elsewhere
    // stays in place; the destructor's call after closeEvent then does nothing.
    if (&modelView() == view_.get())
        setModelView(nullptr);
}

void Window1::Layout() {
    MenuBar1::instance().installOn(*this);
    setWindowTitle(QStringLiteral("Untitled"));
    auto* panel = new AnchoredPanel(kDesignSize, this);
    panel->setMinimumSize(kMinimumSize);
    setCentralWidget(panel);
    // The window is sized after the menu bar is installed, so sizeFor can add the bar's height to
    // the design size.
    resize(sizeFor(kDesignSize));
}

void Window1::setContentSize(int width, int height) {
    // The content is first enlarged to at least kMinimumSize, then the window's own extras are
    // added, and the result is fitted to the screen.
    fitToScreen(*this, sizeFor(QSize(width, height).expandedTo(kMinimumSize)));
}

QSize Window1::sizeFor(QSize content) {
    // What the menu bar adds to the content, as laid out now.
    layout()->activate();
    // For example, a 1290×780 window whose central widget is 1290×760 adds 20 pixels of height to
    // content.
    return content + size() - centralWidget()->size();
}

void Window1::CreateControls() { _CreateControls0(); }

void Window1::_CreateControls0() {
    // Layout installed this panel as the central widget.
    auto* panel = static_cast<AnchoredPanel*>(centralWidget());

    tabPanel1_ = new QTabWidget(panel);
    tabPanel1_->setObjectName(QStringLiteral("TabPanel1"));
    for (const char* title : {"Plot", "Mohrs Circle", "Info"})
        tabPanel1_->addTab(new QWidget(), QString::fromLatin1(title));
    tabPanel1_->setCurrentIndex(kPlotTab);
    panel->place(tabPanel1_, QRect(20, 14, 1250, 713), L | T | R | B);

    // The pages' controls lie on the panel above the tab panel, so they keep the window's
    // coordinates; each is shown only while its page is selected.
    QList<QPair<QWidget*, int>> onPage;
    // Each control is raised above the tab panel, which was created earlier, and recorded with its
    // page; the order of the add calls is the order in which showPage's focus search tries the
    // controls.
    auto add = [&](QWidget* control, const char* name, int page, QRect rect, int edges) {
        control->setObjectName(QString::fromLatin1(name));
        panel->place(control, rect, edges);
        control->raise();
        onPage.append({control, page});
    };

    textField1_ = new QLineEdit(panel);
    add(textField1_, "TextField1", kPlotTab, QRect(21, 703, 239, 22), L | B);
    textField2_ = new QLineEdit(panel);
    add(textField2_, "TextField2", kPlotTab, QRect(266, 703, 292, 22), L | B);

    canvas1_ = new CanvasWidget(panel);
    add(canvas1_, "Canvas1", kPlotTab, kCanvasRect, L | T | R | B);
    bindCanvas(this, canvas1_, &Window1::Canvas1_Paint, &Window1::Canvas1_MouseDown,
               &Window1::Canvas1_MouseDrag, &Window1::Canvas1_MouseUp, &Window1::Canvas1_MouseMove,
               &Window1::Canvas1_MouseEnter);

    const QRect logRect(21, 52, 683, 673);
    // The log area is told its width in pixels from logRect.
    textArea1_ = new InfoLogArea(logRect.width(), panel);
    add(textArea1_, "TextArea1", kInfoTab, logRect, L | T | R | B);

    textField3_ = new QLineEdit(panel);
    add(textField3_, "TextField3", kPlotTab, QRect(564, 703, 704, 22), L | R | B);

    listbox1_ =
        new ListBox({QStringLiteral("Step"), QStringLiteral("Length"), QStringLiteral("Angle"),
                     QStringLiteral("Incr. Ext."), QStringLiteral("Finite Ext.")},
                    panel);
    add(listbox1_, "Listbox1", kInfoTab, QRect(724, 94, 544, 631), T | R | B);
    listbox1_->onCellBackgroundPaint =
        std::bind_front(&Window1::Listbox1_CellBackgroundPaint, this);
    // The list box is opened after the background painter is bound, so its first cells are painted
    // with it.
    Listbox1_Open();

    popupMenu1_ = new QComboBox(panel);
    popupMenu1_->addItems({QStringLiteral("Triangular bisector 1"),
                           QStringLiteral("Triangular bisector 2"),
                           QStringLiteral("Triangular bisector 3")});
    // The index is set before the signal is connected, so setting up the menu never runs
    // PopupMenu1_Change.
    popupMenu1_->setCurrentIndex(0);
    add(popupMenu1_, "PopupMenu1", kInfoTab, QRect(836, 52, 179, 20), T | R);
    connect(popupMenu1_, &QComboBox::currentIndexChanged, this, &Window1::PopupMenu1_Change);

    label1_ = new QLabel(QStringLiteral("Line to display:"), panel);
    add(label1_, "Label1", kInfoTab, QRect(724, 53, 100, 20), T | R);

    mohrCanvas_ = new CanvasWidget(panel);
    add(mohrCanvas_, "MohrCanvas", kMohrsCircleTab, kCanvasRect, L | T | R | B);
    bindCanvas(this, mohrCanvas_, &Window1::MohrCanvas_Paint, &Window1::MohrCanvas_MouseDown,
               &Window1::MohrCanvas_MouseDrag, &Window1::MohrCanvas_MouseUp,
               &Window1::MohrCanvas_MouseMove, &Window1::MohrCanvas_MouseEnter);

    textField5_ = new QLineEdit(panel);
    add(textField5_, "TextField5", kMohrsCircleTab, QRect(266, 703, 292, 22), L | B);
    textField4_ = new QLineEdit(panel);
    add(textField4_, "TextField4", kMohrsCircleTab, QRect(21, 703, 239, 22), L | B);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Once started, the timer ticks every 100 ms; nothing here starts it.
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, &Window1::Timer1_Action);
    // A run notes every mouse press in the program (eventFilter), not only the button held when
    // its timer ticks.
    qApp->installEventFilter(this);

    // Shows the page's controls. Keys go to the window's focus widget even when the page change
    // hides it, so the focus then moves to the page now shown: its first control that takes keys,
    // or else the tab bar. The new focus is chosen before anything is hidden, since hiding the
    // focus widget would hand the focus to whatever visible control the tab chain reaches first.
    auto showPage = [this, onPage](int page) {
        // The focus is read before any control is hidden; a null focus means there is nothing to
        // move.
        const QWidget* focus = focusWidget();
        bool focusLeaves = false;
        // A single pass shows this page's controls and notes whether the focus is on, or inside, a
        // control of another page.
        for (const auto& [control, itsPage] : onPage)
            if (itsPage == page)
                control->show();
            else if (focus && (control == focus || control->isAncestorOf(focus)))
                focusLeaves = true;
        if (focusLeaves) {
            // The first control added for the page that is enabled and takes Tab focus wins; on
            // the Plot page that is TextField1 whenever it qualifies.
            const auto first = std::ranges::find_if(onPage, [page](const auto& entry) {
                const auto& [control, itsPage] = entry;
                return itsPage == page && control->isEnabled() &&
                       (control->focusPolicy() & Qt::TabFocus);
            });
            // When no control qualifies, the tab bar takes the focus.
            QWidget* next = first != onPage.end() ? first->first : tabPanel1_->tabBar();
            next->setFocus(Qt::OtherFocusReason);
        }
        for (const auto& [control, itsPage] : onPage)
            if (itsPage != page)
                control->hide();
    };
    // The signal is connected only afterwards, so this first call hides the Info and Mohrs Circle
    // controls without running TabPanel1_Change.
    showPage(kPlotTab);
    // showPage, along with the onPage list it holds, is copied into the slot, since the slot
    // outlives this function's locals.
    connect(tabPanel1_, &QTabWidget::currentChanged, this, [this, showPage](int page) {
        showPage(page);
        TabPanel1_Change();
    });
}

// Each accessor looks up its menu action by the object name the menu bar gave it.
QAction* Window1::HelpMenu() const { return menuItem("HelpMenu"); }
QAction* Window1::HelpQuorvalinHelp() const { return menuItem("HelpQuorvalinHelp"); }
QAction* Window1::WindowsMenu() const { return menuItem("WindowsMenu"); }
QAction* Window1::WindowsAbout() const { return menuItem("WindowsAbout"); }
QAction* Window1::WindowsInspector() const { return menuItem("WindowsInspector"); }
QAction* Window1::UntitledSeparator5() const { return menuItem("UntitledSeparator5"); }
QAction* Window1::WindowsInfoTab() const { return menuItem("WindowsInfoTab"); }
QAction* Window1::WindowsMohrsCircleTab() const { return menuItem("WindowsMohrsCircleTab"); }
QAction* Window1::WindowsPlotTab() const { return menuItem("WindowsPlotTab"); }
QAction* Window1::PlotMenu() const { return menuItem("PlotMenu"); }
QAction* Window1::PlotHideDeformedObjects() const { return menuItem("PlotHideDeformedObjects"); }
QAction* Window1::PlotShowOriginalObjects() const { return menuItem("PlotShowOriginalObjects"); }
QAction* Window1::UntitledSeparator0() const { return menuItem("UntitledSeparator0"); }
QAction* Window1::PlotParticlePaths() const { return menuItem("PlotParticlePaths"); }
QAction* Window1::PlotLNFE() const { return menuItem("PlotLNFE"); }
QAction* Window1::PlotPrincipalAxes() const { return menuItem("PlotPrincipalAxes"); }
QAction* Window1::UntitledSeparator() const { return menuItem("UntitledSeparator"); }
QAction* Window1::PlotFossil() const { return menuItem("PlotFossil"); }
QAction* Window1::PlotLines() const { return menuItem("PlotLines"); }
QAction* Window1::PlotTriangle() const { return menuItem("PlotTriangle"); }
QAction* Window1::PlotBox() const { return menuItem("PlotBox"); }
QAction* Window1::PlotCircle() const { return menuItem("PlotCircle"); }
QAction* Window1::ModelMenu() const { return menuItem("ModelMenu"); }
QAction* Window1::ModelRepeatwithPreviousParams() const {
    return menuItem("ModelRepeatwithPreviousParams");
}
QAction* Window1::ModelAnnimate() const { return menuItem("ModelAnnimate"); }
QAction* Window1::UntitledSeparator2() const { return menuItem("UntitledSeparator2"); }
QAction* Window1::ModelGeneralShear() const { return menuItem("ModelGeneralShear"); }
QAction* Window1::ModelSimpleShear() const { return menuItem("ModelSimpleShear"); }
QAction* Window1::ModelPureShear() const { return menuItem("ModelPureShear"); }
QAction* Window1::UntitledSeparator1() const { return menuItem("UntitledSeparator1"); }
QAction* Window1::ModelReverttoUndeformed() const { return menuItem("ModelReverttoUndeformed"); }
QAction* Window1::ModelRescaleObjects() const { return menuItem("ModelRescaleObjects"); }
QAction* Window1::ModelRotateObjects() const { return menuItem("ModelRotateObjects"); }
QAction* Window1::ModelAddObjects() const { return menuItem("ModelAddObjects"); }
QAction* Window1::EditMenu() const { return menuItem("EditMenu"); }
QAction* Window1::EditSelectAll() const { return menuItem("EditSelectAll"); }
QAction* Window1::UntitledMenu0() const { return menuItem("UntitledMenu0"); }
QAction* Window1::EditClear() const { return menuItem("EditClear"); }
QAction* Window1::EditPaste() const { return menuItem("EditPaste"); }
QAction* Window1::EditCopy() const { return menuItem("EditCopy"); }
QAction* Window1::EditCut() const { return menuItem("EditCut"); }
QAction* Window1::UntitledMenu1() const { return menuItem("UntitledMenu1"); }
QAction* Window1::EditUndo() const { return menuItem("EditUndo"); }
QAction* Window1::FileMenu() const { return menuItem("FileMenu"); }
QAction* Window1::FileQuit() const { return menuItem("FileQuit"); }
QAction* Window1::FilePrint() const { return menuItem("FilePrint"); }
QAction* Window1::UntitledSeparator3() const { return menuItem("UntitledSeparator3"); }
QAction* Window1::FileSavePlot() const { return menuItem("FileSavePlot"); }
QAction* Window1::SavePlotSVG() const { return menuItem("SavePlotSVG"); }
QAction* Window1::SavePlotPDF() const { return menuItem("SavePlotPDF"); }
QAction* Window1::SavePlotPICT() const { return menuItem("SavePlotPICT"); }
QAction* Window1::FileSaveModel() const { return menuItem("FileSaveModel"); }
QAction* Window1::UntitledSeparator4() const { return menuItem("UntitledSeparator4"); }
QAction* Window1::FileImportTextFile() const { return menuItem("FileImportTextFile"); }
QAction* Window1::FileOpen() const { return menuItem("FileOpen"); }
QAction* Window1::FileNew() const { return menuItem("FileNew"); }

void Window1::AddMenuHandlers() {
    // Bound through the accessor, so the commands always reach the window that is open now.
    MenuItemRegistry& registry = MenuBar1::instance().handlers();
    // Each command looks the window up when it runs instead of capturing this, because the window
    // is deleted on close and instance() builds a new one when none exists; the handler returns
    // the action's result.
    registry.bind(QStringLiteral("FilePrint"), [] { return instance()->_FilePrint_Action(); });
    registry.bind(QStringLiteral("SavePlotPICT"),
                  [] { return instance()->_SavePlotPICT_Action(); });
    registry.bind(QStringLiteral("SavePlotSVG"), [] { return instance()->_SavePlotSVG_Action(); });
}

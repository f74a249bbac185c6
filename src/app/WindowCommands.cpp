#include "app/About_Window.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "inspector/Inspector.h"
#include "mainwindow/Window1.h"

#include <QAction>
#include <QTabWidget>

namespace {

// Shows tab `tab` with its item `mine` checked and `others` cleared. Declines when the tab is
// shown already. An item that was checked while another tab showed (as a model file can leave
// it) is only cleared, which brings mark and tab back in step.
bool selectTab(int tab, QAction* mine, QAction* other1, QAction* other2) {
    QTabWidget* panel = Window1::instance()->TabPanel1();
    if (panel->currentIndex() == tab)
        return false;
    mine->setChecked(!mine->isChecked());
    if (!mine->isChecked())
        return true;
    panel->setCurrentIndex(tab);
    other1->setChecked(false);
    other2->setChecked(false);
    return true;
}

} // namespace

bool App::_WindowsPlotTab_Action() {
    return selectTab(Window1::kPlotTab, WindowsPlotTab(), WindowsInfoTab(),
                     WindowsMohrsCircleTab());
}

bool App::_WindowsMohrsCircleTab_Action() {
    return selectTab(Window1::kMohrsCircleTab, WindowsMohrsCircleTab(), WindowsInfoTab(),
                     WindowsPlotTab());
}

bool App::_WindowsInfoTab_Action() {
    return selectTab(Window1::kInfoTab, WindowsInfoTab(), WindowsPlotTab(),
                     WindowsMohrsCircleTab());
}

bool App::_WindowsAbout_Action() {
    About_Window* about = About_Window::instance();
    about->show();
    about->raise();
    return true;
}

// Shows the inspector, bringing it back where it was hidden; its check mark is left alone.
bool App::_WindowsInspector_Action() {
    Inspector* inspector = Inspector::instance();
    inspector->show();
    inspector->raise();
    inspector->activateWindow();
    return true;
}

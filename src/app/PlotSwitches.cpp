// The Plot menu's layer switches. Each check mark is the state of its layer; a switch inverts
// it and has the canvases that draw that layer repainted.
#include "app/App.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/CanvasWidget.h"

#include <QAction>

namespace {

enum class Redraw { Plot, PlotAndMohr };

bool toggle(QAction* item, Redraw redraw) {
    item->setChecked(!item->isChecked());
    Window1* window = Window1::instance();
    window->Canvas1()->invalidate();
    // Only the triangle, lines and LNFE also show on the Mohr diagram.
    if (redraw == Redraw::PlotAndMohr)
        window->MohrCanvas()->invalidate();
    return true;
}

} // namespace

bool App::_PlotCircle_Action() { return toggle(PlotCircle(), Redraw::Plot); }
bool App::_PlotBox_Action() { return toggle(PlotBox(), Redraw::Plot); }
bool App::_PlotTriangle_Action() { return toggle(PlotTriangle(), Redraw::PlotAndMohr); }
bool App::_PlotLines_Action() { return toggle(PlotLines(), Redraw::PlotAndMohr); }
bool App::_PlotPrincipalAxes_Action() { return toggle(PlotPrincipalAxes(), Redraw::Plot); }
bool App::_PlotLNFE_Action() { return toggle(PlotLNFE(), Redraw::PlotAndMohr); }
bool App::_PlotShowOriginalObjects_Action() {
    return toggle(PlotShowOriginalObjects(), Redraw::Plot);
}
bool App::_PlotHideDeformedObjects_Action() {
    return toggle(PlotHideDeformedObjects(), Redraw::Plot);
}

// Without imported outlines the Fossil mark cannot change and nothing is redrawn.
bool App::_Plotfossil_Action() {
    if (!Module_Globals::FossilEntered)
        return true;
    return toggle(PlotFossil(), Redraw::Plot);
}

// Without marker lines there are no paths: the mark stays, but the plot is still redrawn.
bool App::_PlotParticlePaths_Action() {
    if (Module_Globals::nlines < 1) {
        Window1::instance()->Canvas1()->invalidate();
        return true;
    }
    return toggle(PlotParticlePaths(), Redraw::Plot);
}

#include "model/Module_Globals.h"

#include "model/ModelView.h"
#include "model/outline/OutlineExtent.h"

#include <cmath>

namespace Module_Globals {

void RevertModel() {
    for (int i = 1; i <= 4; ++i)
        BoxCoords(i) = InitBoxCoords(i);
    // The circle keeps no undeformed copy; its points are laid out again as the generator does.
    for (int j = 1; j <= 72; ++j) {
        const double t = (j - 1) * 0.08726646259968955;
        circCoords(j) =
            Vertex{CircCenter.x + circRad * std::sin(t), CircCenter.y - circRad * std::cos(t)};
    }
    for (int k = 1; k <= 9; ++k)
        TriCoords(k) = InitTriCoords(k);
    for (int m = 1; m <= 3; ++m)
        prevTriLength(m) = firstTriLength(m);
    if (nlines >= 1) {
        for (std::int64_t i = 1; i <= nlines; ++i) {
            LnCoords(i, 1) = InitLnCoords(i, 1);
            LnCoords(i, 2) = InitLnCoords(i, 2);
            prevLength(i) = firstLength(i);
        }
        ParticlePaths.resize(2 * nlines, 0);
    }
    for (std::int64_t f = 1; f <= nFossil; ++f)
        for (std::int64_t v = 1; v <= nVertFossil(f); ++v)
            fossil(f, v) = initfossil(f, v);
    nstep = 0;
    modelView().tableCleared();
    modelView().runStarted();
    AddtoAllLines();
}

void Rescalefossil() {
    // The extent of the outlines themselves, whatever their units and sign.
    OutlineExtent extent;
    for (std::int64_t f = 1; f <= nFossil; ++f)
        for (std::int64_t v = 1; v <= nVertFossil(f); ++v)
            extent.add(fossil(f, v));
    ModelView& view = modelView();
    const double w = view.canvasSize().width();
    const double h = view.canvasSize().height();
    const double dx = extent.width();
    const double dy = extent.height();
    const Vertex centre = extent.centre();
    const double s = extent.scaleToHalf(w, h);
    // Each vertex is taken relative to the centre before scaling: scaling a coordinate far from
    // the origin first could overflow, though its distance from the centre never does.
    for (std::int64_t f = 1; f <= nFossil; ++f)
        for (std::int64_t v = 1; v <= nVertFossil(f); ++v) {
            Vertex& p = fossil(f, v);
            p.x = (p.x - centre.x) * s + w / 2;
            p.y = (p.y - centre.y) * s + h / 2;
            initfossil(f, v) = p;
        }

    CircCenter = Vertex{w / 2, h / 2};
    circRad = (dx > dy ? dx * s : dy * s) / 2;
    LoadCircle();
    const double r = circRad;
    BoxCoords(0) = CircCenter;
    BoxCoords(1) = Vertex{CircCenter.x - r, CircCenter.y - r};
    BoxCoords(2) = Vertex{CircCenter.x + r, CircCenter.y - r};
    BoxCoords(3) = Vertex{CircCenter.x + r, CircCenter.y + r};
    BoxCoords(4) = Vertex{CircCenter.x - r, CircCenter.y + r};
    for (int k = 0; k <= 4; ++k)
        InitBoxCoords(k) = BoxCoords(k);
    LoadTri();
    nlines = 0;
    nstep = 0;

    view.tableCleared();
    view.linesChanged();
    // Cleared twice on purpose: listing the lines afresh shows the first object's rows, read from
    // the measurements of the model being replaced, and those must go before the outline's step 0
    // is measured.
    view.tableCleared();
    AddtoAllLines();
    view.setMark(QStringLiteral("PlotFossil"), true);
    view.modelChanged();
}

} // namespace Module_Globals

/*
 * Moves the model's stored properties between the shared Module_Globals and an Image.
 * pairWithModel names each pair once, and the three transfers differ only in the lambda they hand
 * it: copy out, move in, or swap. After copying out or swapping, takeBounds records the fossil and
 * step-table bounds that the file stores beside the arrays.
 */
#include "model/file/ModelFileLayout.h"

#include <utility>

namespace model_file {

namespace {

// Hands each model property of the image to f together with the model's own, so copying in
// and copying out list them once.
template <typename F> void pairWithModel(Image& m, F&& f) {
    namespace G = Module_Globals;
    // The bounds, canvas size, marks and log are not listed here, so every transfer leaves those
    // image fields as they were.
    f(m.box, G::box);
    f(m.circle, G::circle);
    f(m.triangle, G::triangle);
    f(m.lines, G::lines);
    f(m.FossilEntered, G::FossilEntered);
    f(m.nlines, G::nlines);
    f(m.nstep, G::nstep);
    f(m.nFossil, G::nFossil);
    f(m.BoxCoords, G::BoxCoords);
    f(m.circCoords, G::circCoords);
    f(m.TriCoords, G::TriCoords);
    f(m.InitBoxCoords, G::InitBoxCoords);
    f(m.InitTriCoords, G::InitTriCoords);
    f(m.CircCenter, G::CircCenter);
    f(m.circRad, G::circRad);
    f(m.LnCoords, G::LnCoords);
    f(m.InitLnCoords, G::InitLnCoords);
    f(m.ParticlePaths, G::ParticlePaths);
    f(m.fossil, G::fossil);
    f(m.initfossil, G::initfossil);
    f(m.nVertFossil, G::nVertFossil);
    f(m.firstTriLength, G::firstTriLength);
    f(m.prevTriLength, G::prevTriLength);
    f(m.firstLength, G::firstLength);
    f(m.prevLength, G::prevLength);
    f(m.allLines, G::allLines);
    f(m.ex, G::ex);
    f(m.ey, G::ey);
    f(m.gam, G::gam);
    f(m.UnDeformedOpacity, G::UnDeformedOpacity);
    f(m.nFrames, G::nFrames);
    f(m.pureShear, G::pureShear);
    f(m.TriBisectors, G::TriBisectors);
    f(m.ShowUndeformed, G::ShowUndeformed);
    f(m.noColorByStrain, G::noColorByStrain);
    f(m.undeformedGray, G::undeformedGray);
    f(m.boxStyle, G::boxStyle);
    f(m.fossilStyle, G::fossilStyle);
    f(m.circleStyle, G::circleStyle);
    f(m.triStyle, G::triStyle);
    f(m.PaxesStyle, G::PaxesStyle);
    f(m.LNFEstyle, G::LNFEstyle);
    f(m.shortStyle, G::shortStyle);
    f(m.lengStyle, G::lengStyle);
    f(m.longStyle, G::longStyle);
    f(m.lineStyle, G::lineStyle);
}

} // namespace

// The array bounds the file stores beside the arrays.
void Image::takeBounds() {
    fossilSlots = fossil.ubound(1);
    vertexSlots = fossil.ubound(2);
    // allLines is indexed by object and then step, so these are its object count and last stored
    // step.
    objectsInTable = allLines.ubound(1);
    stepsInTable = allLines.ubound(2);
}

Image Image::fromModel() {
    Image m;
    pairWithModel(m, [](auto& mine, const auto& model) { mine = model; });
    m.takeBounds();
    return m;
}

void Image::toModel() {
    pairWithModel(*this, [](auto& mine, auto& model) { model = std::move(mine); });
}

void Image::tradeWithModel() {
    // Between this call and the second one, the model holds the image's former fields, so nothing
    // may read the model in that interval.
    pairWithModel(*this, [](auto& mine, auto& model) { std::swap(mine, model); });
    takeBounds();
}

} // namespace model_file

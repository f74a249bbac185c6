/*
 * Puts each model global back to its start-up value. Scalars and styles get their default values,
 * and each array is sized as its initializer in Module_Globals.h sizes it. Arrays are recreated in
 * place rather than replaced, so anything still holding one sees the reset model.
 */
#include "model/Module_Globals.h"

namespace Module_Globals {

namespace {

// Arrays are resized rather than replaced, so anything holding on to one keeps seeing the model.
template <typename T> void recreate(Array1<T>& a, long long upperBound) {
    a.resize(upperBound);
    // The fill clears whatever the resize leaves in place from earlier use, so every element is
    // T{} afterwards.
    a.fill(T{});
}

template <typename T> void recreate(Array2<T>& a, long long upperBound1, long long upperBound2) {
    a.resize(upperBound1, upperBound2);
    a.fill(T{});
}

} // namespace

void resetToCreation() {
    box = false;
    circle = false;
    triangle = false;
    lines = false;
    FossilEntered = false;
    nlines = 0;
    nFossil = 0;
    recreate(nVertFossil, 1);
    nstep = 0;

    recreate(BoxCoords, 4);
    CircCenter = Vertex{};
    circRad = 0;
    recreate(circCoords, 72);
    recreate(TriCoords, 9);
    recreate(LnCoords, 4, 2);
    recreate(fossil, 1, 400);

    recreate(InitBoxCoords, 4);
    recreate(InitTriCoords, 9);
    recreate(InitLnCoords, 4, 2);
    recreate(initfossil, 1, 400);

    // Room for 8 line ends (2 ends × 4 lines, as LnCoords holds), with only step 0. visitPoints
    // reads ParticlePaths(p, s) for p up to 2 * nlines and s up to nstep.
    recreate(ParticlePaths, 8, 0);
    recreate(allLines, 3, 1);
    recreate(firstLength, 4);
    recreate(prevLength, 4);
    recreate(firstTriLength, 3);
    recreate(prevTriLength, 3);

    recreate(Langle, 4);
    boxLines = false;
    draggingObjects = false;

    ex = 0;
    ey = 0;
    gam = 0;
    pureShear = false;
    SimpleShear = false;
    GeneralShear = false;
    nFrames = 0;
    kFrame = 0;

    boxStyle = Style{};
    circleStyle = Style{};
    triStyle = Style{};
    fossilStyle = Style{};
    PaxesStyle = Style{};
    LNFEstyle = Style{};
    shortStyle = Style{};
    lengStyle = Style{};
    longStyle = Style{};
    recreate(lineStyle, 4);
    noColorByStrain = false;
    TriBisectors = false;
    undeformedGray = false;
    UnDeformedOpacity = 0;
    ShowUndeformed = false;
}

} // namespace Module_Globals

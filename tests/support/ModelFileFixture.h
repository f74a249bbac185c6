#pragma once

#include "model/ModelView.h"
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "support/FileContents.h"
#include "support/PlaceModel.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// A model that uses every part of the file: two lines, two steps, a fossil outline, styles off
// their defaults, and in the view some check marks and a log with text beyond ASCII.
inline void buildRichModel() {
    using namespace Module_Globals;
    box = triangle = lines = true;
    placeModel(400, 300, 120, {30, 120});
    ex = 0.25;
    ey = -0.2;
    stepModel(StepKind::Pure);
    gam = 0.4;
    stepModel(StepKind::Simple);

    FossilEntered = true;
    nFossil = 1;
    nVertFossil(1) = 5;
    for (int v = 1; v <= 5; ++v) {
        fossil(1, v) = {300.0 + 10 * v, 250.5 - 3 * v * v};
        initfossil(1, v) = {290.0 + 10 * v, 240.25 + v};
    }

    boxStyle = {1.5f, 0x123456, 37.5, 0xFF8000, 62.5, 0};
    lineStyle(2) = {2.25f, 0, 0, 0x00A0B0, 80, 0};
    PaxesStyle = {4.5f, 0, 0, 0x8000FF, 30, 0};
    shortStyle.lineDash = 1;
    longStyle.lineColor = 0xABCDEF;
    nFrames = 37;
    UnDeformedOpacity = 20;
    TriBisectors = undeformedGray = true;

    for (const char* item : {"PlotBox", "PlotFossil", "PlotLNFE", "WindowsInfoTab"})
        modelView().setMark(QString::fromLatin1(item), true);
    modelView().appendLog(
        QStringLiteral("Start of Run\n\u03b3 = 0.4, \u03bb' = 1.2 \u2014 \u00e9tape 2\n"));
}

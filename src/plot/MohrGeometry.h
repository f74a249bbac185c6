#pragma once

#include "model/Records.h"

#include <optional>

// Where the Mohr's circle diagram lies on a canvas of a given size: the origin and scale that turn
// diagram values (λ' = 1/λ, γ' = γ/λ) into canvas pixels, and the circle itself. The screen and
// the SVG export both place the diagram with this one routine, so the two always agree.
//
// A diagram point (λ', γ') lies at canvas pixel
//     (xOffset + λ' × scaleFactor, yOffset − γ' × scaleFactor).
struct MohrGeometry {
    // The strain ellipse fitted to the deformed circle at the time of the call.
    double maxStretch = 0; // 0 when the fit was rejected
    double minStretch = 0;
    double maxAxisAngle = 0; // degrees counter-clockwise from the horizontal
    double lnfeAngle1 = 0;   // not finite when there is no line of no finite elongation
    double lnfeAngle2 = 0;

    // False for a rejected fit (or stretches that give no finite circle): then there is no
    // circle to draw, and the λ' values below stand for an undeformed circle so the axes still
    // have a sensible extent.
    bool hasCircle = false;

    double lambdaPrime1 = 1; // 1 / maxStretch², the circle's left end
    double lambdaPrime2 = 1; // 1 / minStretch², the circle's right end
    double mohrRadius = 0;   // in diagram units
    double tickStep = 0.5;   // between axis ticks, in diagram units
    // Ticks k = 1, 2, ... at k × tickStep: on the λ' axis up to 50 pixels right of the circle,
    // on the γ' axis (up and down alike) as far as the circle reaches; 100 at the most.
    int lambdaTicks = 0;
    int gammaTicks = 0;

    double xOffset = 150;   // canvas pixel of λ' = 0
    double yOffset = 0;     // canvas pixel of γ' = 0: half the canvas's height
    double scaleFactor = 1; // canvas pixels per diagram unit, at least 1
    double centerX = 0;     // canvas pixel of the circle's centre
    double centerY = 0;
};

// Lays the diagram out for the given stretches on a width × height canvas.
MohrGeometry mohrGeometry(double maxStretch, double minStretch, int width, int height);

// Fits the strain ellipse to the model's circle marker now and lays the diagram out for it.
MohrGeometry mohrGeometryOfModel(int width, int height);

// The colour of an object's point on the diagram by the signs of its extension since step 0 and
// in the last increment: longer and lengthening, shorter but lengthening, shorter and shortening,
// or longer but shortening (which each drawing shows in its own colour, `longerButShortening`).
// None while either extension is exactly 0 (or not a number).
std::optional<Color> mohrPointColor(const LineData& r, Color longerButShortening);

// Where an object measured at `angle` degrees lies on the circle: at twice its angle from the
// long axis.
Vertex mohrPoint(const MohrGeometry& g, double angle);

// Where the label of the point lies: 15 pixels further out from the centre, across and up or
// down. A point level with the centre, or straight above or below it, has its label below or to
// the right, also when rounding has put it a hair's breadth the other way.
Vertex mohrLabelPoint(const Vertex& centre, const Vertex& point);

#pragma once

#include "model/Records.h"
#include "platform/core/Array.h"

#include <QString>
#include <cstdint>

// The whole strain model. Every subsystem reads and writes these directly; there is no model
// object and no second copy. Arrays are used from index 1 except BoxCoords(0) (the model centre),
// lineStyle(0) (the style for all lines) and step 0 of the history tables (the undeformed state).
namespace Module_Globals {

// Degrees per radian; every conversion between the two uses this literal.
inline constexpr double kDegreesPerRadian = 57.2957795131;

// Objects present and counts
inline bool box = false;
inline bool circle = false;
inline bool triangle = false;
inline bool lines = false;
inline bool FossilEntered = false;
inline std::int64_t nlines = 0;
inline std::int64_t nFossil = 0;
inline Array1<std::int64_t> nVertFossil(1);
inline std::int64_t nstep = 0;

// Current geometry
inline Array1<Vertex> BoxCoords(4);
inline Vertex CircCenter;
inline double circRad = 0;
inline Array1<Vertex> circCoords(72);
inline Array1<Vertex> TriCoords(9);
inline Array2<Vertex> LnCoords(4, 2);
inline Array2<Vertex> fossil(1, 400);

// Undeformed copies
inline Array1<Vertex> InitBoxCoords(4);
inline Array1<Vertex> InitTriCoords(9);
inline Array2<Vertex> InitLnCoords(4, 2);
inline Array2<Vertex> initfossil(1, 400);

// History
inline Array2<Vertex> ParticlePaths(8, 0);
inline Array2<LineData> allLines(3, 1);
inline Array1<double> firstLength(4);
inline Array1<double> prevLength(4);
inline Array1<double> firstTriLength(3);
inline Array1<double> prevTriLength(3);

// Placing the objects
inline Array1<double> Langle(4);
inline bool boxLines = false;
inline bool draggingObjects = false;

// Deformation parameters
inline double ex = 0;
inline double ey = 0;
inline double gam = 0;
inline bool pureShear = false;
inline bool SimpleShear = false;
inline bool GeneralShear = false;
inline std::int64_t nFrames = 0;
inline std::int64_t kFrame = 0;

// Display options and styles
inline Style boxStyle;
inline Style circleStyle;
inline Style triStyle;
inline Style fossilStyle;
inline Style PaxesStyle;
inline Style LNFEstyle;
inline Style shortStyle;
inline Style lengStyle;
inline Style longStyle;
inline Array1<Style> lineStyle(4);
inline bool noColorByStrain = false;
inline bool TriBisectors = false;
inline bool undeformedGray = false;
inline double UnDeformedOpacity = 0;
inline bool ShowUndeformed = false;

// Puts every property back to its value at program start (tests start from here).
void resetToCreation();

// Whether the model holds any object to deform, measure or draw a diagram of.
inline bool anyObject() { return box || circle || triangle || lines || FossilEntered; }

// Marker generators
void LoadCircle();
void LoadTri();
void LoadLines();

// Deformation increments; the caller advances nstep and sets the parameters first.
void CalcLineLengths();
void PureT();
void SimpleT();
void GeneralT();

// Least-squares strain ellipse through the deformed circle; maxStretch 0 marks a rejected fit.
void EllipseFit(double& maxAxisLength, double& minAxisLength, double& maxStretch,
                double& minStretch, double& maxAxisAngle, double& minAxisAngle, double& lnfeAngle1,
                double& lnfeAngle2);

// Measures every bisector and line at step nstep and adds the step's row to the step table.
void AddtoAllLines();

// Back to step 0 from the undeformed copies, opening a new run in the log.
void RevertModel();
// Fits freshly imported fossil outlines to the plot canvas and makes them the undeformed state.
void Rescalefossil();

// The model file. Both report success; the reader changes nothing unless the whole file is valid.
bool WriteBinaryStream(const QString& path);
bool OpenBinaryStream(const QString& path);

} // namespace Module_Globals

/*
 * Writes the model globals into one QDataStream byte buffer through overloaded write helpers, so
 * tests compare model states by comparing byte arrays. Integers other than bool are widened to
 * qint64, so fields of different integer widths take the same number of bytes. Arrays write their
 * upper bounds first, then every element from index 0, row by row for two dimensions. Points,
 * styles and line data go through their own stream operators.
 */
#pragma once

#include "model/Module_Globals.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

// Every model property, bounds included, as bytes: two snapshots are equal exactly when the
// model is byte for byte the same.
namespace model_snapshot_detail {

inline QDataStream& operator<<(QDataStream& out, const Vertex& v) { return out << v.x << v.y; }
inline QDataStream& operator<<(QDataStream& out, const Style& s) {
    return out << s.lineWeight << s.fillColor << s.fillOpacity << s.lineColor << s.lineOpacity
               << qint64(s.lineDash);
}
inline QDataStream& operator<<(QDataStream& out, const LineData& d) {
    return out << d.length << d.angle << d.incrExt << d.finiteExt;
}
template <typename T> void write(QDataStream& out, const T& value) {
    // bool is left out so flags keep QDataStream's own bool form instead of becoming eight bytes.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        out << qint64(value);
    else
        out << value;
}
template <typename T> void write(QDataStream& out, const Array1<T>& a) {
    // With the bound written first, two arrays that agree on shared elements but differ in size
    // still give different bytes.
    out << qint64(a.ubound());
    for (long long i = 0; i <= a.ubound(); ++i)
        write(out, a(i));
}
template <typename T> void write(QDataStream& out, const Array2<T>& a) {
    out << qint64(a.ubound(1)) << qint64(a.ubound(2));
    for (long long i = 0; i <= a.ubound(1); ++i)
        for (long long j = 0; j <= a.ubound(2); ++j)
            write(out, a(i, j));
}

} // namespace model_snapshot_detail

inline QByteArray modelSnapshot() {
    using namespace Module_Globals;
    using namespace model_snapshot_detail;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The fold writes its arguments left to right, so the order of arguments in the calls below
    // fixes the byte layout.
    const auto all = [&](const auto&... values) { (write(out, values), ...); };
    all(box, circle, triangle, lines, FossilEntered, nlines, nFossil, nVertFossil, nstep);
    all(BoxCoords, CircCenter, circRad, circCoords, TriCoords, LnCoords, fossil);
    all(InitBoxCoords, InitTriCoords, InitLnCoords, initfossil);
    all(ParticlePaths, allLines, firstLength, prevLength, firstTriLength, prevTriLength);
    all(Langle, boxLines, draggingObjects);
    all(ex, ey, gam, pureShear, SimpleShear, GeneralShear, nFrames, kFrame);
    all(boxStyle, circleStyle, triStyle, fossilStyle, PaxesStyle, LNFEstyle, shortStyle, lengStyle,
        longStyle, lineStyle);
    all(noColorByStrain, TriBisectors, undeformedGray, UnDeformedOpacity, ShowUndeformed);
    return bytes;
}

#pragma once

#include "model/ModelView.h"
#include "model/Module_Globals.h"
#include "model/PointMaps.h"
#include "model/outline/FossilCapacity.h"
#include "platform/core/BinaryStream.h"

#include <QByteArray>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

// The model file: one copy of everything the file holds, and the one description of the order
// in which it is held (modelFileLayout), walked by the writer and by the reader alike.
namespace model_file {

inline constexpr char kHeader[] = "Quorvalin3binaryfile";

// The menu items whose check marks the file holds, in file order.
inline constexpr std::array<const char*, 12> kStoredMarks = {
    "PlotBox",        "PlotCircle",        "PlotTriangle",
    "PlotLines",      "PlotFossil",        "PlotPrincipalAxes",
    "PlotLNFE",       "PlotParticlePaths", "PlotShowOriginalObjects",
    "WindowsPlotTab", "WindowsInfoTab",    "WindowsInspector"};

// The model's stored properties by their model names, plus the fields that live outside the
// model: the array bounds, the plot canvas size, the check marks and the Info log.
struct Image {
    bool box = false, circle = false, triangle = false, lines = false, FossilEntered = false;
    std::int64_t nlines = 0, nstep = 0, nFossil = 0;
    std::int64_t fossilSlots = 0, vertexSlots = 0;     // upper bounds of fossil and initfossil
    std::int64_t objectsInTable = 0, stepsInTable = 0; // upper bounds of allLines
    Array1<Vertex> BoxCoords, circCoords, TriCoords, InitBoxCoords, InitTriCoords;
    Vertex CircCenter;
    double circRad = 0;
    Array2<Vertex> LnCoords, InitLnCoords, ParticlePaths, fossil, initfossil;
    Array1<std::int64_t> nVertFossil;
    Array1<double> firstTriLength, prevTriLength, firstLength, prevLength;
    Array2<LineData> allLines;
    std::int64_t canvasWidth = 0, canvasHeight = 0;
    double ex = 0, ey = 0, gam = 0, UnDeformedOpacity = 0;
    std::int64_t nFrames = 0;
    bool pureShear = false, TriBisectors = false, ShowUndeformed = false, noColorByStrain = false,
         undeformedGray = false;
    std::array<bool, 12> marks{};
    Style boxStyle, fossilStyle, circleStyle, triStyle, PaxesStyle, LNFEstyle;
    Style shortStyle, lengStyle, longStyle;
    Array1<Style> lineStyle;
    QByteArray log; // UTF-8

    // A copy of the model's current properties; the fields outside the model stay empty.
    static Image fromModel();
    // Moves the model properties into the model, so a large model is never held twice.
    void toModel();
    // Trades the model properties with the model's own, so the model can be written without a
    // copy of it: a second call trades them back.
    void tradeWithModel();

private:
    void takeBounds();
};

// The current model, with the view's plot size, check marks and log, as a model file's bytes.
QByteArray toBytes();

// Reads a whole model file's bytes into the model and the view. False, with nothing changed,
// when the bytes are not a model file this program can hold.
bool fromBytes(QByteArrayView bytes);
// The same from an open file, read no further than the header of a file that is none of ours,
// and for one of ours no further than its counts and the longest log the window holds allow.
bool fromFile(QIODevice& file);

// Writes the fields into a byte buffer.
class Writer {
public:
    bool header() {
        out.writeShortText(kHeader);
        return true;
    }
    void flag(bool& b) { out.writeBool(b); }
    void number(double& d) { out.writeDouble(d); }
    // 64-bit counts and sizes are stored as their low 32 bits.
    void int32(std::int64_t& n) { out.writeInt32(static_cast<std::int32_t>(n)); }
    void point(Vertex& v) {
        number(v.x);
        number(v.y);
    }
    void weight(float& w) { out.writeDouble(w); }
    void color(Color& c) {
        for (int shift : {16, 8, 0})
            out.writeInt32(static_cast<std::int32_t>((c >> shift) & 0xFF));
    }
    bool rest(QByteArray& bytes) {
        out.writeRaw(bytes);
        return true;
    }
    // The writer trusts the model's own counts, and writes the arrays as the model holds them.
    bool fits(std::int64_t, std::int64_t) { return true; }
    bool check(bool) { return true; }
    template <typename Array, typename... Bounds> void size(Array&, Bounds...) {}

    BinaryWriter out;
};

// Reads the fields from a whole file's bytes, refusing any count that the model cannot hold or
// that asks for more bytes than remain, and any number that is not finite: the program never
// writes one, and every drawing, measurement and fit would carry it along.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : in(bytes) {}
    explicit Reader(QIODevice& file) : in(file) {}

    bool header() {
        return QString::fromLatin1(in.readShortText())
                   .compare(QLatin1String(kHeader), Qt::CaseInsensitive) == 0;
    }
    void flag(bool& b) { b = in.readBool(); }
    void number(double& d) {
        d = in.readDouble();
        finite = finite && std::isfinite(d);
    }
    void int32(std::int64_t& n) { n = in.readInt32(); }
    void point(Vertex& v) {
        number(v.x);
        number(v.y);
    }
    // A weight beyond single precision would narrow to an infinite one.
    void weight(float& w) {
        const double d = in.readDouble();
        finite = finite && std::abs(d) <= std::numeric_limits<float>::max();
        w = finite ? static_cast<float>(d) : 0;
    }
    void color(Color& c) {
        c = 0;
        for (int shift : {16, 8, 0})
            c |= (static_cast<Color>(in.readInt32()) & 0xFF) << shift;
    }
    // The log, in UTF-8, which takes at most three bytes for each UTF-16 unit: more bytes than
    // three times the capacity are too long a log without reading them.
    bool rest(QByteArray& bytes) {
        if (in.remaining() > 3 * kLogCapacity)
            return false;
        bytes = in.readRest();
        return in.ok();
    }
    // count items of bytesEach bytes still lie ahead (a negative count never does).
    bool fits(std::int64_t count, std::int64_t bytesEach) {
        return in.ok() && count >= 0 && count <= in.remaining() / bytesEach;
    }
    bool check(bool condition) { return in.ok() && finite && condition; }
    template <typename Array, typename... Bounds> void size(Array& a, Bounds... bounds) {
        a.resize(bounds...);
    }

    BinaryReader in;
    bool finite = true; // every number read so far
};

// Every field of the file in file order. Returns false as soon as a reader finds the file
// unfit; a reader resizes the arrays of m to the stored bounds as they are reached.
template <typename Io> bool modelFileLayout(Io& io, Image& m) {
    constexpr std::int64_t kPoint = 16, kInt = 4, kEntry = 32;
    if (!io.header())
        return false;

    io.flag(m.box);
    for (int k = 0; k <= 4; ++k)
        io.point(m.BoxCoords(k));
    io.flag(m.circle);
    io.number(m.circRad);
    io.point(m.CircCenter);
    for (int k = 1; k <= 72; ++k)
        io.point(m.circCoords(k));
    io.flag(m.triangle);
    for (int k = 1; k <= 9; ++k)
        io.point(m.TriCoords(k));
    io.flag(m.lines);
    io.int32(m.nlines);
    const std::int64_t N = m.nlines;
    if (!io.check(N >= 0 && N <= 4))
        return false;
    for (std::int64_t i = 1; i <= N; ++i)
        for (int j = 1; j <= 2; ++j)
            io.point(m.LnCoords(i, j));

    io.int32(m.nstep);
    const std::int64_t S = m.nstep;
    // Every step holds the path points and, further on, at least the N + 3 table entries.
    if (!io.check(S >= 0) || !io.fits(S + 1, 2 * N * kPoint + (N + 3) * kEntry))
        return false;
    io.size(m.ParticlePaths, 2 * N, S);
    for (std::int64_t p = 1; p <= 2 * N; ++p)
        for (std::int64_t k = 0; k <= S; ++k)
            io.point(m.ParticlePaths(p, k));

    io.flag(m.FossilEntered);
    io.int32(m.nFossil);
    io.int32(m.fossilSlots);
    io.int32(m.vertexSlots);
    const std::int64_t F = m.nFossil;
    // Each outline is stored twice, each time behind its vertex count.
    if (!io.fits(F, 2 * kInt) || !io.check(m.fossilSlots >= F && Module_Globals::fossilArraysFit(
                                                                     m.fossilSlots, m.vertexSlots)))
        return false;
    io.size(m.nVertFossil, F);
    io.size(m.fossil, m.fossilSlots, m.vertexSlots);
    io.size(m.initfossil, m.fossilSlots, m.vertexSlots);
    const auto outlines = [&](auto& points) {
        for (std::int64_t f = 1; f <= F; ++f) {
            io.int32(m.nVertFossil(f));
            const std::int64_t V = m.nVertFossil(f);
            if (!io.check(V <= m.vertexSlots) || !io.fits(V, kPoint))
                return false;
            for (std::int64_t v = 1; v <= V; ++v)
                io.point(points(f, v));
        }
        return true;
    };
    if (!outlines(m.fossil))
        return false;

    for (int k = 0; k <= 4; ++k)
        io.point(m.InitBoxCoords(k));
    for (int k = 1; k <= 9; ++k)
        io.point(m.InitTriCoords(k));
    for (int i = 1; i <= 3; ++i) {
        io.number(m.firstTriLength(i));
        io.number(m.prevTriLength(i));
    }
    for (std::int64_t i = 1; i <= N; ++i)
        for (int j = 1; j <= 2; ++j)
            io.point(m.InitLnCoords(i, j));
    for (std::int64_t i = 1; i <= N; ++i) {
        io.number(m.firstLength(i));
        io.number(m.prevLength(i));
    }
    if (!outlines(m.initfossil))
        return false;

    io.int32(m.objectsInTable);
    io.int32(m.stepsInTable);
    const std::int64_t M = m.objectsInTable, T = m.stepsInTable;
    // The step table and the plot read every object's entries up to the current step.
    if (!io.check(M >= N + 3 && T >= S) || !io.fits(M, (T + 1) * kEntry))
        return false;
    io.size(m.allLines, M, T);
    for (std::int64_t o = 1; o <= M; ++o)
        for (std::int64_t k = 0; k <= T; ++k) {
            LineData& entry = m.allLines(o, k);
            io.number(entry.length);
            io.number(entry.angle);
            io.number(entry.incrExt);
            io.number(entry.finiteExt);
        }
    // The next step's extensions divide by the lengths at step 0 and at the current step. The
    // program measures its objects once they are placed, and a sound model keeps them at least
    // kShortestLength long, so a model with an object to deform holds no shorter ones.
    const bool placed = m.box || m.circle || m.triangle || m.lines || m.FossilEntered;
    for (std::int64_t o = 1; o <= N + 3; ++o)
        if (!io.check(!placed || (m.allLines(o, 0).length >= Module_Globals::kShortestLength &&
                                  m.allLines(o, S).length >= Module_Globals::kShortestLength)))
            return false;

    io.int32(m.canvasWidth);
    io.int32(m.canvasHeight);
    io.number(m.ex);
    io.number(m.ey);
    io.number(m.gam);
    io.number(m.UnDeformedOpacity);
    io.int32(m.nFrames);
    io.flag(m.pureShear);
    io.flag(m.TriBisectors);
    io.flag(m.ShowUndeformed);
    io.flag(m.noColorByStrain);
    io.flag(m.undeformedGray);
    for (bool& mark : m.marks)
        io.flag(mark);

    for (Style* s : {&m.boxStyle, &m.fossilStyle, &m.circleStyle, &m.triStyle}) {
        io.number(s->lineOpacity);
        io.number(s->fillOpacity);
        io.weight(s->lineWeight);
        io.color(s->lineColor);
        io.color(s->fillColor);
    }
    for (std::int64_t i = 0; i <= N; ++i) {
        Style& s = m.lineStyle(i);
        io.number(s.lineOpacity);
        io.weight(s.lineWeight);
        io.color(s.lineColor);
    }
    for (Style* s : {&m.PaxesStyle, &m.LNFEstyle}) {
        io.weight(s->lineWeight);
        io.number(s->lineOpacity);
        io.color(s->lineColor);
    }
    for (Style* s : {&m.shortStyle, &m.lengStyle, &m.longStyle})
        io.int32(s->lineDash);
    for (Style* s : {&m.shortStyle, &m.lengStyle, &m.longStyle})
        io.color(s->lineColor);
    if (!io.check(true))
        return false;

    return io.rest(m.log);
}

} // namespace model_file

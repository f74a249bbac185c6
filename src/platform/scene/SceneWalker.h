#pragma once

#include "platform/scene/Scene.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <span>
#include <vector>

class QFont;

// The one walk over a shape tree that every back-end (the screen renderer, the EMF and PDF
// writers) draws from, so that they agree on where a shape lands, which shapes are left out
// and how they look.
namespace scene {

// Where a shape's own coordinates land in the coordinates the walk began in:
// (x0 + scale * x, y0 + scale * y). Groups scale alike in both directions, so one factor
// also scales every width and size.
struct Placement {
    double x0 = 0;
    double y0 = 0;
    double scale = 1;
    double x(double v) const { return x0 + scale * v; }
    double y(double v) const { return y0 + scale * v; }
    bool operator==(const Placement&) const = default;
};

// An outline: opacity in percent, 0..100, and width in the shape's own units.
struct Pen {
    Color color;
    double width;
    double opacity;
    bool visible() const { return width > 0 && opacity > 0; }
    bool operator==(const Pen&) const = default;
};

// A fill, or the colour of text: opacity in percent, 0..100.
struct Brush {
    Color color;
    double opacity;
    bool visible() const { return opacity > 0; }
    bool operator==(const Brush&) const = default;
};

struct Look {
    Pen pen;
    Brush brush;
};

// What a back-end does with each shape the walk reaches. Only shapes whose numbers are all
// finite and that leave a mark arrive here: a closed shape has a visible outline or fill, a
// segment a visible outline, text a visible colour, some characters and a size; a figure has
// lines. Coordinates are the shape's own, to be placed with `at`, and within the bound (see
// canvas()): a segment, figure, rectangle or oval reaching beyond it arrives cut to it (an oval
// as a figure), and any shape wholly beyond it is left out.
class SceneSink {
public:
    virtual ~SceneSink() = default;
    // The canvas the back-end draws on, in the coordinates the walk began in; none (a null
    // rectangle) for a back-end that sets no limit. The walk keeps what it hands the back-end
    // within a bound some canvas diagonals beyond it, cutting what reaches further (a line is
    // shortened, not bent), since no back-end writes coordinates of any size. No pen is drawn
    // wider than the diagonal either: a wider one would cover no more of the canvas, and far
    // wider ones break the back-ends' strokers into wedges across it.
    virtual QRectF canvas() const { return {}; }
    // Around a group's members; a back-end that draws runs of shapes together ends its runs
    // here, so they never reach across a group's edge.
    virtual void beginGroup() {}
    virtual void endGroup() {}
    // A closed polygon given by its lines; `at` already holds the figure's own position.
    virtual void figure(std::span<const Figure::Line> lines, const Look& look,
                        const Placement& at) = 0;
    virtual void segment(QPointF from, QPointF to, const Pen& pen, const Placement& at) = 0;
    virtual void oval(QPointF centre, QSizeF size, const Look& look, const Placement& at) = 0;
    // Boxes as built: a negative width or height extends left or up from the corner.
    virtual void rectangle(QRectF box, const Look& look, const Placement& at) = 0;
    virtual void roundRectangle(QRectF box, QSizeF corner, const Look& look,
                                const Placement& at) = 0;
    // Angles in degrees, counter-clockwise from 3 o'clock; the sweep is never more than a full
    // turn either way. The fill is the pie slice, the outline the curve alone.
    virtual void arc(QPointF centre, QSizeF size, double start, double sweep, const Look& look,
                     const Placement& at) = 0;
    virtual void pixmap(QPointF topLeft, const QImage& image, const Placement& at) = 0;
    // `font` is the screen font of the text's family, style and whole-pixel size.
    virtual void text(const Text& text, const QFont& font, const Brush& colour,
                      const Placement& at) = 0;
};

// Hands every drawable shape of the tree to the sink in drawing order. A group's members are
// scaled about the group's position; a shape with a number that is not finite, or placed by
// one, is left out with its members.
void walkScene(const Shape& root, SceneSink& sink, const Placement& at = {});

// A run of one group's members, items[first, last), and the placement the group itself is walked
// at: a part of a tree that can be walked apart from the rest, on a thread of its own.
struct Slice {
    const Group* group;
    std::size_t first;
    std::size_t last;
    Placement at;
    std::size_t points; // how many the members hold (see pointCount)
};

// Cuts the tree into slices that, walked one after the other, hand the sink what walkScene(root,
// sink, at) hands it, in the same order. A slice holds about `points` points (see pointCount) or
// fewer, unless a single member, or a run of segments, holds more; a member group of more is cut
// in turn. A cut falls only before a member that is not a segment, so a run of consecutive
// segments, which a sink may draw together (a particle path), stays whole. Groups the walk leaves
// out are in no slice.
std::vector<Slice> sliceScene(const Group& root, std::size_t points);

// Hands the slice's drawable shapes to the sink, as walkScene does when it reaches them.
void walkSlice(const Slice& slice, SceneSink& sink);

// A colour at an opacity in percent laid on white paper, for back-ends without transparency.
Color blendOnWhite(Color color, double opacity);

} // namespace scene

#include "platform/scene/SceneClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace scene {

namespace {

// The point a fraction t of the way from p to q, worked out from the nearer end: the far end of
// a far-reaching line is a huge number, and going from it would lose the near end's digits.
QPointF between(QPointF p, QPointF q, double t) {
    return t <= 0.5 ? p + t * (q - p) : q - (1 - t) * (q - p);
}

// One side of a box: the line x = at or y = at, with the inside on the lower or higher side.
struct Side {
    bool vertical;
    double at;
    bool insideBelow;
    double coordinate(QPointF p) const { return vertical ? p.x() : p.y(); }
    bool inside(QPointF p) const { return insideBelow ? coordinate(p) <= at : coordinate(p) >= at; }
    // Where the line from p to q, which lie on either side, crosses this side; exactly on it.
    QPointF crossing(QPointF p, QPointF q) const {
        QPointF c = between(p, q, (at - coordinate(p)) / (coordinate(q) - coordinate(p)));
        (vertical ? c.rx() : c.ry()) = at;
        return c;
    }
};

std::array<Side, 4> sidesOf(const QRectF& box) {
    return {{{true, box.left(), false},
             {true, box.right(), true},
             {false, box.top(), false},
             {false, box.bottom(), true}}};
}

QPointF clampInto(const QRectF& box, QPointF p) {
    return {std::clamp(p.x(), box.left(), box.right()), std::clamp(p.y(), box.top(), box.bottom())};
}

// The convex polygon through the points, which are its corners and points of its sides in any
// order: they are put in order of their angle about their mean.
void orderAroundMean(std::vector<QPointF>& points) {
    QPointF mean;
    for (const QPointF& p : points)
        mean += p;
    mean /= double(points.size());
    std::sort(points.begin(), points.end(), [mean](QPointF p, QPointF q) {
        return std::atan2(p.y() - mean.y(), p.x() - mean.x()) <
               std::atan2(q.y() - mean.y(), q.x() - mean.x());
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
}

} // namespace

std::optional<QLineF> clipSegment(QPointF a, QPointF b, const QRectF& box) {
    // Liang and Barsky's: the part of the line a + t (b - a) with 0 <= t <= 1 on the inside of
    // each of the box's sides.
    const QPointF d = b - a;
    double t0 = 0, t1 = 1;
    const Side* cut0 = nullptr; // where the part starts and ends, when not at a or b
    const Side* cut1 = nullptr;
    const std::array<Side, 4> sides = sidesOf(box);
    for (const Side& side : sides) {
        const double towards = side.insideBelow ? side.coordinate(d) : -side.coordinate(d);
        const double room =
            side.insideBelow ? side.at - side.coordinate(a) : side.coordinate(a) - side.at;
        if (towards == 0) {
            if (room < 0)
                return std::nullopt;
            continue;
        }
        const double t = room / towards;
        if (towards < 0 && t > t0) {
            t0 = t;
            cut0 = &side;
        } else if (towards > 0 && t < t1) {
            t1 = t;
            cut1 = &side;
        }
    }
    if (t0 > t1)
        return std::nullopt;
    // Exactly on the side it crosses, and within the box's other sides however it rounds.
    return QLineF(cut0 ? clampInto(box, cut0->crossing(a, b)) : a,
                  cut1 ? clampInto(box, cut1->crossing(a, b)) : b);
}

std::vector<QPointF> clipPolygon(std::span<const QPointF> points, const QRectF& box) {
    // Sutherland and Hodgman's: the polygon is cut by each side of the box in turn.
    std::vector<QPointF> current(points.begin(), points.end());
    std::vector<QPointF> next;
    for (const Side& side : sidesOf(box)) {
        next.clear();
        for (std::size_t i = 0; i < current.size(); ++i) {
            const QPointF p = current[i == 0 ? current.size() - 1 : i - 1];
            const QPointF q = current[i];
            if (side.inside(p) != side.inside(q))
                next.push_back(side.crossing(p, q));
            if (side.inside(q))
                next.push_back(q);
        }
        current.swap(next);
    }
    return current;
}

std::vector<Figure::Line> closedLines(std::span<const QPointF> points) {
    std::vector<Figure::Line> lines;
    lines.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p = points[i];
        const QPointF q = points[(i + 1) % points.size()];
        lines.push_back({float(p.x()), float(p.y()), float(q.x()), float(q.y())});
    }
    return lines;
}

bool figureWithin(std::span<const Figure::Line> lines, const QRectF& box) {
    return std::all_of(lines.begin(), lines.end(), [&box](const Figure::Line& l) {
        return box.contains(l.x1, l.y1) && box.contains(l.x2, l.y2);
    });
}

std::vector<Figure::Line> clipFigure(std::span<const Figure::Line> lines, const QRectF& box) {
    // The polygon the lines trace, as every back-end draws it: each line starts where the one
    // before it ended, or a new corner is added.
    std::vector<QPointF> corners;
    for (const Figure::Line& l : lines) {
        const QPointF start(l.x1, l.y1);
        if (corners.empty() || corners.back() != start)
            corners.push_back(start);
        corners.emplace_back(l.x2, l.y2);
    }
    return closedLines(clipPolygon(corners, box));
}

std::vector<QPointF> clipEllipse(QPointF centre, QSizeF size, const QRectF& box, double tolerance) {
    constexpr double turn = 2 * std::numbers::pi;
    const double a = std::fabs(size.width()) / 2;
    const double b = std::fabs(size.height()) / 2;
    if (a == 0 || b == 0)
        return {};
    const auto onEllipse = [&](double t) {
        return QPointF(centre.x() + a * std::cos(t), centre.y() + b * std::sin(t));
    };

    // Where the ellipse crosses the lines of the box's sides cuts it into arcs that lie wholly
    // inside the box or wholly outside it.
    std::vector<double> cuts = {0, turn};
    for (const double x : {box.left(), box.right()})
        if (const double u = (x - centre.x()) / a; std::fabs(u) <= 1) {
            cuts.push_back(std::acos(u));
            cuts.push_back(turn - std::acos(u));
        }
    for (const double y : {box.top(), box.bottom()})
        if (const double v = (y - centre.y()) / b; std::fabs(v) <= 1) {
            const double t = std::asin(v);
            cuts.push_back(t < 0 ? t + turn : t);
            cuts.push_back(std::numbers::pi - t);
        }
    std::sort(cuts.begin(), cuts.end());

    // The arcs inside, as points no further apart than the tolerance allows: a chord of an angle
    // step s on the ellipse departs from it by at most max(a, b) s² / 8. The box's corners that
    // lie inside the ellipse close the region along the box's sides.
    constexpr double mostPoints = 1 << 16; // per arc: a guard, far more than any tolerance needs
    const double step = std::sqrt(8 * tolerance / std::max(a, b));
    std::vector<QPointF> points;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0 || !box.contains(onEllipse((t0 + t1) / 2)))
            continue;
        const int steps = int(std::clamp(std::ceil((t1 - t0) / step), 1.0, mostPoints));
        for (int k = 0; k <= steps; ++k)
            points.push_back(clampInto(box, onEllipse(t0 + (t1 - t0) * k / steps)));
    }
    for (const QPointF corner :
         {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()})
        if (std::hypot((corner.x() - centre.x()) / a, (corner.y() - centre.y()) / b) <= 1)
            points.push_back(corner);
    if (points.size() < 3)
        return {};
    // Ellipse and box are convex, and so is what they share.
    orderAroundMean(points);
    return points;
}

} // namespace scene

#include "platform/scene/SceneClip.h"

#include <QLineF>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace scene;

namespace {

const QRectF box(0, 0, 100, 100);

// How far p lies from the line through a and b.
double offLine(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    return std::fabs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / std::hypot(d.x(), d.y());
}

bool onSide(QPointF p) {
    return p.x() == box.left() || p.x() == box.right() || p.y() == box.top() ||
           p.y() == box.bottom();
}

double area(const std::vector<QPointF>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const QPointF p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        twice += p.x() * q.y() - q.x() * p.y();
    }
    return std::fabs(twice) / 2;
}

// A segment keeps its part inside exactly: the ends it keeps, and new ends on the box's sides and
// on the line itself, however far away its ends lie. A clamped end would leave the line.
TEST(SceneClip, ASegmentKeepsItsPartInsideOnItsOwnLine) {
    const struct {
        const char* what;
        QPointF a, b;
        int cutEnds; // how many ends lie on the box's sides afterwards
    } cases[] = {
        {"inside", {10, 20}, {90, 70}, 0},
        {"one end out", {50, 50}, {250, 130}, 1},
        {"one end a trillion out", {50, 50}, {1e12, 3e11}, 1},
        {"both ends a trillion out", {50 - 1e12, 50 - 5e11}, {50 + 1e12, 50 + 5e11}, 2},
        {"upright through", {30, -1e15}, {30, 1e15}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QLineF> cut = clipSegment(c.a, c.b, box);
        ASSERT_TRUE(cut);
        int onSides = 0;
        for (const QPointF p : {cut->p1(), cut->p2()}) {
            EXPECT_TRUE(box.contains(p)) << p.x() << "," << p.y();
            EXPECT_LT(offLine(p, c.a, c.b), 1e-3) << p.x() << "," << p.y();
            onSides += onSide(p) && p != c.a && p != c.b;
        }
        EXPECT_EQ(onSides, c.cutEnds);
        if (c.cutEnds == 0) {
            EXPECT_EQ(cut->p1(), c.a);
            EXPECT_EQ(cut->p2(), c.b);
        }
    }
    EXPECT_FALSE(clipSegment({-10, -10}, {-1e12, 50}, box));
    EXPECT_FALSE(clipSegment({150, -1e12}, {150, 1e12}, box)); // beside it
    EXPECT_FALSE(clipSegment({-1e12, 250}, {1e12, 250}, box)); // below it
}

TEST(SceneClip, APolygonKeepsItsPartInside) {
    const struct {
        const char* what;
        std::vector<QPointF> corners;
        double area; // of what is left
    } cases[] = {
        {"inside", {{10, 10}, {90, 10}, {50, 90}}, 3200},
        {"a corner's square", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, 2500},
        {"a trillion-wide triangle round the box", {{-1e12, -1e12}, {1e12, 0}, {0, 1e12}}, 10000},
        {"a band far both ways", {{-1e12, 40}, {1e12, 40}, {1e12, 60}, {-1e12, 60}}, 2000},
        {"beside it", {{200, 0}, {300, 0}, {250, 100}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QPointF> cut = clipPolygon(c.corners, box);
        EXPECT_NEAR(area(cut), c.area, 1e-6);
        for (const QPointF& p : cut)
            EXPECT_TRUE(box.contains(p)) << p.x() << "," << p.y();
    }
}

// A figure's lines trace one closed polygon, which is cut and traced again.
TEST(SceneClip, AFigureIsCutAsThePolygonItsLinesTrace) {
    const std::vector<Figure::Line> lines = {
        {50, 50, 150, 50}, {150, 50, 150, 150}, {150, 150, 50, 150}, {50, 150, 50, 50}};
    EXPECT_FALSE(figureWithin(lines, box));
    const std::vector<Figure::Line> cut = clipFigure(lines, box);
    ASSERT_FALSE(cut.empty());
    EXPECT_TRUE(figureWithin(cut, box));
    std::vector<QPointF> corners;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        EXPECT_EQ(QPointF(cut[i].x2, cut[i].y2),
                  QPointF(cut[(i + 1) % cut.size()].x1, cut[(i + 1) % cut.size()].y1));
        corners.emplace_back(cut[i].x1, cut[i].y1);
    }
    EXPECT_NEAR(area(corners), 2500, 1e-3);
}

// An oval's part inside: the box where the oval covers it, the curve within the tolerance where
// the curve crosses it.
TEST(SceneClip, AnOvalKeepsItsPartInsideWithinTheTolerance) {
    constexpr double tolerance = 1e-3;
    const struct {
        const char* what;
        QPointF centre;
        QSizeF size;
        double area;
    } cases[] = {
        {"a quarter disc", {0, 0}, {200, 200}, std::numbers::pi * 100 * 100 / 4},
        // Its top is straight across the box to well within the tolerance.
        {"a trillion-wide circle's top", {50, 50 + 1e12}, {2e12, 2e12}, 100 * 50},
        {"round the box", {50, 50}, {1e6, 1e9}, 10000},
        {"beside it", {300, 50}, {100, 100}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QPointF> cut = clipEllipse(c.centre, c.size, box, tolerance);
        EXPECT_NEAR(area(cut), c.area, 400 * tolerance); // the perimeter times the tolerance
        for (const QPointF& p : cut) {
            EXPECT_TRUE(box.contains(p)) << p.x() << "," << p.y();
            const double onEllipse = std::hypot((p.x() - c.centre.x()) / (c.size.width() / 2),
                                                (p.y() - c.centre.y()) / (c.size.height() / 2));
            EXPECT_LE(onEllipse, 1 + 1e-9) << p.x() << "," << p.y();
        }
    }
}

} // namespace

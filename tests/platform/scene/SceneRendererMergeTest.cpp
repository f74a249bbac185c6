// The renderer merges points that lie closer together than half a device pixel. What it draws
// must still look like every point drawn: compared here with QPainter given all the points.
#include "platform/scene/SceneRenderer.h"

#include "support/ImageDifference.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace scene;

namespace {

QImage blank() {
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Polylines in device pixels of the 200 × 120 image.
using Points = std::function<QPolygonF()>;

// A wavy path of many points, most far less than a pixel apart, that ends by turning back.
QPolygonF wavy() {
    QPolygonF points;
    for (int i = 0; i <= 3000; ++i) {
        const double t = i / 3000.0;
        const double x = t < 0.8 ? 10 + 220 * t : 10 + 220 * 0.8 - 300 * (t - 0.8);
        points << QPointF(x, 60 + 30 * std::sin(12 * t));
    }
    return points;
}

// A particle path sheared out and back: it ends a fraction of a pixel from where it began.
QPolygonF outAndBack(int stepsEachWay) {
    QPolygonF points;
    for (int i = 0; i <= stepsEachWay; ++i)
        points << QPointF(20 + 160.0 * i / stepsEachWay, 40);
    for (int i = stepsEachWay - 1; i >= 0; --i)
        points << QPointF(20.2 + 160.0 * i / stepsEachWay, 40.1);
    return points;
}

// An outline of points packed closely along an ellipse, with one point far out: a fossil's
// thin spike.
QPolygonF spike() {
    QPolygonF points;
    for (int i = 0; i < 2000; ++i) {
        const double a = 2 * M_PI * i / 2000;
        points << QPointF(100 + 60 * std::cos(a), 70 + 30 * std::sin(a));
        if (i == 1500)
            points << QPointF(100, 5);
    }
    return points;
}

// Tall teeth whose every other point lies well within half a pixel of the one before that.
QPolygonF zigZag() {
    QPolygonF points;
    for (int i = 0; i <= 400; ++i)
        points << QPointF(30 + 0.2 * i, i % 2 ? 20 : 100);
    return points;
}

// An outline of many points whose fine waves are all a pixel or less deep.
QPolygonF fineOutline() {
    QPolygonF points;
    for (int i = 0; i < 2000; ++i) {
        const double a = 2 * M_PI * i / 2000;
        points << QPointF(100 + 80 * std::cos(a),
                          60 + 40 * std::sin(a) * (1 + 0.2 * std::cos(5 * a)));
    }
    return points;
}

// Every point drawn, placed by the group's scale as the renderer places them, in device pixels.
QImage drawnByQPainter(const QPolygonF& points, double scale, bool closed) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1.5 * scale, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(closed ? QBrush(QColor(0, 0, 255, 128)) : QBrush(Qt::NoBrush));
    const QPolygonF placed = QTransform::fromScale(scale, scale).map(points);
    if (closed)
        painter.drawPolygon(placed);
    else
        painter.drawPolyline(placed);
    return image;
}

QImage drawnByRenderer(const Group& group) {
    QImage image = blank();
    QPainter painter(&image);
    drawScene(painter, group);
    return image;
}

void look(Shape& s) {
    s.borderColor = 0x000000;
    s.borderWidth = 1.5;
    s.borderOpacity = 100;
}

struct MergeCase {
    const char* name;
    Points points;
    double scale; // of the group; the points are divided by it, so they land where given
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name << " at scale " << c.scale; }

// The same polyline in the group's own units, which at scale 8 are an eighth of a pixel: the
// merge distance must be taken in device pixels, not in those units.
QPolygonF inGroupUnits(const MergeCase& c) {
    QPolygonF points = c.points();
    for (QPointF& p : points)
        p /= c.scale;
    return points;
}

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, ARunOfSegmentsLooksLikeEveryPointDrawn) {
    const QPolygonF points = inGroupUnits(GetParam());
    Group group;
    group.scale = GetParam().scale;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        auto s = std::make_shared<Segment>();
        look(*s);
        s->x = points[i].x();
        s->y = points[i].y();
        s->x2 = points[i + 1].x();
        s->y2 = points[i + 1].y();
        group.append(s);
    }
    EXPECT_LE(
        maxDifference(drawnByRenderer(group), drawnByQPainter(points, GetParam().scale, false)),
        40);
}

TEST_P(MergeTest, AnOutlineLooksLikeEveryPointDrawn) {
    const QPolygonF points = inGroupUnits(GetParam());
    Group group;
    group.scale = GetParam().scale;
    auto figure = std::make_shared<Figure>();
    look(*figure);
    figure->fillColor = 0x0000FF;
    figure->fillOpacity = 50;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = points[i], q = points[(i + 1) % points.size()];
        figure->addLine(float(p.x()), float(p.y()), float(q.x()), float(q.y()));
    }
    group.append(figure);
    EXPECT_LE(
        maxDifference(drawnByRenderer(group), drawnByQPainter(points, GetParam().scale, true)), 40);
}

std::vector<MergeCase> mergeCases() {
    const std::vector<std::pair<const char*, Points>> shapes = {
        {"Wavy", wavy},
        {"FineOutline", fineOutline},
        {"OutAndBackInOneStep", [] { return outAndBack(1); }},
        {"OutAndBackInSmallSteps", [] { return outAndBack(800); }},
        {"Spike", spike},
        {"ZigZag", zigZag},
    };
    std::vector<MergeCase> cases;
    for (double scale : {1.0, 8.0})
        for (const auto& [name, points] : shapes)
            cases.push_back({name, points, scale});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Polylines, MergeTest, ::testing::ValuesIn(mergeCases()),
                         [](const auto& info) {
                             return std::string(info.param.name) +
                                    (info.param.scale == 1 ? "" : "Scaled");
                         });

} // namespace

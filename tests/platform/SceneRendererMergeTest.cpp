// The renderer merges points that lie closer together than half a device pixel. What it draws
// must still look like every point drawn: compared here with QPainter given all the points.
#include "platform/SceneRenderer.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace scene;

namespace {

QImage blank() {
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The largest difference of any colour channel of any pixel.
int maxDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// A wavy path of many points, most far less than a pixel apart, that ends by turning back.
QPolygonF finePath(double scale) {
    QPolygonF points;
    for (int i = 0; i <= 3000; ++i) {
        const double t = i / 3000.0;
        const double x = t < 0.8 ? 10 + 220 * t : 10 + 220 * 0.8 - 300 * (t - 0.8);
        points << QPointF(x, 60 + 30 * std::sin(12 * t)) / scale;
    }
    return points;
}

QImage drawnByQPainter(const QPolygonF& points, double scale, bool closed) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(scale, scale);
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(closed ? QBrush(QColor(0, 0, 255, 128)) : QBrush(Qt::NoBrush));
    if (closed)
        painter.drawPolygon(points);
    else
        painter.drawPolyline(points);
    return image;
}

void look(Shape& s) {
    s.borderColor = 0x000000;
    s.borderWidth = 1.5;
    s.borderOpacity = 100;
}

// At scale 1 most points are merged; at scale 8 the same path in smaller units keeps them, as a
// merge distance taken in the group's own units would not.
class MergeTest : public ::testing::TestWithParam<double> {};

TEST_P(MergeTest, ARunOfSegmentsLooksLikeEveryPointDrawn) {
    const double scale = GetParam();
    const QPolygonF points = finePath(scale);
    Group group;
    group.scale = scale;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        auto s = std::make_shared<Segment>();
        look(*s);
        s->x = points[i].x();
        s->y = points[i].y();
        s->x2 = points[i + 1].x();
        s->y2 = points[i + 1].y();
        group.append(s);
    }
    QImage image = blank();
    QPainter painter(&image);
    drawScene(painter, group);
    painter.end();
    EXPECT_LE(maxDifference(image, drawnByQPainter(points, scale, false)), 40);
}

TEST_P(MergeTest, AFineOutlineLooksLikeEveryPointDrawn) {
    const double scale = GetParam();
    QPolygonF points;
    for (int i = 0; i < 2000; ++i) {
        const double a = 2 * M_PI * i / 2000;
        points << QPointF(100 + 80 * std::cos(a),
                          60 + 40 * std::sin(a) * (1 + 0.2 * std::cos(5 * a))) /
                      scale;
    }
    Group group;
    group.scale = scale;
    auto figure = std::make_shared<Figure>();
    look(*figure);
    figure->fillColor = 0x0000FF;
    figure->fillOpacity = 50;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = points[i], q = points[(i + 1) % points.size()];
        figure->addLine(float(p.x()), float(p.y()), float(q.x()), float(q.y()));
    }
    group.append(figure);
    QImage image = blank();
    QPainter painter(&image);
    drawScene(painter, group);
    painter.end();
    EXPECT_LE(maxDifference(image, drawnByQPainter(points, scale, true)), 40);
}

INSTANTIATE_TEST_SUITE_P(Scales, MergeTest, ::testing::Values(1.0, 8.0));

} // namespace

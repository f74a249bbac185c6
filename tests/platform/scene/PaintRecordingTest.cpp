/*
 * Tests that a PaintRecording captures painter calls and plays them back as drawing directly
 * would. Each case paints once onto an image and once into a recording that clear() has sized. The
 * recording is then played through playedInBands, which splits the image into row bands as the
 * canvas does. Played as one band, the result must equal the direct image pixel for pixel; in
 * several bands it may differ by at most kBandedDifference. clear() comes before each recording,
 * since it sets the size and ratio and drops earlier calls.
 */
#include "platform/scene/PaintRecording.h"

#include "support/ImageDifference.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The canvas size in logical pixels; blank(2) makes it 240 by 180 device pixels.
const QSize kSize(120, 90);

// kSize canvas pixels at `ratio` device pixels to each.
QImage blank(qreal ratio = 1) {
    // Scaling the size gives device pixels, and the device pixel ratio then lets a painter address
    // the image in kSize units again.
    QImage image(kSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// What the canvas does with a recording: each band of rows (edges in device pixels) gets a
// painter of its own, on an image over the band's memory, and the recording played onto it.
QImage playedInBands(const PaintRecording& recording, const std::vector<int>& edges,
                     qreal ratio = 1) {
    QImage image = blank(ratio);
    for (std::size_t b = 0; b + 1 < edges.size(); ++b) {
        // The band wraps the big image's memory from row edges[b] with the same stride, so
        // painting into it writes straight into image; it covers device rows edges[b] up to
        // edges[b + 1] - 1.
        QImage band(image.scanLine(edges[b]), image.width(), edges[b + 1] - edges[b],
                    image.bytesPerLine(), QImage::Format_RGB32);
        band.setDevicePixelRatio(ratio);
        QPainter painter(&band);
        // Edges are in device pixels but the painter works in logical ones: a band starting at
        // device row 30 at ratio 2 is shifted up by 15, so logical y 15 lands on its first row.
        // Odd edges at ratio 2 give half-unit shifts.
        painter.translate(0, -edges[b] / ratio);
        recording.play(painter);
    }
    return image;
}

// A wide translucent antialiased pen over a translucent brush, so overlaps and soft edges show any
// seam where bands meet.
void translucentWide(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 200, 120), 5));
    p.setBrush(QColor(200, 0, 0, 100));
}

// Every kind of call a painter can make, each placed so that it crosses the bands' edges or
// reaches over one only with its pen. Played in one piece the recording draws exactly what the
// calls draw directly, at any device pixel ratio; in bands, nearly the same.
TEST(PaintRecordingTest, PlayedInBandsItDrawsWhatDrawingDirectlyDraws) {
    const std::pair<const char*, std::function<void(QPainter&)>> drawings[] = {
        {"a polygon with a long miter whose points all lie above a band",
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing);
             QPen pen(QColor(0, 120, 0), 6);
             pen.setJoinStyle(Qt::MiterJoin);
             pen.setMiterLimit(4);
             p.setPen(pen);
             p.setBrush(QColor(0, 0, 255, 90));
             const QPointF spike[] = {{10, 5}, {60, 28}, {110, 5}};
             p.drawPolygon(spike, 3);
         }},
        {"a polyline and lines",
         [](QPainter& p) {
             translucentWide(p);
             const QPointF path[] = {{5, 80}, {40, 10}, {70, 60}, {115, 20}};
             p.drawPolyline(path, 4);
             const QLineF lines[] = {{0, 0, 120, 90}, {0, 45.5, 120, 44.5}};
             p.drawLines(lines, 2);
         }},
        {"a one-pixel pen, as the plot's outlines",
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing);
             p.setPen(QPen(Qt::black, 1));
             const QPointF path[] = {{3.3, 29.7}, {60, 30.2}, {117, 60.6}, {20, 59.4}};
             p.drawPolygon(path, 4);
         }},
        {"a cosmetic pen under a scaling transform",
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing);
             QPen pen(QColor(200, 0, 200), 3);
             pen.setCosmetic(true);
             p.setPen(pen);
             p.scale(3, 3);
             p.drawLine(QLineF(2, 9.8, 38, 10.1));
         }},
        {"rectangles, an ellipse and a rounded rectangle",
         [](QPainter& p) {
             translucentWide(p);
             p.drawRect(QRectF(10.5, 25.5, 40, 40));
             p.drawEllipse(QPointF(70, 45), 40, 20);
             p.drawRoundedRect(QRectF(60, 2, 50, 80), 12, 8);
         }},
        {"a pie and an arc, which the painter draws as paths",
         [](QPainter& p) {
             translucentWide(p);
             p.drawPie(QRectF(10, 10, 70, 70), 30 * 16, 250 * 16);
             p.drawArc(QRectF(40, 20, 70, 60), -40 * 16, 200 * 16);
         }},
        {"a rotated and scaled group of shapes",
         [](QPainter& p) {
             translucentWide(p);
             p.translate(60, 45);
             p.rotate(30);
             p.scale(1.5, 0.8);
             p.drawRect(QRectF(-30, -20, 60, 40));
             p.resetTransform();
             p.drawEllipse(QRectF(5, 60, 20, 25));
         }},
        {"an image and text",
         [](QPainter& p) {
             QImage image(30, 40, QImage::Format_ARGB32);
             image.fill(QColor(0, 150, 0, 128));
             p.drawImage(QPointF(80, 20), image);
             QFont font(QStringLiteral("DejaVu Sans"));
             font.setPixelSize(22);
             p.setFont(font);
             p.setRenderHint(QPainter::TextAntialiasing);
             p.setPen(QColor(0, 0, 0, 200));
             p.drawText(QPointF(4, 40), QStringLiteral("Quorvalin 1.5"));
         }},
    };
    for (const auto& [what, draw] : drawings) {
        // Ratio 2 doubles the image's rows, so the same band edges fall at other logical heights.
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << what << " at ratio " << ratio);
            QImage direct = blank(ratio);
            {
                QPainter painter(&direct);
                draw(painter);
            }
            PaintRecording recording;
            // The recording needs the device size and ratio before any painter is opened on it.
            recording.clear(direct.size(), ratio);
            {
                QPainter painter(&recording);
                draw(painter);
            }
            const int height = direct.height();
            // A single band over every row has no seams, so the result must match exactly.
            EXPECT_EQ(playedInBands(recording, {0, height}, ratio), direct) << "in one piece";
            // Uneven bands, one of them a single row (30 to 31), cross the drawings' edges and
            // pens.
            EXPECT_LE(maxDifference(
                          playedInBands(recording, {0, 17, 30, 31, 45, 60, height}, ratio), direct),
                      kBandedDifference)
                << "in bands";
        }
    }
}

// The canvas keeps one recording and records each paint's scene into it afresh.
TEST(PaintRecordingTest, ClearingForgetsEarlierCalls) {
    PaintRecording recording;
    recording.clear(kSize, 1);
    {
        QPainter painter(&recording);
        painter.fillRect(QRect(0, 0, 50, 50), Qt::red);
    }
    // Clearing again must drop the red square; had it stayed, rows 0 to 49 would differ from the
    // direct image.
    recording.clear(kSize, 1);
    {
        QPainter painter(&recording);
        painter.fillRect(QRect(60, 40, 20, 20), Qt::blue);
    }
    QImage direct = blank();
    // The temporary painter ends at the semicolon, which finishes the fill before the comparison.
    QPainter(&direct).fillRect(QRect(60, 40, 20, 20), Qt::blue);
    // The edge at row 45 splits the blue square, which covers rows 40 to 59.
    EXPECT_EQ(playedInBands(recording, {0, 45, 90}), direct);
}

} // namespace

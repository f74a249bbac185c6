#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSize>
#include <QTransform>
#include <memory>
#include <variant>
#include <vector>

class QPaintEngine;

// A surface that keeps what a painter draws on it as the painter's calls, to be played onto other
// painters afterwards, onto several at once from threads of their own: a scene walked once can
// then be drawn into each band of an image by a thread of its own. Each call keeps the pen, brush,
// render hints, font and transform it was drawn with. The recording has the size and device
// pixel ratio of the image it will be played onto, so what is drawn on it is worked out for the
// same device pixels (the scene renderer leaves out points closer than half of one). Clipping,
// opacity, composition modes and text decorations (underline, strike-out) are not played back
// faithfully: the scene renderer uses none of them.
class PaintRecording : public QPaintDevice {
public:
    PaintRecording();
    ~PaintRecording() override;

    // Forgets the calls for a new recording over `pixels` device pixels at `ratio` device pixels
    // to a device-independent one, keeping the memory.
    void clear(QSize pixels, qreal ratio);

    // Plays the calls onto painter, each under the transform it was drawn with followed by the
    // painter's own, leaving out those that cannot mark the painter's device. The painter's
    // device should have the recording's device pixel ratio. The painter's state is restored
    // afterwards.
    void play(QPainter& painter) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    struct State {
        int dirty; // QPaintEngine::DirtyFlags: what changed
        QPen pen;
        QBrush brush;
        QTransform transform;
        QPainter::RenderHints hints;
        QFont font;
    };
    struct Polygon {
        std::size_t first; // in points_
        int count;
        int mode; // QPaintEngine::PolygonDrawMode
    };
    struct Lines {
        std::size_t first; // in lines_
        int count;
    };
    struct Rects {
        std::size_t first; // in rects_
        int count;
    };
    struct Ellipse {
        QRectF bounds;
    };
    struct Path {
        QPainterPath path;
    };
    struct Image {
        QRectF target;
        QImage image;
        QRectF source;
        Qt::ImageConversionFlags flags;
    };
    struct Text {
        QPointF baseline;
        QString text;
    };
    using Shape = std::variant<Polygon, Lines, Rects, Ellipse, Path, Image, Text>;
    // A drawing call, with the area it can mark: its shape's bounds grown by the pen, in the
    // call's coordinates, and a margin in device-independent pixels around that (a pen that
    // does not scale, antialiasing).
    struct Draw {
        Shape shape;
        QRectF reach;
        qreal margin;
    };
    using Call = std::variant<State, Draw>;

    void playShape(QPainter& painter, const Shape& shape) const;

    QSize pixels_;
    qreal ratio_ = 1;
    std::vector<Call> calls_;
    // The points of all calls in one place, so recording a scene of many shapes allocates little.
    std::vector<QPointF> points_;
    std::vector<QLineF> lines_;
    std::vector<QRectF> rects_;
    std::unique_ptr<Engine> engine_;
};

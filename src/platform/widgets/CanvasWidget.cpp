#include "platform/widgets/CanvasWidget.h"

#include "platform/widgets/Services.h"

#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QRegion>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <span>

namespace {

std::int64_t px(double v) { return static_cast<std::int64_t>(std::floor(v)); }

// A band of its own costs a pool thread's wake-up, a painter and a share of the recording's
// overhead: worth it for some thousands of points to draw, not for a small scene on its own.
constexpr std::size_t kPointsPerBand = 8000;

// A slice of a big scene, walked into a recording of its own, is big enough that its painter and
// recording cost little beside the walk, and small enough that every thread gets several of a big
// scene's slices, so that they even out.
constexpr std::size_t kPointsPerSlice = 4000;

// Whether the thread that runs the jobs takes some of them itself: only for jobs that draw on no
// image, since the raster engine on the GUI thread splits long fills across the pool (see the
// header).
enum class ThisThread { Waits, Helps };

// Runs job(0) .. job(count - 1), each once, on Qt's pool threads and, when `thisThread` helps, on
// this one; meanwhile runs `meanwhile` here first. Returns when all are done. Each thread takes
// the next job not yet taken, so a pool thread that wakes late takes fewer: on a virtual machine
// a wake-up can take as long as a job. The first failure is thrown here, where the paint was
// asked for, once nothing runs any more that could use what the caller is about to unwind.
void runOnPool(int count, const std::function<void(int)>& job,
               const std::function<void()>& meanwhile, ThisThread thisThread = ThisThread::Waits) {
    QSemaphore done;
    QMutex failureLock;
    std::exception_ptr failure;
    const auto fail = [&] {
        const QMutexLocker lock(&failureLock);
        if (!failure)
            failure = std::current_exception();
    };
    std::atomic<int> next = 0;
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                fail();
            }
        }
    };
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    const int workers =
        std::max(0, std::min(count, threads) - (thisThread == ThisThread::Helps ? 1 : 0));
    for (int i = 0; i < workers; ++i)
        QThreadPool::globalInstance()->start([&] {
            work();
            done.release();
        });
    try {
        meanwhile();
    } catch (...) {
        fail();
    }
    if (thisThread == ThisThread::Helps)
        work();
    done.acquire(workers);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    // The paint handler fills the whole canvas itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

const QImage& CanvasWidget::renderFrame() {
    CanvasFrame frame = onPaint ? onPaint() : CanvasFrame{};
    ground_ = frame.ground;
    if (!fitImage())
        return image_;
    // The widget belongs to this thread: the pool's jobs take its size from here.
    const QSize canvas = size();
    const std::vector<scene::Slice> slices = sliceFrame(frame, kPointsPerSlice);
    const int bands = bandsFor(frame, slices);
    if (bands < 2) {
        drawWhole(frame, canvas, slices);
    } else {
        playInBands(frame, canvas, recordSlices(frame, slices), bands);
    }
    QPainter painter(&image_);
    drawLine(painter, frame);
    return image_;
}

// Sizes the image to the canvas in device pixels; false when there is nothing to draw on.
bool CanvasWidget::fitImage() {
    const qreal ratio = devicePixelRatio();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (image_.size() != pixels)
        image_ = QImage(pixels, QImage::Format_RGB32); // opaque, so showing it is a copy
    image_.setDevicePixelRatio(ratio);
    return !image_.isNull();
}

// How many bands of rows the frame is worth drawing in, at most one for each pool thread.
int CanvasWidget::bandsFor(const CanvasFrame& frame, std::span<const scene::Slice> slices) const {
    std::size_t points = 0;
    for (const scene::Slice& slice : slices)
        points += slice.points;
    const auto threads = static_cast<std::size_t>(QThreadPool::globalInstance()->maxThreadCount());
    // A frame on a kept layer starts by copying the whole canvas from the kept image, which
    // bands share out however small the scene.
    const std::size_t worth = frame.kept ? threads : points / kPointsPerBand;
    return static_cast<int>(std::min({worth, threads, static_cast<std::size_t>(image_.height())}));
}

// The kept layer on the frame's ground, drawn again only if it changed; none without one.
const QImage* CanvasWidget::keptImage(const CanvasFrame& frame) {
    if (!frame.kept)
        return nullptr;
    return &kept_.image(frame.kept, image_.size(), image_.devicePixelRatio(), frame.ground);
}

// A small frame on the ground colour: one pool thread draws it, walking its slices there.
void CanvasWidget::drawWhole(const CanvasFrame& frame, QSize canvas,
                             std::span<const scene::Slice> slices) {
    runOnPool(
        1,
        [&](int) {
            const QImage* kept = keptImage(frame);
            QPainter painter(&image_);
            drawFrame(painter, frame, canvas, kept, slices);
        },
        [] {});
}

// Pool threads and this one walk the slices into recordings of their own, while a pool thread
// draws the kept layer again if it changed.
CanvasWidget::Recorded CanvasWidget::recordSlices(const CanvasFrame& frame,
                                                  std::span<const scene::Slice> slices) {
    while (recordings_.size() < slices.size())
        recordings_.push_back(std::make_unique<PaintRecording>());
    const QImage* kept = nullptr;
    runOnPool(
        frame.kept ? 1 : 0, [&](int) { kept = keptImage(frame); },
        [&] {
            runOnPool(
                static_cast<int>(slices.size()),
                [&](int i) {
                    recordSlice(*recordings_[i], slices[i], image_.size(),
                                image_.devicePixelRatio());
                },
                [] {}, ThisThread::Helps);
        });
    return {kept, std::span(recordings_.data(), slices.size())};
}

// Pool threads play the recordings, each into a band of rows with a painter on an image over the
// band's memory, so each rasterises only its own rows. Meanwhile this thread frees the scene,
// which nothing needs any more: a big one takes a while, and the next paint builds its scene
// faster in memory freed on this thread than in memory a pool thread freed.
void CanvasWidget::playInBands(CanvasFrame& frame, QSize canvas, const Recorded& recorded,
                               int bands) {
    std::shared_ptr<const scene::Group> walked = std::move(frame.scene);
    const qreal ratio = image_.devicePixelRatio();
    const int height = image_.height();
    uchar* bits = image_.bits();
    runOnPool(
        bands,
        [&](int b) {
            const int top = height * b / bands;
            const int bottom = height * (b + 1) / bands;
            QImage band(bits + qsizetype(top) * image_.bytesPerLine(), image_.width(), bottom - top,
                        image_.bytesPerLine(), QImage::Format_RGB32);
            band.setDevicePixelRatio(ratio);
            QPainter painter(&band);
            painter.translate(0, -top / ratio);
            drawFrame(painter, frame, canvas, recorded.kept, recorded.slices);
        },
        [&] { walked.reset(); });
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    try {
        renderFrame();
        failureShown_ = false;
    } catch (const std::exception& e) {
        // Shown once the paint is over: a modal box inside a paint would paint again beneath it.
        if (!failureShown_)
            QMetaObject::invokeMethod(
                this, [text = QString::fromUtf8(e.what())] { services().showMessage(text); },
                Qt::QueuedConnection);
        failureShown_ = true;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
    // After a failed paint the image is the last picture, which a canvas that has grown since
    // overhangs: the ground shows there, not whatever the screen held.
    const QRect picture(QPoint(0, 0), image_.deviceIndependentSize().toSize());
    for (const QRect& uncovered : QRegion(rect()).subtracted(picture))
        painter.fillRect(uncovered, ground_);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    pressTaken_ = onMouseDown && onMouseDown(px(p.x()), px(p.y()));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (event->buttons() != Qt::NoButton) {
        if (pressTaken_ && onMouseDrag)
            onMouseDrag(px(p.x()), px(p.y()));
    } else if (onMouseMove) {
        onMouseMove(px(p.x()), px(p.y()));
    }
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressTaken_)
        return;
    pressTaken_ = false;
    const QPointF p = event->position();
    if (onMouseUp)
        onMouseUp(px(p.x()), px(p.y()));
}

void CanvasWidget::enterEvent(QEnterEvent*) {
    if (onMouseEnter)
        onMouseEnter();
}

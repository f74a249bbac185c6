#include "platform/CanvasWidget.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The paint handler runs away from the GUI thread; what it throws must still reach the code
// that asked for the paint, and the canvas must paint again afterwards.
TEST(CanvasWidgetTest, APaintHandlersFailureReachesTheCallerAndPaintingGoesOn) {
    CanvasWidget canvas;
    canvas.resize(40, 30);
    bool fail = true;
    canvas.onPaint = [&](QPainter& g) {
        if (fail)
            throw std::runtime_error("paint failed");
        g.fillRect(0, 0, 40, 30, Qt::blue);
    };
    EXPECT_THROW(canvas.renderFrame(), std::runtime_error);

    fail = false;
    const QImage& frame = canvas.renderFrame();
    EXPECT_EQ(frame.size(), QSize(40, 30));
    EXPECT_EQ(frame.pixel(39, 29), QColor(Qt::blue).rgb());
}

} // namespace

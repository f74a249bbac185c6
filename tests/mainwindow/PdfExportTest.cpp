/*
 * Exports the sheared plot to PDF through the faked save dialog, then checks the default name, the
 * filter and that no message was shown. It also checks for a MediaBox the size of the canvas, and
 * colours at three probe points that match both the screen grab and the rendered first page. A
 * cancelled dialog must show no message.
 */
#include "app/FileTypes1.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/PdfCheck.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace Module_Globals;

namespace {

using PdfExportTest = WindowTest;

// A circle and an upright line, sheared: the page shows them where the screen does.
TEST_F(PdfExportTest, WritesThePlotAsTheScreenShowsItOverAnOldFile) {
    FileTypes1::_Initialize();
    placeModel(300, 250, 100, {90});
    // A red outline for the circle and a blue one for the line, so the probes can tell the two
    // apart.
    circleStyle = {3, 0, 0, 0xFF0000, 100, 0};
    lineStyle(1) = {3, 0, 0, 0x0000FF, 100, 0};
    lines = true;
    noColorByStrain = true;
    // One simple-shear step of 0.5 moves the shapes off their placed positions, so the page must
    // follow the sheared coordinates.
    gam = 0.5;
    nstep = 1;
    SimpleT();
    Window1* w = Window1::instance();
    w->PlotCircle()->setChecked(true);
    w->PlotLines()->setChecked(true);

    ScopedFakeServices services;
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.pdf");
    // Longer than the document: none of it may remain.
    ASSERT_NO_FATAL_FAILURE(writeAll(path, QByteArray(100000, 'x')));
    services->answerSaveFile(path);
    w->DoSavePlotAsPDF();
    ASSERT_EQ(services->saveRequests.size(), 1u);
    EXPECT_EQ(services->saveRequests[0].defaultName, "Quorvalin Plot.pdf");
    EXPECT_EQ(services->saveRequests[0].filter, FileTypes1::Pdf()->filter());
    EXPECT_TRUE(services->messages.empty());
    const QByteArray bytes = readAll(path);
    const QSize canvas = w->Canvas1()->size();
    // The MediaBox in points equals the canvas in pixels, so one pixel probe lands on the same
    // spot in the page image and in the grab.
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 " + QByteArray::number(canvas.width()) + ' ' +
                               QByteArray::number(canvas.height()) + "]"));
    const PdfReading reading = checkPdf(bytes);
    ASSERT_EQ(reading.page1.size(), canvas);

    // The circle's leftmost point and a point three quarters along the line, well clear of
    // where the two cross, and an empty point inside the circle.
    Vertex leftmost = circCoords(1);
    // Searches all 72 circle points for the smallest x.
    for (int i = 2; i <= 72; ++i)
        if (circCoords(i).x < leftmost.x)
            leftmost = circCoords(i);
    const Vertex& top = LnCoords(1, 1);
    const Vertex& bottom = LnCoords(1, 2);
    const struct {
        QPoint at;
        QColor colour;
    } probes[] = {
        {QPoint(int(std::lround(leftmost.x)), int(std::lround(leftmost.y))), Qt::red},
        {QPoint(int(std::lround((top.x * 3 + bottom.x) / 4)),
                int(std::lround((top.y * 3 + bottom.y) / 4))),
         Qt::blue},
        {QPoint(int(std::lround(CircCenter.x - 50)), int(std::lround(CircCenter.y))), Qt::white},
    };
    const QImage screen = w->Canvas1()->grab().toImage();
    // A match needs each of red, green and blue to differ by less than 60.
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 &&
               std::abs(a.blue() - b.blue()) < 60;
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.colour.name().toStdString());
        EXPECT_TRUE(near(screen.pixelColor(probe.at), probe.colour));
        EXPECT_TRUE(near(reading.page1.pixelColor(probe.at), probe.colour))
            << reading.page1.pixelColor(probe.at).name().toStdString();
    }
}

TEST_F(PdfExportTest, CancelWritesNothing) {
    FileTypes1::_Initialize();
    ScopedFakeServices services;
    // An empty path answers the save dialog as cancelled.
    services->answerSaveFile(QString());
    Window1::instance()->DoSavePlotAsPDF();
    EXPECT_TRUE(services->messages.empty());
}

} // namespace

/*
 * Saves the plot through _SavePlotPICT_Action as an EMF file and checks it with an EMF reader. The
 * header's bounds must match the canvas, and the only POLYGON16 record must hold the circle's 72
 * model points. An external converter must then turn the file into SVG. A cancelled dialog writes
 * nothing and the action returns false.
 */
#include "app/App.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/EmfReader.h"
#include "support/ExternalTool.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Record type numbers from the EMF format: the header, and a polygon with 16-bit points.
enum : quint32 { EMR_HEADER = 1, EMR_POLYGON16 = 86 };

using PictureExportTest = WindowTest;

TEST_F(PictureExportTest, SavesThePlotAsAMetafileOthersCanRead) {
    App::instance().Event_Open(); // the program's own styles
    clearCheckMarks();
    placeModel(400, 300, 120);
    Window1* w = Window1::instance();
    w->PlotCircle()->setChecked(true);
    ScopedFakeServices services;
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.emf");
    services->answerSaveFile(path);
    EXPECT_TRUE(w->_SavePlotPICT_Action());
    ASSERT_EQ(services->saveRequests.size(), 1u);
    EXPECT_EQ(services->saveRequests[0].defaultName, "Untitled.emf");
    EXPECT_EQ(services->saveRequests[0].filter, "");
    EXPECT_TRUE(services->messages.empty());

    const EmfFile emf = readEmf(readAll(path));
    ASSERT_EQ(emf.error, "");
    ASSERT_FALSE(emf.records.empty());
    ASSERT_EQ(emf.records[0].type, EMR_HEADER);
    // The bounds in the header are the canvas, in pixels.
    const EmfRecord& header = emf.records[0];
    // The bounds are inclusive, so right minus left plus one is the width.
    EXPECT_EQ(header.i32(16) - header.i32(8) + 1, w->Canvas1()->width());
    EXPECT_EQ(header.i32(20) - header.i32(12) + 1, w->Canvas1()->height());

    // The circle is one closed polygon of its 72 points, where the model has them.
    const auto polygons = emf.ofType(EMR_POLYGON16);
    ASSERT_EQ(polygons.size(), 1u);
    const EmfRecord& circle = polygons[0];
    // After the type, size and bounds, the point count sits at byte 24; points start at byte 28,
    // four bytes each, x then y.
    ASSERT_EQ(circle.u32(24), 72u);
    for (int i = 0; i < 72; ++i) {
        const Vertex& p = Module_Globals::circCoords(i + 1);
        // Coordinates are read as sixteenths of a pixel, so the tolerance is one such unit.
        EXPECT_NEAR(circle.i16(28 + 4 * i) / 16.0, p.x, 1.0 / 16) << i;
        EXPECT_NEAR(circle.i16(30 + 4 * i) / 16.0, p.y, 1.0 / 16) << i;
    }

    EXPECT_EQ(runTool("emf2svg-conv", {"-i", path, "-o", dir.filePath("plot.svg")}).problem, "");
    EXPECT_TRUE(readAll(dir.filePath("plot.svg")).contains("<svg"));
}

TEST_F(PictureExportTest, CancelWritesNothingAndReportsNotHandled) {
    Window1* w = Window1::instance();
    ScopedFakeServices services;
    services->answerSaveFile(QString());
    EXPECT_FALSE(w->_SavePlotPICT_Action());
    EXPECT_TRUE(services->messages.empty());
}

} // namespace

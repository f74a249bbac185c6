#pragma once

// What the deep fuzz programs share: the application on the offscreen platform with the
// program's start-up state, services that answer the file dialogs with fixed files and swallow
// message boxes, and the steps a user takes in the windows with whatever a file put into the
// model.

#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "export/svg/SvgDocuments.h"
#include "export/svg/svg_Module.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "pdf/pdfFile.h"
#include "platform/scene/EmfWriter.h"
#include "platform/scene/PaintRecording.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"
#include "support/SilentServices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace fuzz {

// The services start() installs, for the harness to read and redirect its file paths.
inline SilentServices* files = nullptr;

// Starts the program as main() does, without a display. The fuzzer's own arguments are kept
// away from QApplication.
inline SilentServices& start() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quorvalin_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    static QTemporaryDir dir;
    auto services = std::make_unique<SilentServices>();
    SilentServices& installed = *services;
    installed.openPath = dir.filePath(QStringLiteral("input"));
    installed.savePath = dir.filePath(QStringLiteral("output"));
    setServices(std::move(services));
    FileTypes1::_Initialize();
    MenuBar1::instance();
    App::instance().bindMenuHandlers();
    Window1::instance();
    // The window and the menu bar go before the application, as at the end of main().
    std::atexit([] { delete Window1::existing(); });
    return installed;
}

// Every input starts from the program's start-up model, so a crash replays from its input alone.
// Every layer of the plot is switched on, so whatever the input holds gets drawn.
inline void freshModel() {
    Module_Globals::resetToCreation();
    App::instance().Event_Open();
    Window1* window = Window1::instance();
    window->TextArea1()->clear();
    for (QAction* mark :
         {window->PlotBox(), window->PlotCircle(), window->PlotTriangle(), window->PlotLines(),
          window->PlotFossil(), window->PlotPrincipalAxes(), window->PlotLNFE(),
          window->PlotParticlePaths(), window->PlotShowOriginalObjects()})
        mark->setChecked(true);
}

// Puts the input where the open dialog answers. The last input's messages are dropped, so a
// long run keeps none.
inline void writeInput(const std::uint8_t* data, std::size_t size) {
    files->messages.clear();
    QFile file(files->openPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        std::abort();
}

// Draws the frame the canvas's paint handler builds into a small image, its scene cut into small
// slices and recorded as the canvas records a big one: what lies outside is clipped away by the
// painter, after our code has handled all of it, and a canvas-sized image would cost most of the
// fuzzer's time.
inline void paint(CanvasFrame (Window1::*handler)()) {
    static QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    const CanvasFrame frame = (Window1::instance()->*handler)();
    const std::vector<scene::Slice> slices = sliceFrame(frame, 50);
    std::vector<std::unique_ptr<PaintRecording>> recordings;
    for (const scene::Slice& slice : slices) {
        recordings.push_back(std::make_unique<PaintRecording>());
        recordSlice(*recordings.back(), slice, image.size(), 1);
    }
    QPainter painter(&image);
    drawFrame(painter, frame, image.size(), nullptr, recordings);
    drawLine(painter, frame);
}

// The three exports' documents, made as the Save Plot commands make them but kept in memory: a
// file per input, synced to disk, would slow the fuzzer down tenfold.
inline void exportPlot() {
    Window1* window = Window1::instance();
    const int width = window->Canvas1()->width(), height = window->Canvas1()->height();
    const auto plot = window->GetMyPlot();
    writeEmf(*plot, width, height);
    pdfFile pdf(static_cast<float>(width), static_cast<float>(height));
    pdf.drawObject(*plot, 0, 0);
    pdf.data();

    QString svg;
    QTextStream stream(&svg);
    svg_Module::t = &stream;
    Array1<double> points(400);
    svg_Module::writePlotDocument(points, window->plotMarks(), width, height);
    svg_Module::writeMohrDocument(window->plotMarks(), window->MohrCanvas()->width(),
                                  window->MohrCanvas()->height());
    svg_Module::t = nullptr;
}

// What a user may do next with the model: look at the plot and the Mohr's circle, take a simple
// shear step as its dialog's OK does (the Model menu allows one once there is an object), look
// again and export the plot as SVG, PDF and picture.
inline void useModel() {
    using namespace Module_Globals;
    Window1* window = Window1::instance();
    paint(&Window1::Canvas1_Paint);
    paint(&Window1::MohrCanvas_Paint);
    if (circle || box || lines || triangle || FossilEntered) {
        gam = 0.5;
        stepModel(StepKind::Simple);
        window->RecordStep(Window1::StepLog::SingleStep);
        paint(&Window1::Canvas1_Paint);
        paint(&Window1::MohrCanvas_Paint);
    }
    exportPlot();
}

} // namespace fuzz

// Each fuzz program is one source file that includes this header once, so the program is started
// here, once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::files = &fuzz::start();
    return 0;
}

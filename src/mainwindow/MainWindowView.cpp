/*
 * Turns the model's reports into changes of Window1: a measured step becomes a table row, a run's
 * start a log entry, and changed lines a refilled selector. A changed model repaints the plot
 * canvas. Menu check marks are read and set by item name through MenuBar1.
 */
#include "mainwindow/MainWindowView.h"

#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "mainwindow/WindowLayout.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Services.h"

#include <QAction>
#include <algorithm>
#include <cstdint>

namespace {

int windowSide(std::int64_t canvasSide, std::int64_t extra) {
    // The window's side is the canvas side plus the layout around it, clamped to 0..65536 so the
    // cast to int cannot overflow.
    return static_cast<int>(std::clamp<std::int64_t>(canvasSide + extra, 0, 1 << 16));
}

} // namespace

void MainWindowView::stepMeasured() { window_.appendStepTableRow(); }

void MainWindowView::tableCleared() { window_.Listbox1()->deleteAllRows(); }

void MainWindowView::runStarted() { window_.RecordStep(Window1::StepLog::StartOfRun); }

void MainWindowView::linesChanged() { window_.refillLineSelector(); }

void MainWindowView::modelChanged() { window_.Canvas1()->invalidate(); }

// The run's closing entry describes the model it deformed, so it is logged before that goes.
void MainWindowView::modelReplacing() { window_.endAnimation(); }

// This reports the canvas alone, while setCanvasSize sizes the window's content, adding
// kAroundCanvas.
QSize MainWindowView::canvasSize() const { return window_.Canvas1()->size(); }

void MainWindowView::setCanvasSize(QSize size) {
    window_.setContentSize(windowSide(size.width(), window_layout::kAroundCanvas.width()),
                           windowSide(size.height(), window_layout::kAroundCanvas.height()));
}

bool MainWindowView::mark(const QString& item) const {
    return MenuBar1::instance().item(item)->isChecked();
}

void MainWindowView::setMark(const QString& item, bool checked) {
    MenuBar1::instance().item(item)->setChecked(checked);
}

QString MainWindowView::log() const { return window_.TextArea1()->logText(); }

void MainWindowView::appendLog(const QString& text) { window_.appendToLog(text); }

void MainWindowView::showMessage(const QString& text) { services().showMessage(text); }

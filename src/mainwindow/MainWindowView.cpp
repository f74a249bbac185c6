#include "mainwindow/MainWindowView.h"

#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "platform/CanvasWidget.h"
#include "platform/ListBox.h"
#include "platform/Services.h"

#include <QAction>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cstdint>

namespace {

// The main window is larger than its plot canvas by the tab panel's margins and the fields
// below it.
constexpr std::int64_t kWindowExtraWidth = 43;
constexpr std::int64_t kWindowExtraHeight = 97;

int windowSide(std::int64_t canvasSide, std::int64_t extra) {
    return static_cast<int>(std::clamp<std::int64_t>(canvasSide + extra, 0, 1 << 16));
}

} // namespace

void MainWindowView::stepMeasured() { window_.AppendStepTableRow(); }

void MainWindowView::tableCleared() { window_.Listbox1()->deleteAllRows(); }

void MainWindowView::runStarted() { window_.RecordStep(QStringLiteral("Start of Run")); }

void MainWindowView::linesChanged() { window_.RefillLineSelector(); }

void MainWindowView::modelChanged() { window_.Canvas1()->invalidate(); }

// The run's closing entry describes the model it deformed, so it is logged before that goes.
void MainWindowView::modelReplacing() { window_.EndAnimation(); }

QSize MainWindowView::canvasSize() const { return window_.Canvas1()->size(); }

void MainWindowView::setCanvasSize(QSize size) {
    window_.SetContentSize(windowSide(size.width(), kWindowExtraWidth),
                           windowSide(size.height(), kWindowExtraHeight));
}

bool MainWindowView::mark(const QString& item) const {
    return MenuBar1::instance().item(item)->isChecked();
}

void MainWindowView::setMark(const QString& item, bool checked) {
    MenuBar1::instance().item(item)->setChecked(checked);
}

QString MainWindowView::log() const { return window_.TextArea1()->toPlainText(); }

void MainWindowView::appendLog(const QString& text) {
    // At the end, without moving the user's caret.
    QTextCursor end(window_.TextArea1()->document());
    end.movePosition(QTextCursor::End);
    const int start = end.position();
    end.insertText(text);
    window_.SpaceLogLists(start);
}

void MainWindowView::showMessage(const QString& text) { services().showMessage(text); }

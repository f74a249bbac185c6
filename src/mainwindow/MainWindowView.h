#pragma once

#include "model/ModelView.h"

class Window1;

// The main window as the model's view: what the model reports goes to the step table, the log,
// the line selector, the plot canvas and the menu bar's check marks.
class MainWindowView final : public ModelView {
public:
    explicit MainWindowView(Window1& window) : window_(window) {}

    void stepMeasured() override;
    void tableCleared() override;
    void runStarted() override;
    void linesChanged() override;
    void modelChanged() override;
    void modelReplacing() override;
    QSize canvasSize() const override;
    void setCanvasSize(QSize size) override;
    bool mark(const QString& item) const override;
    void setMark(const QString& item, bool checked) override;
    QString log() const override;
    void appendLog(const QString& text) override;
    void showMessage(const QString& text) override;

private:
    Window1& window_;
};

#pragma once

// What the model-only fuzz programs share: the model at program start, a view that stands in
// for the main window without any widget, and the steps a user takes with whatever an input put
// into the model. No application object is made, so each input costs only the model's own work.

#include "mainwindow/WindowLayout.h"
#include "model/ModelView.h"
#include "model/Module_Globals.h"
#include "model/PointMaps.h"
#include "model/Steps.h"
#include "model/file/ModelFileLayout.h"

#include <QHash>
#include <cstdlib>

namespace fuzz {

// Keeps what a model file gives the main window (plot size, check marks, log), so a saved model
// carries them as the program's would; the plot canvas starts at its designed size.
class KeepingView : public ModelView {
public:
    QSize canvasSize() const override { return canvas_; }
    void setCanvasSize(QSize size) override { canvas_ = size; }
    bool mark(const QString& item) const override { return marks_.value(item); }
    void setMark(const QString& item, bool checked) override { marks_[item] = checked; }
    QString log() const override { return log_; }
    void appendLog(const QString& text) override { log_ += text; }

    void clear() {
        canvas_ = window_layout::kCanvasRect.size();
        marks_.clear();
        log_.clear();
    }

private:
    QSize canvas_;
    QHash<QString, bool> marks_;
    QString log_;
};

inline KeepingView& keepingView() {
    static KeepingView view;
    setModelView(&view);
    return view;
}

// Every input starts from the model at program start and an empty view, so a crash replays
// from its input alone.
inline void freshModel() {
    keepingView().clear();
    Module_Globals::resetToCreation();
}

// What a user may do next with the model: fit the strain ellipse, take a simple shear step as
// its dialog's OK does (the Model menu allows one once there is an object, and OK only a step
// that keeps the model sound), save the model and open it again over the model, as File > Open
// does, and revert. A model the program saves must open again and save the same bytes.
inline void useModel() {
    using namespace Module_Globals;
    double fit[8];
    const auto fitEllipse = [&] {
        EllipseFit(fit[0], fit[1], fit[2], fit[3], fit[4], fit[5], fit[6], fit[7]);
    };
    fitEllipse();
    if ((circle || box || lines || triangle || FossilEntered) && simpleStepKeepsModelSound(0.5)) {
        gam = 0.5;
        stepModel(StepKind::Simple);
        fitEllipse();
    }

    const QByteArray saved = model_file::toBytes();
    keepingView().clear();
    if (!model_file::fromBytes(saved) || model_file::toBytes() != saved)
        std::abort();

    RevertModel();
}

} // namespace fuzz

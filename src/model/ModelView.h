#pragma once

#include <QSize>
#include <QString>

// The most characters the Info log holds. Past it the window drops the log's oldest lines, and a
// model file with a longer log is not read: the text document slows down with every doubling of
// a log that is saved and opened again, and fails outright near 2^31 characters.
inline constexpr qsizetype kLogCapacity = 16'777'216;

// What the model shows in the main window and the little it reads from it: the step table, the
// log, the line selector, the check marks, the plot canvas's size and the message boxes. The main
// window installs its own when it is made and removes it when it goes. With none installed the
// model runs alone (tests, fuzzers, benchmarks) and this base, which does nothing and shows
// nothing, stands in.
class ModelView {
public:
    virtual ~ModelView() = default;

    // The measurements of step nstep are stored: the step table gets the step's row.
    virtual void stepMeasured() {}
    // The step table is emptied.
    virtual void tableCleared() {}
    // A new run starts in the log.
    virtual void runStarted() {}
    // The number of lines changed: the line selector lists them afresh.
    virtual void linesChanged() {}
    // The model changed outside a step: the plot is drawn again.
    virtual void modelChanged() {}
    // A model read from a file is about to replace this one, which is still in place.
    virtual void modelReplacing() {}

    // The plot canvas's size in pixels, and a size read from a model file to give it.
    virtual QSize canvasSize() const { return {}; }
    virtual void setCanvasSize(QSize) {}

    // The check mark of the menu item named `item`.
    virtual bool mark(const QString&) const { return false; }
    virtual void setMark(const QString&, bool) {}

    // The Info log as plain text, and text appended at its end.
    virtual QString log() const { return {}; }
    virtual void appendLog(const QString&) {}

    // A modal message box.
    virtual void showMessage(const QString&) {}
};

// The view in use: the installed one, or the base that does nothing.
ModelView& modelView();

// Installs view (nullptr removes it); the caller keeps it alive while it is installed.
void setModelView(ModelView* view);

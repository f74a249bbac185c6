#pragma once

#include "model/ModelView.h"

#include <QSize>
#include <QString>
#include <map>
#include <vector>

// A stand-in for the main window as the model's view, installed while it lives. It answers
// from its fields (the plot canvas's size, the check marks, the log) and records everything the
// model tells it, in order, as text:
//
//     ScopedFakeView view;
//     RevertModel();
//     EXPECT_EQ(view.events, (std::vector<QString>{"table cleared", "run started", "step"}));
class ScopedFakeView : public ModelView {
public:
    ScopedFakeView() { setModelView(this); }
    ~ScopedFakeView() override { setModelView(nullptr); }
    ScopedFakeView(const ScopedFakeView&) = delete;
    ScopedFakeView& operator=(const ScopedFakeView&) = delete;

    QSize canvas{1247, 650}; // the designed plot canvas
    std::map<QString, bool> marks;
    QString text; // the log
    std::vector<QString> events;
    std::vector<QString> messages;

    void stepMeasured() override { events.push_back(QStringLiteral("step")); }
    void tableCleared() override { events.push_back(QStringLiteral("table cleared")); }
    void runStarted() override { events.push_back(QStringLiteral("run started")); }
    void linesChanged() override { events.push_back(QStringLiteral("lines changed")); }
    void modelChanged() override { events.push_back(QStringLiteral("model changed")); }
    QSize canvasSize() const override { return canvas; }
    void setCanvasSize(QSize size) override {
        canvas = size;
        events.push_back(QStringLiteral("canvas %1 x %2").arg(size.width()).arg(size.height()));
    }
    bool mark(const QString& item) const override {
        const auto found = marks.find(item);
        return found != marks.end() && found->second;
    }
    void setMark(const QString& item, bool checked) override { marks[item] = checked; }
    QString log() const override { return text; }
    void appendLog(const QString& more) override { text += more; }
    void showMessage(const QString& message) override { messages.push_back(message); }
};

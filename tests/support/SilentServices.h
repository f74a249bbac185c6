#pragma once

#include "platform/widgets/Services.h"

#include <QString>
#include <vector>

// Services that never wait and never fail anything: for driving the program as a whole (a
// benchmark, a fuzzer, a test of a full session) rather than one scripted dialog. Each dialog
// takes a fixed answer: the open and save dialogs the paths set here ("" cancels), a caution
// its action button, the colour picker and the printer dialog cancel. Messages are kept, so the
// caller decides whether one is a failure. Tests of single commands use FakeServices instead,
// which fails on any dialog the test did not expect.
class SilentServices : public Services {
public:
    QString openPath;
    QString savePath;
    std::vector<QString> messages;

    void showMessage(const QString& text) override { messages.push_back(text); }
    bool askCaution(const QString&, const QString&, const QString&) override { return true; }
    QString chooseOpenFile(const QString&) override { return openPath; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override {
        return savePath;
    }
    std::optional<Color> pickColor(Color, const QString&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&, const QString&) override { return false; }
    void launchFile(const QString&, std::function<void(bool)> done) override { done(false); }
    bool mouseButtonDown() override { return false; }
    QDateTime now() override { return {}; }
};

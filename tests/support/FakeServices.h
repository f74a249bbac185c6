#pragma once

#include "platform/widgets/Services.h"

#include <QDate>
#include <QTime>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Scripted services for tests. Messages are recorded, not shown. Every other modal call takes
// the next answer scripted for its kind; with none scripted it fails the running test and
// returns the cancel answer, so no test can hang on a dialog. Everything asked is recorded.
//
//     ScopedFakeServices fake;                 // installed until the end of the scope
//     fake->answerSaveFile("/tmp/out.svg");
//     window.saveAsSvg();
//     EXPECT_EQ(fake->saveRequests.at(0).defaultName, "Untitled.svg");
//     EXPECT_TRUE(fake->messages.empty());
class FakeServices : public Services {
public:
    // --- scripting: each answer is used once, in the order given ---
    void answerCaution(bool pressAction) { cautionAnswers_.push_back(pressAction); }
    void answerOpenFile(const QString& path) { openAnswers_.push_back(path); } // "" cancels
    void answerSaveFile(const QString& path) { saveAnswers_.push_back(path); } // "" cancels
    void answerColor(std::optional<Color> color) { colorAnswers_.push_back(color); }
    // configure, when given, sets the printer up as the user would (e.g. PDF output to a file).
    void answerPrinter(bool accept, std::function<void(QPrinter&)> configure = {}) {
        printerAnswers_.push_back({accept, std::move(configure)});
    }

    // How many scripted answers were never asked for.
    std::size_t unusedAnswers() const {
        return cautionAnswers_.size() + openAnswers_.size() + saveAnswers_.size() +
               colorAnswers_.size() + printerAnswers_.size();
    }

    // --- what was asked ---
    struct Caution {
        QString message, explanation, actionCaption;
    };
    struct SaveRequest {
        QString filter, extension, defaultName;
    };
    struct ColorRequest {
        Color initial;
        QString prompt;
    };
    std::vector<QString> messages;
    std::vector<Caution> cautions;
    std::vector<QString> openFilters;
    std::vector<SaveRequest> saveRequests;
    std::vector<ColorRequest> colorRequests;
    std::vector<QString> printerRequests; // the name each printer dialog offered for a file
    std::vector<QString> launched;        // paths given to launchFile

    // --- settable state ---
    // Called as each message is shown, to look at the world as the user would see it then.
    std::function<void(const QString&)> whileShowingMessage;
    bool launchResult = true;
    bool mouseDown = false;
    QDateTime clock{QDate(2024, 3, 14), QTime(15, 9, 26)};

    // --- Services ---
    void showMessage(const QString& text) override {
        messages.push_back(text);
        if (whileShowingMessage)
            whileShowingMessage(text);
    }

    bool askCaution(const QString& message, const QString& explanation,
                    const QString& actionCaption) override {
        cautions.push_back({message, explanation, actionCaption});
        return next(cautionAnswers_, false, "caution dialog: " + message);
    }

    QString chooseOpenFile(const QString& filter) override {
        openFilters.push_back(filter);
        return next(openAnswers_, QString(), "open-file dialog: " + filter);
    }

    QString chooseSaveFile(const QString& filter, const QString& extension,
                           const QString& defaultName) override {
        saveRequests.push_back({filter, extension, defaultName});
        return next(saveAnswers_, QString(), "save-file dialog: " + defaultName);
    }

    std::optional<Color> pickColor(Color initial, const QString& prompt) override {
        colorRequests.push_back({initial, prompt});
        return next(colorAnswers_, std::optional<Color>(), "colour picker: " + prompt);
    }

    bool choosePrinter(QPrinter& printer, const QString& defaultName) override {
        printerRequests.push_back(defaultName);
        const PrinterAnswer answer =
            next(printerAnswers_, PrinterAnswer{false, {}}, QStringLiteral("printer dialog"));
        if (answer.accept && answer.configure)
            answer.configure(printer);
        return answer.accept;
    }

    // Answers at once with launchResult.
    void launchFile(const QString& absolutePath, std::function<void(bool)> done) override {
        launched.push_back(absolutePath);
        done(launchResult);
    }

    bool mouseButtonDown() override { return mouseDown; }
    QDateTime now() override { return clock; }

private:
    struct PrinterAnswer {
        bool accept;
        std::function<void(QPrinter&)> configure;
    };

    template <typename T> static T next(std::deque<T>& answers, T cancel, const QString& what) {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << what.toStdString();
            return cancel;
        }
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    std::deque<bool> cautionAnswers_;
    std::deque<QString> openAnswers_;
    std::deque<QString> saveAnswers_;
    std::deque<std::optional<Color>> colorAnswers_;
    std::deque<PrinterAnswer> printerAnswers_;
};

// Installs a fresh FakeServices for its lifetime and puts the previous services back after.
// A scripted answer that was never asked for fails the test: the dialog it was meant for never
// came.
class ScopedFakeServices {
public:
    ScopedFakeServices() {
        auto fake = std::make_unique<FakeServices>();
        fake_ = fake.get();
        previous_ = setServices(std::move(fake));
    }
    ~ScopedFakeServices() {
        EXPECT_EQ(fake_->unusedAnswers(), 0u) << "scripted answers were never asked for";
        setServices(std::move(previous_));
    }
    ScopedFakeServices(const ScopedFakeServices&) = delete;
    ScopedFakeServices& operator=(const ScopedFakeServices&) = delete;

    FakeServices& fake() { return *fake_; }
    FakeServices* operator->() { return fake_; }
    FakeServices& operator*() { return *fake_; }

private:
    FakeServices* fake_;
    std::unique_ptr<Services> previous_;
};

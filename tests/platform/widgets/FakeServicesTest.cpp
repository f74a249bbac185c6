/*
 * Checks the scripted fake that ScopedFakeServices puts behind services() while it lives. Queued
 * answers are handed out in order and each request is recorded. A modal call with no answer queued
 * fails the test without stopping it and returns the cancel value. An answer left unused fails the
 * test when the scope ends, after which the previous services come back.
 */
#include "support/FakeServices.h"

#include <QPrinter>
#include <gtest/gtest-spi.h>
#include <optional>

namespace {

TEST(FakeServicesTest, AnswersFromItsScriptAndRecordsWhatWasAsked) {
    ScopedFakeServices fake;
    Services& s = services();
    // Every call through s below reaches the fake only because services() returns it while fake
    // lives.
    ASSERT_EQ(&s, &fake.fake());

    s.showMessage("first");
    s.showMessage("second");
    EXPECT_EQ(fake->messages, (std::vector<QString>{"first", "second"}));

    // Answers queue first in, first out: the first askCaution takes true and the second takes
    // false.
    fake->answerCaution(true);
    fake->answerCaution(false);
    EXPECT_TRUE(s.askCaution("Sure?", "why", "Yes"));
    EXPECT_FALSE(s.askCaution("Sure?", "why", "Yes"));
    EXPECT_EQ(fake->cautions.at(0).explanation, "why");

    fake->answerSaveFile("/tmp/a.svg");
    EXPECT_EQ(s.chooseSaveFile("SVG (*.svg)", "svg", "plot.svg"), "/tmp/a.svg");
    EXPECT_EQ(fake->saveRequests.at(0).filter, "SVG (*.svg)");
    EXPECT_EQ(fake->saveRequests.at(0).extension, "svg");
    EXPECT_EQ(fake->saveRequests.at(0).defaultName, "plot.svg");

    fake->answerColor(0x123456);
    fake->answerColor(std::nullopt);
    EXPECT_EQ(s.pickColor(0, "Line colour"), std::optional<Color>(0x123456));
    EXPECT_EQ(s.pickColor(0, "Line colour"), std::nullopt);

    QPrinter printer;
    // The callback runs on the caller's own printer, which is why printer's output name changes
    // below.
    fake->answerPrinter(true, [](QPrinter& p) { p.setOutputFileName("/tmp/out.pdf"); });
    EXPECT_TRUE(s.choosePrinter(printer, "plot.pdf"));
    EXPECT_EQ(printer.outputFileName(), "/tmp/out.pdf");
    EXPECT_EQ(fake->printerRequests, std::vector<QString>{"plot.pdf"});

    fake->launchResult = false;
    std::optional<bool> opened;
    // The callback has already run when launchFile returns, since opened is read straight after
    // the call.
    s.launchFile("/tmp/manual.pdf", [&](bool answer) { opened = answer; });
    EXPECT_EQ(opened, false);
    EXPECT_EQ(fake->launched, (std::vector<QString>{"/tmp/manual.pdf"}));
}

TEST(FakeServicesTest, UnscriptedModalCallFailsTheTestAndCancels) {
    ScopedFakeServices fake;
    Services& s = services();
    bool answer = true;
    // The assignment still runs inside the macro, so answer ends up as the cancel value, false.
    EXPECT_NONFATAL_FAILURE(answer = s.askCaution("Revert?", "", "Yes"), "unexpected caution");
    EXPECT_FALSE(answer);
    QString path = "x";
    EXPECT_NONFATAL_FAILURE(path = s.chooseOpenFile("*.txt"), "unexpected open-file");
    EXPECT_TRUE(path.isEmpty());
    QPrinter printer;
    EXPECT_NONFATAL_FAILURE(answer = s.choosePrinter(printer, "plot.pdf"), "unexpected printer");
    EXPECT_FALSE(answer);
}

TEST(FakeServicesTest, UnusedAnswerFailsAndPreviousServicesComeBack) {
    Services* before = &services();
    // The failure comes from the fake's destructor at the closing brace, inside the macro's scope.
    EXPECT_NONFATAL_FAILURE(
        {
            ScopedFakeServices fake;
            fake->answerOpenFile("/tmp/never.txt");
        },
        "never asked for");
    EXPECT_EQ(&services(), before);
}

} // namespace

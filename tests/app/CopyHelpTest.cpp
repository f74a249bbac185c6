#include "app/App.h"
#include "app/MenuBar1.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/ExternalTool.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/MessageBoxWatch.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

class CopyHelpTest : public WindowTest {
protected:
    ScopedFakeServices fake;
};

TEST_F(CopyHelpTest, CopyPutsThePlotOnTheClipboardAtCanvasSize) {
    using namespace Module_Globals;
    circle = true;
    placeModel(200, 150, 60);
    PlotCircle()->setChecked(true);
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(App::instance()._EditCopy_Action());

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), Window1::instance()->Canvas1()->size());
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg"));

    // The SVG must be a document another program can read.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy.svg"));
    ASSERT_NO_FATAL_FAILURE(writeAll(file, svg));
    EXPECT_EQ(runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}).problem, "");
}

TEST_F(CopyHelpTest, CopyDoesNothingWhileThePlotCanvasIsInactive) {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    Window1::instance()->Canvas1()->setEnabled(false);
    EXPECT_TRUE(App::instance()._EditCopy_Action());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(CopyHelpTest, HelpOpensTheManualBesideTheProgramOrSaysWhyNot) {
    const QString manual =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("Quorvalin3Manual.pdf");
    ASSERT_FALSE(QFile::exists(manual));
    EXPECT_TRUE(App::instance()._HelpQuorvalinHelp_Action());
    EXPECT_TRUE(fake->launched.empty());
    EXPECT_EQ(fake->messages,
              std::vector<QString>{QStringLiteral(
                  "The \"Quorvalin3Manual\" pdf file needs to be in the same directory as the "
                  "Quorvalin program to use Help!")});

    // A manual put there while the program runs is found at the next try.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVALIN_MANUAL), manual));
    fake->messages.clear();
    EXPECT_TRUE(App::instance()._HelpQuorvalinHelp_Action());
    EXPECT_TRUE(fake->messages.empty());
    EXPECT_EQ(fake->launched, std::vector<QString>{manual});

    // Without a program that can show the manual, Help says so instead of doing nothing.
    fake->launched.clear();
    fake->launchResult = false;
    EXPECT_TRUE(App::instance()._HelpQuorvalinHelp_Action());
    QFile::remove(manual);
    EXPECT_EQ(fake->launched, std::vector<QString>{manual});
    EXPECT_EQ(fake->messages,
              std::vector<QString>{QStringLiteral("The manual could not be opened.")});
}

// Help through the production services, with a script on PATH in place of the system's opener.
// The opener starts at once but only then finds out whether any program takes PDF files (it
// exits 3 when none does), and may wait until the viewer closes before it exits.
using HelpTest = WindowTest;
TEST_F(HelpTest, TrustsOnlyTheOpenersAnswerAndNeverWaitsForIt) {
    const QString manual =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("Quorvalin3Manual.pdf");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVALIN_MANUAL), manual));
    const auto removeManual = qScopeGuard([&] { QFile::remove(manual); });
    const QByteArray path = qgetenv("PATH");
    struct Case {
        const char* what;
        const char* exit; // the opener's last command, or nullptr for no opener on PATH
        bool opened;
    };
    const Case cases[] = {
        {"no program for PDF files", "exit 3", false},
        {"a viewer shows the manual", "exit 0", true},
        {"no opener installed", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir bin;
        const QDir dir(bin.path());
        if (c.exit) {
            // Holds until the test lets it go, as an opener that waits for its viewer does.
            // It names the file asked for by a rename, so the test never reads it half written.
            const QString script = dir.filePath(QStringLiteral("xdg-open"));
            ASSERT_NO_FATAL_FAILURE(
                writeAll(script, QStringLiteral("#!/bin/sh\nPATH=/usr/bin:/bin\n"
                                                "echo \"$1\" > '%1/asking'\n"
                                                "mv '%1/asking' '%1/asked'\n"
                                                "while [ ! -e '%1/release' ]; do sleep 0.02; done\n"
                                                "touch '%1/finished'\n%2\n")
                                     .arg(bin.path(), QString::fromLatin1(c.exit))
                                     .toUtf8()));
            QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.path().toLocal8Bit());
        MessageBoxWatch watch;

        EXPECT_TRUE(App::instance()._HelpQuorvalinHelp_Action());
        qputenv("PATH", path);
        if (c.exit) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return dir.exists(QStringLiteral("asked")); }));
            EXPECT_EQ(readAll(dir.filePath(QStringLiteral("asked"))).trimmed(), manual.toUtf8());
            QTest::qWait(100);
            EXPECT_TRUE(watch.seen.empty()) << "the opener has not answered yet";
            ASSERT_NO_FATAL_FAILURE(writeAll(dir.filePath(QStringLiteral("release")), ""));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dir.exists(QStringLiteral("finished")); }));
        }
        QTest::qWait(500); // for the opener's exit to be reported
        std::vector<QString> shown;
        for (const MessageBoxWatch::Seen& box : watch.seen)
            shown.push_back(box.text);
        EXPECT_EQ(shown, c.opened ? std::vector<QString>{}
                                  : std::vector<QString>{
                                        QStringLiteral("The manual could not be opened.")});
    }
}

// The text of the manual built beside the program, as poppler reads it; empty when it cannot.
QString manualText() {
    const ToolRun pdftotext =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral(QUORVALIN_MANUAL), "-"});
    EXPECT_EQ(pdftotext.problem, "");
    return QString::fromUtf8(pdftotext.out);
}

// The manual built beside the program is a sound PDF that names every menu command.
TEST(Manual, NamesEveryMenuCommand) {
    const QString text = manualText().simplified();

    for (QMenu* menu : MenuBar1::instance().menus())
        for (QAction* item : menu->findChildren<QAction*>()) {
            const QString name = item->text().remove(u'&');
            if (item->isSeparator() || name.isEmpty())
                continue;
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
        }
}

// The manual's shortcut table lists the commands that work, and only those, as the README does.
TEST(Manual, ListsTheShortcutsOfTheWorkingCommandsOnly) {
    const QString manual = manualText();
    const QString readme =
        QString::fromUtf8(readAll(QStringLiteral(QUORVALIN_TEST_DATA "/../../README.md")));
    for (QMenu* menu : MenuBar1::instance().menus())
        for (QAction* item : menu->findChildren<QAction*>()) {
            const QString shortcut = item->shortcut().toString(QKeySequence::PortableText);
            if (shortcut.isEmpty())
                continue;
            // A shortcut followed by a space or the line's end, so Ctrl+S is not found in
            // Ctrl+Shift.
            const QRegularExpression listed(QRegularExpression::escape(shortcut) + "( |\\n|$)");
            for (const auto& [what, text] : {std::pair{"manual", manual}, {"README", readme}})
                EXPECT_EQ(text.contains(listed), item->isEnabled())
                    << what << ": " << item->text().toStdString() << " " << shortcut.toStdString();
        }
}

} // namespace

#include "app/App.h"
#include "app/MenuBar1.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/ExternalTool.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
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
#include <QTemporaryDir>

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

#include "app/FileTypes1.h"
#include "mainwindow/Window1.h"
#include "pdf/PdfCheck.h"
#include "platform/CanvasWidget.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/UnwritableFile.h"
#include "support/WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using PdfExportTest = WindowTest;

TEST_F(PdfExportTest, WritesThePlotPageOverAnOldFile) {
    FileTypes1::_Initialize();
    ScopedFakeServices services;
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.pdf");
    // Longer than the document: none of it may remain.
    ASSERT_NO_FATAL_FAILURE(writeAll(path, QByteArray(100000, 'x')));
    services->answerSaveFile(path);
    Window1* w = Window1::instance();
    w->DoSavePlotAsPDF();
    ASSERT_EQ(services->saveRequests.size(), 1u);
    EXPECT_EQ(services->saveRequests[0].defaultName, "Quorvalin Plot.pdf");
    EXPECT_EQ(services->saveRequests[0].filter, FileTypes1::Pdf()->filter());
    EXPECT_TRUE(services->messages.empty());
    const QByteArray bytes = readAll(path);
    const QSize canvas = w->Canvas1()->size();
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 " + QByteArray::number(canvas.width()) + ' ' +
                               QByteArray::number(canvas.height()) + "]"));
    const PdfReading reading = checkPdf(bytes);
    EXPECT_EQ(reading.page1.size(), canvas);
    EXPECT_EQ(reading.page1.pixelColor(canvas.width() / 2, canvas.height() / 2), QColor(Qt::white));
}

TEST_F(PdfExportTest, CancelWritesNothing) {
    FileTypes1::_Initialize();
    ScopedFakeServices services;
    services->answerSaveFile(QString());
    Window1::instance()->DoSavePlotAsPDF();
    EXPECT_TRUE(services->messages.empty());
}

TEST_F(PdfExportTest, AWriteFailureShowsTheMessageAndKeepsTheOldFile) {
    FileTypes1::_Initialize();
    ScopedFakeServices services;
    const UnwritableFile file(QStringLiteral("old.pdf"));
    services->answerSaveFile(file.path);
    Window1::instance()->DoSavePlotAsPDF();
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(
        services->messages[0],
        "The file is already in use or you do not have permission to write to that directory");
    EXPECT_EQ(readAll(file.path), file.before);
}

} // namespace

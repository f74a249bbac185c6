#include "app/App.h"
#include "app/Resources.h"
#include "mainwindow/Window1.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

namespace {

QImage plotBitmap(const scene::Shape& plot, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent); // the scene alone, without the canvas's white
    QPainter painter(&image);
    drawScene(painter, plot);
    return image;
}

QByteArray plotSvg(const scene::Shape& plot, QSize size) {
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter(&generator);
    drawScene(painter, plot);
    painter.end();
    return buffer.data();
}

} // namespace

// The plot goes on the clipboard twice over: as a bitmap for programs that only take pictures,
// and as SVG for those that keep it as vector drawing.
bool App::_EditCopy_Action() {
    Window1* window = Window1::instance();
    const CanvasWidget* canvas = window->Canvas1();
    if (!canvas->isEnabled())
        return true;
    const QSize size = canvas->size();
    const auto plot = window->GetMyPlot();
    auto* data = new QMimeData();
    data->setImageData(plotBitmap(*plot, size));
    data->setData(QStringLiteral("image/svg+xml"), plotSvg(*plot, size));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

bool App::_HelpQuorvalinHelp_Action() {
    const QString manual = QDir(programFilesFolder()).absoluteFilePath("Quorvalin3Manual.pdf");
    if (QFileInfo(manual).isFile()) {
        // Without a program for PDF files the system opens nothing, and says nothing either.
        services().launchFile(manual, [](bool opened) {
            if (!opened)
                services().showMessage(QStringLiteral("The manual could not be opened."));
        });
    } else
        services().showMessage(QStringLiteral("The \"Quorvalin3Manual\" pdf file needs to be in "
                                              "the same directory as the Quorvalin program to use "
                                              "Help!"));
    return true;
}

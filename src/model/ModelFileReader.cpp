#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "model/ModelFileLayout.h"
#include "platform/CanvasWidget.h"
#include "platform/Services.h"

#include <QAction>
#include <QFile>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace Module_Globals {

namespace {

// The main window is larger than its plot canvas by the tab panel's margins and the fields
// below it.
constexpr std::int64_t kWindowExtraWidth = 43;
constexpr std::int64_t kWindowExtraHeight = 97;

int windowSide(std::int64_t canvasSide, std::int64_t extra) {
    return static_cast<int>(std::clamp<std::int64_t>(canvasSide + extra, 0, 1 << 16));
}

} // namespace

// The whole file is read and checked before anything changes, so a damaged or foreign file
// leaves the model, the window, the log and the check marks as they were.
bool OpenBinaryStream(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    ModelFile::Image image = ModelFile::Image::fromModel();
    ModelFile::Reader reader(bytes);
    if (file.error() != QFileDevice::NoError || !ModelFile::modelFileLayout(reader, image)) {
        services().showMessage(QStringLiteral("File is not a Quorvalin 3 binary file."));
        return false;
    }

    image.toModel();
    Window1* window = Window1::instance();
    window->SetContentSize(windowSide(image.canvasWidth, kWindowExtraWidth),
                           windowSide(image.canvasHeight, kWindowExtraHeight));
    for (std::size_t i = 0; i < image.marks.size(); ++i)
        MenuBar1::instance()
            .item(QString::fromLatin1(ModelFile::kStoredMarks[i]))
            ->setChecked(image.marks[i]);
    if (!image.log.isEmpty()) {
        // Appended at the end without moving the user's caret; the earlier log stays.
        QTextCursor end(window->TextArea1()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString::fromUtf8(image.log));
    }
    window->RefillLineSelector();
    window->Canvas1()->invalidate();
    return true;
}

} // namespace Module_Globals

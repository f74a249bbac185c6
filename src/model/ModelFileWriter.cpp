#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "model/ModelFileLayout.h"
#include "platform/CanvasWidget.h"
#include "platform/Services.h"

#include <QAction>
#include <QSaveFile>
#include <QTextEdit>

namespace Module_Globals {

// Written through QSaveFile: the old file is replaced only once the new one is complete.
bool WriteBinaryStream(const QString& path) {
    ModelFile::Image image = ModelFile::Image::fromModel();
    const Window1* window = Window1::instance();
    image.canvasWidth = window->Canvas1()->width();
    image.canvasHeight = window->Canvas1()->height();
    for (std::size_t i = 0; i < image.marks.size(); ++i)
        image.marks[i] =
            MenuBar1::instance().item(QString::fromLatin1(ModelFile::kStoredMarks[i]))->isChecked();
    image.log = window->TextArea1()->toPlainText().toUtf8();

    ModelFile::Writer writer;
    ModelFile::modelFileLayout(writer, image);

    QSaveFile file(path);
    const QByteArray& bytes = writer.out.bytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        services().showMessage(QStringLiteral("The file is already in use or you do not have "
                                              "permission to write to that directory"));
        return false;
    }
    return true;
}

} // namespace Module_Globals

#include "app/App.h"
#include "app/FileTypes1.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "model/outline/OutlineImport.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

#include <QFileInfo>

namespace {

const QString kPlacementPending =
    QStringLiteral("You must drag to add the objects before doing anything else!");

// Reads a model file; a model that was read replaces the current one, so a placement still
// waiting for its drag ends (a running animation ends as the model is replaced, logged with the
// model it deformed). A file that cannot be read leaves both running.
bool openModelFile(const QString& path) {
    if (!Module_Globals::OpenBinaryStream(path))
        return false;
    Module_Globals::draggingObjects = false;
    if (Window_WaitingForDrag* prompt = Window_WaitingForDrag::existing())
        prompt->close();
    return true;
}

void nameWindow(const QString& name) {
    Window1* window = Window1::instance();
    window->setWindowTitle(name);
    window->setWindowModified(false);
}

} // namespace

bool App::_FileOpen_Action() {
    const QString path =
        services().chooseOpenFile(FileTypes1::filterFor(QStringLiteral("Quorvalin/binary")));
    if (path.isEmpty())
        return false;
    const bool opened = openModelFile(path);
    Window1::instance()->Canvas1()->refresh();
    if (opened)
        nameWindow(QFileInfo(path).fileName());
    return opened;
}

HandedFile::HandedFile(const QString& path)
    : HandedFile(path, QFileInfo(path).fileName(), QFileInfo(path).absolutePath()) {}

HandedFile::HandedFile(QString readFrom, QString name, QString folder)
    : readFrom(std::move(readFrom)), name(std::move(name)), folder(std::move(folder)) {}

// A model opened this way makes its folder the working folder, as one opened in a dialog does.
// A file refused here was chosen in no dialog, so the dialogs stay where they were.
void App::Event_OpenDocument(const HandedFile& file) {
    if (openModelFile(file.readFrom)) {
        if (!file.folder.isEmpty())
            services().setWorkingFolder(file.folder);
        nameWindow(file.name);
    }
    Window1::instance()->Canvas1()->refresh();
}

bool App::_FileSaveModel_Action() {
    if (Module_Globals::draggingObjects) {
        services().showMessage(kPlacementPending);
        return false;
    }
    const FileType& model = *FileTypes1::QuorvalinBinary();
    const QString extension = model.saveExtension();
    const QString title = Window1::instance()->windowTitle();
    const QString defaultName =
        title.endsWith(u'.' + extension, Qt::CaseInsensitive) ? title : title + u'.' + extension;
    const QString path = services().chooseSaveFile(model.filter(), extension, defaultName);
    if (path.isEmpty() || !Module_Globals::WriteBinaryStream(path))
        return false;
    nameWindow(QFileInfo(path).fileName());
    return true;
}

bool App::_FileImportTextFile_Action() {
    const QString path =
        services().chooseOpenFile(FileTypes1::filterFor(QStringLiteral("text/plain")));
    if (path.isEmpty())
        return false;
    auto read = outline_import::read(path);
    if (const QString* refusal = std::get_if<QString>(&read)) {
        services().showMessage(*refusal);
        return false;
    }
    // The outlines replace the model; a running animation ends, logged with the model it deformed.
    Window1::instance()->endAnimation();
    outline_import::store(std::get<outline_import::Outlines>(std::move(read)));
    Module_Globals::Rescalefossil();
    return true;
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// A kind of file the program reads or writes, as the open and save dialogs filter by it.
struct FileType {
    QString name;       // also the type's text form, by which an open dialog names it
    QString extensions; // with their dots, joined by ';' (".txt;.text")
    QString typeCode;
    QString creatorCode;
    QString mimeType;
    QString conformsTo;
    bool imported = false;
    QString uniformTypeIdentifier;

    // The Qt dialog filter, e.g. "Quorvalin/binary (*.qvln)".
    QString filter() const;
    // The extension a file saved as this type gets, without its dot: the first one listed.
    QString saveExtension() const;
};

// The seven file types the program knows, defined once at start-up.
namespace FileTypes1 {

void _Initialize();

std::shared_ptr<const FileType> Text();
std::shared_ptr<const FileType> Pdf();
std::shared_ptr<const FileType> QuorvalinBinary();
std::shared_ptr<const FileType> ImageXPict();
std::shared_ptr<const FileType> ImagePict();
std::shared_ptr<const FileType> Png();
std::shared_ptr<const FileType> ImageSvg();

// Every defined type, in the order defined.
const QList<std::shared_ptr<const FileType>>& pAllFileTypes();

// The dialog filter of the type with that name (ignoring case); the name itself when none has it.
QString filterFor(const QString& name);

} // namespace FileTypes1

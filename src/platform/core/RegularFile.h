#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

// Reading files the user names. Only a regular file, or a symbolic link to one, is opened: a
// device such as /dev/zero gives bytes without end and a named pipe holds up the opening until
// some other program writes to it, so both are refused before they are opened.

// Opens file for reading when its name is a regular file's.
bool openRegularFile(QFile& file);

// The bytes of the regular file at path, when it can be read and holds at most limit bytes;
// nothing otherwise. A longer file is refused by its size, without reading it.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit);

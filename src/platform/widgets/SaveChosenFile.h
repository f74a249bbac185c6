#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the file at path, which the user chose in a save dialog, in place of any file
// there; a file that cannot be written is reported in a message and leaves any old one as it
// was. False when nothing was written.
bool saveChosenFile(const QString& path, const QByteArray& bytes);

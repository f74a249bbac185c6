#include "platform/core/SaveFile.h"

#include <QSaveFile>

bool saveReplacing(const QString& path, const QByteArray& bytes,
                   const std::function<void(const QString&)>& showMessage) {
    // Unbuffered, every byte is written to the new file before the commit and a write that fails
    // (a full disk, a quota, a file-size limit) fails here: a buffered file would only find out
    // while committing, and then put the incomplete file in the old one's place.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(bytes) == bytes.size() && file.commit())
        return true;
    showMessage(QStringLiteral(
        "The file is already in use or you do not have permission to write to that directory"));
    return false;
}

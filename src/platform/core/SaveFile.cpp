#include "platform/core/SaveFile.h"

#include <QSaveFile>

bool saveReplacing(const QString& path, const QByteArray& bytes,
                   const std::function<void(const QString&)>& showMessage) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    showMessage(QStringLiteral(
        "The file is already in use or you do not have permission to write to that directory"));
    return false;
}

#include "platform/core/RegularFile.h"

#include <QFileInfo>

bool openRegularFile(QFile& file) {
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit) {
    QFile file(path);
    if (!openRegularFile(file) || file.size() > limit)
        return std::nullopt;
    // No more than the size the file had when it was measured, should it grow meanwhile.
    QByteArray bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

#pragma once

#include "support/FileContents.h"

#include <QTemporaryDir>
#include <unistd.h>

// An existing file that a save cannot replace: an old file in a folder made read-only. The
// superuser may write anywhere on disk, so for it a file of the kernel's stands in. `before`
// holds what a failed save must leave in place.
struct UnwritableFile {
    QTemporaryDir dir;
    QString path;
    QByteArray before;

    explicit UnwritableFile(const QString& name) : path(dir.filePath(name)) {
        writeAll(path, "old content");
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (geteuid() == 0)
            path = QStringLiteral("/proc/version");
        before = readAll(path);
    }
    ~UnwritableFile() {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;
};

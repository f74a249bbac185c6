#include "platform/core/SaveFile.h"

#include <QSaveFile>

namespace {

// Unbuffered, every byte is written to the new file before the commit and a write that fails
// (a full disk, a quota, a file-size limit) fails here: a buffered file would only find out
// while committing, and then put the incomplete file in the old one's place. A file that is not
// committed is removed as it goes out of scope.
bool writeReplacing(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
           file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

bool saveReplacing(const QString& path, const QByteArray& bytes,
                   const std::function<void(const QString&)>& showMessage) {
    // The partly written file is gone before the message shows: on a full disk it holds the
    // space the user may need to save elsewhere.
    if (writeReplacing(path, bytes))
        return true;
    showMessage(QStringLiteral(
        "The file is already in use or you do not have permission to write to that directory"));
    return false;
}

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Writes bytes as the file at path. The new file takes the old one's place only once it is
// complete, so a failure leaves any old file as it was. On failure the partly written new file
// is removed, then the one message for a file that cannot be written goes to showMessage, and
// the result is false.
bool saveReplacing(const QString& path, const QByteArray& bytes,
                   const std::function<void(const QString&)>& showMessage);

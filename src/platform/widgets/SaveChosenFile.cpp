/*
 * Saves to the user's chosen path through saveReplacing, passing each message it reports to
 * services().showMessage.
 */
#include "platform/widgets/SaveChosenFile.h"

#include "platform/core/SaveFile.h"
#include "platform/widgets/Services.h"

bool saveChosenFile(const QString& path, const QByteArray& bytes) {
    // Going through services() lets a test's installed fake take the message instead of a modal
    // box.
    return saveReplacing(path, bytes, [](const QString& text) { services().showMessage(text); });
}

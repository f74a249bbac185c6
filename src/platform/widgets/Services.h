#pragma once

#include "platform/core/Color.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

// Everything that waits for a person or asks the system: modal boxes, the standard dialogs,
// launching a file, the mouse buttons and the clock. Production code calls services(); tests
// install a scripted fake, so no test needs a display or a person and none can hang.
class Services {
public:
    virtual ~Services() = default;

    // A modal message box with one text and an OK button.
    virtual void showMessage(const QString& text) = 0;

    // A modal caution dialog; true when the action button (e.g. "Yes") was pressed.
    virtual bool askCaution(const QString& message, const QString& explanation,
                            const QString& actionCaption) = 0;

    // Standard file dialogs; an empty path means cancelled. filter is a Qt name filter (empty
    // lists every file). A save dialog offers defaultName and adds extension (without its dot)
    // to a name typed without one. Both start in the working folder (below), and the folder of
    // the file chosen becomes the working folder, whatever then becomes of the file.
    virtual QString chooseOpenFile(const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& filter, const QString& extension,
                                   const QString& defaultName) = 0;

    // The folder the user works in: the file dialogs start there. The dialogs set it, and so does
    // a model opened from the command line or the desktop. Empty until then, when the dialogs
    // start in the program's current folder. Only for this run: the program keeps no settings.
    void setWorkingFolder(const QString& folder) { workingFolder_ = folder; }
    const QString& workingFolder() const { return workingFolder_; }

    // The colour picker; nothing when cancelled.
    virtual std::optional<Color> pickColor(Color initial, const QString& prompt) = 0;

    // The printer dialog set up on printer; false when cancelled. Printing to a file offers the
    // file last printed to, or else defaultName in the working folder; a print to a file makes
    // its folder the working folder, as a save does.
    virtual bool choosePrinter(QPrinter& printer, const QString& defaultName) = 0;

    // Opens a file with the system's default application. done learns whether the system could,
    // possibly only later: the program runs on while the system finds out.
    virtual void launchFile(const QString& absolutePath, std::function<void(bool opened)> done) = 0;

    // Whether any mouse button is down at this moment.
    virtual bool mouseButtonDown() = 0;

    virtual QDateTime now() = 0;

private:
    QString workingFolder_;
};

// The services in use: the Qt-backed ones unless a test installed others.
Services& services();

// Installs replacement services (tests); returns the previous ones. nullptr restores Qt's.
std::unique_ptr<Services> setServices(std::unique_ptr<Services> replacement);

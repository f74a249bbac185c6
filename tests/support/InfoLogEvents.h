#pragma once

// What assistive technology is told of the Info log's editor and of the plain editor beside it,
// as the judge (InfoLogDifferential.h) hears it action by action: the changes of the text, the
// caret and the selection, as Qt's accessibility events carry them to the platform. Qt sends them
// on only while the platform's accessibility is active; HearingOn makes it so on any platform,
// offscreen too, as Qt's own accessibility tests do, through the platform integration's private
// interface.

#include "support/InfoLogActions.h"

#include <QAccessible>
#include <QString>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace log_differential {

// One change of the text as assistive technology is told it: where, the text removed (told as as
// many blanks) and the text inserted (its line breaks told as paragraph separators).
struct ToldChange {
    int at = 0;
    QString removed, inserted;
    bool operator==(const ToldChange&) const = default;
};

// What assistive technology was told of an editor during an action, event by event.
struct Told {
    std::vector<ToldChange> changes;
    std::vector<std::string> carets, selections;
    bool operator==(const Told&) const = default;
};

inline std::string describe(const ToldChange& change) {
    std::ostringstream out;
    if (change.removed.isEmpty())
        out << "insert@" << change.at << ' ' << quoted(change.inserted);
    else if (change.inserted.isEmpty())
        out << "remove@" << change.at << ' ' << quoted(change.removed);
    else
        out << "update@" << change.at << ' ' << quoted(change.removed) << " to "
            << quoted(change.inserted);
    return out.str();
}

// Hears what assistive technology is told, as the platform would take it: installed as the test
// program starts, before the program installs any handler of its own, so that what such a
// handler lets through comes here last. While an action is heard, the events of its editor go
// into the action's record.
class Hearing {
public:
    Hearing(const QObject* editor, Told& told) : before_{editor_, told_} {
        editor_ = editor;
        told_ = &told;
    }
    ~Hearing() { std::tie(editor_, told_) = before_; }
    Hearing(const Hearing&) = delete;
    Hearing& operator=(const Hearing&) = delete;

    // While one lasts, nothing is heard: the judge's own work in the plain editor around an action.
    struct Deaf {
        Deaf() : before_(std::exchange(told_, nullptr)) {}
        ~Deaf() { told_ = before_; }
        Deaf(const Deaf&) = delete;
        Deaf& operator=(const Deaf&) = delete;
        Told* before_;
    };

private:
    static void hear(QAccessibleEvent* event) {
        if (told_ != nullptr && event->object() == editor_)
            record(*event);
        // On to the platform, as if no handler were installed.
        const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(current);
    }

    static void record(const QAccessibleEvent& event) {
        switch (event.type()) {
        case QAccessible::TextInserted: {
            const auto& inserted = static_cast<const QAccessibleTextInsertEvent&>(event);
            told_->changes.push_back(
                {inserted.changePosition(), QString(), inserted.textInserted()});
            break;
        }
        case QAccessible::TextRemoved: {
            const auto& removed = static_cast<const QAccessibleTextRemoveEvent&>(event);
            told_->changes.push_back({removed.changePosition(), removed.textRemoved(), QString()});
            break;
        }
        case QAccessible::TextUpdated: {
            const auto& updated = static_cast<const QAccessibleTextUpdateEvent&>(event);
            told_->changes.push_back(
                {updated.changePosition(), updated.textRemoved(), updated.textInserted()});
            break;
        }
        case QAccessible::TextCaretMoved:
            told_->carets.push_back(std::to_string(
                static_cast<const QAccessibleTextCursorEvent&>(event).cursorPosition()));
            break;
        case QAccessible::TextSelectionChanged: {
            const auto& selection = static_cast<const QAccessibleTextSelectionEvent&>(event);
            told_->selections.push_back(std::to_string(selection.selectionStart()) + '~' +
                                        std::to_string(selection.selectionEnd()));
            break;
        }
        default:
            break;
        }
    }

    static inline const QObject* editor_ = nullptr;
    static inline Told* told_ = nullptr;
    static inline const bool installed_ = (QAccessible::installUpdateHandler(&hear), true);
    std::pair<const QObject*, Told*> before_;
};

// While one lasts, the platform's accessibility is active, so that Qt tells assistive technology
// what it would tell a screen reader: Qt's public QAccessible::setActive cannot make it so in Qt
// 6, and offscreen it never is otherwise. Made once the application is.
class HearingOn {
public:
    HearingOn()
        : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility()),
          wasActive_(platform_ != nullptr && platform_->isActive()) {
        if (platform_ != nullptr)
            platform_->setActive(true);
    }
    ~HearingOn() {
        if (platform_ != nullptr)
            platform_->setActive(wasActive_);
    }
    HearingOn(const HearingOn&) = delete;
    HearingOn& operator=(const HearingOn&) = delete;

private:
    QPlatformAccessibility* platform_;
    bool wasActive_;
};

// Writes how what the log's editor was told differs from what the plain editor was; with carets
// false, the caret's and the selection's events are left out.
inline void writeToldDifference(std::ostream& out, const Told& log, const Told& plain,
                                bool carets) {
    const auto events = [&out](const char* what, const std::vector<std::string>& log,
                               const std::vector<std::string>& plain) {
        if (log == plain)
            return;
        const auto list = [](const std::vector<std::string>& told) {
            std::string all;
            for (const std::string& one : told)
                all += ' ' + (one.size() > 120 ? one.substr(0, 120) + "..." : one);
            return all.empty() ? std::string(" nothing") : all;
        };
        out << "\n  told assistive technology of the " << what << ":\n    log:  " << list(log)
            << "\n    plain:" << list(plain);
    };
    const auto described = [](const std::vector<ToldChange>& changes) {
        std::vector<std::string> all;
        for (const ToldChange& change : changes)
            all.push_back(describe(change));
        return all;
    };
    events("changes", described(log.changes), described(plain.changes));
    if (carets) {
        events("caret", log.carets, plain.carets);
        events("selection", log.selections, plain.selections);
    }
}

} // namespace log_differential

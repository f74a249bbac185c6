#include "infolog/InfoLogAnnounce.h"

#include "infolog/InfoLog.h"

#include <QAccessible>
#include <QHash>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace {

// Each editor's announcer, found by the editor an event names.
QHash<const QObject*, InfoLogAnnounce*>& announcers() {
    static QHash<const QObject*, InfoLogAnnounce*> all;
    return all;
}

// The handler installed before this one, which what this one lets through goes on to.
QAccessible::UpdateHandler previousHandler = nullptr;
// The log is telling an event of its own, which goes on as it is.
bool telling = false;

void forward(QAccessibleEvent* event) {
    if (previousHandler != nullptr) {
        previousHandler(event);
        return;
    }
    // None was: the platform takes the event, as if no handler were installed.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

void tell(QAccessibleEvent&& event) {
    telling = true;
    QAccessible::updateAccessibility(&event);
    telling = false;
}

} // namespace

InfoLogAnnounce::InfoLogAnnounce(InfoLogArea& log, QPlainTextEdit& editor)
    : log_(log), editor_(editor) {}

void InfoLogAnnounce::start() {
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(&InfoLogAnnounce::onUpdate);
        return true;
    }();
    (void)installed;
    announcers().insert(&editor_, this);
    quietQtChanges();
}

// Qt's editor reads the text of every change of its document to tell it, some 20,000 characters
// for each re-cut of a long line, only for the log to drop the event: the slot of its control
// that tells them is all the control has on the document's contentsChange, and is disconnected.
// Qt's setPlainText, called on the editor, connects it again; the first event it then tells
// disconnects it once more.
void InfoLogAnnounce::quietQtChanges() {
    for (QObject* control : editor_.findChildren<QObject*>(Qt::FindDirectChildrenOnly))
        if (control->inherits("QWidgetTextControl"))
            QObject::disconnect(editor_.document(), &QTextDocument::contentsChange, control,
                                nullptr);
}

InfoLogAnnounce::~InfoLogAnnounce() { announcers().remove(&editor_); }

void InfoLogAnnounce::onUpdate(QAccessibleEvent* event) {
    if (!telling) {
        if (InfoLogAnnounce* announce = announcers().value(event->object());
            announce != nullptr && announce->takeQtEvent(*event))
            return;
    }
    forward(event);
}

bool InfoLogAnnounce::takeQtEvent(const QAccessibleEvent& event) {
    switch (event.type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        quietQtChanges();
        return true; // the log tells its own changes
    case QAccessible::TextCaretMoved:
        // Where Qt's editor wrote into the document by itself (code calling its insertPlainText),
        // the log takes the write back once the document has told of it: the caret the write
        // left is no place of the log's, and the one the log then puts back is told.
        if (editor_.document()->isUndoAvailable())
            return true;
        if (holding_ > 0)
            caretMoved_ = true;
        else
            tellCaret();
        return true;
    case QAccessible::TextSelectionChanged:
        if (editor_.document()->isUndoAvailable())
            return true;
        if (holding_ > 0)
            selectionChanged_ = true;
        else
            tellSelection();
        return true;
    default:
        return false;
    }
}

void InfoLogAnnounce::changed(qsizetype at, qsizetype removed, qsizetype added) {
    if (!QAccessible::isActive())
        return;
    if (holding_ == 0 || merging_ == Merging::None) {
        // What was held so far came first.
        if (const std::optional<Change> held = std::exchange(change_, std::nullopt))
            tellChange(*held);
        tellChange({at, removed, added});
        return;
    }
    // A replacement is a removal and then an insertion at its place.
    if (!change_)
        change_ = Change{at, removed, 0};
    else
        change_->add(at, -removed);
    change_->add(at, added);
}

void InfoLogAnnounce::Change::add(qsizetype position, qsizetype count) {
    const qsizetype inserted = std::max<qsizetype>(count, 0);
    qsizetype removedHere = std::max<qsizetype>(-count, 0);
    // The stretch between this change and the one held counts as changed too.
    qsizetype between = 0;
    if (position + removedHere < at)
        between = at - position - removedHere;
    else if (position > at + added)
        between = position - (at + added);
    // What is removed of the text the change held inserted was never there before it.
    const qsizetype overlap = std::max<qsizetype>(
        std::min(position + removedHere, at + added) - std::max(position, at), 0);
    removedHere -= overlap;
    at = std::min(at, position);
    removed += removedHere + between;
    added += inserted - overlap + between;
}

// As Qt's editor tells a change (QWidgetTextControlPrivate::_q_contentsChanged): the text it
// inserted as it now stands, its line breaks as the paragraph separators a document's block
// breaks read as, and the text it removed as as many blanks.
void InfoLogAnnounce::tellChange(const Change& change) const {
    QObject* editor = &editor_;
    const auto at = int(change.at);
    const QString removed(change.removed, u' ');
    QString inserted =
        log_.logText(change.at, std::min(change.at + change.added, log_.logLength()));
    inserted.replace(u'\n', QChar::ParagraphSeparator);
    if (change.removed == 0)
        tell(QAccessibleTextInsertEvent(editor, at, inserted));
    else if (change.added == 0)
        tell(QAccessibleTextRemoveEvent(editor, at, removed));
    else
        tell(QAccessibleTextUpdateEvent(editor, at, removed, inserted));
}

// Qt's editor tells its caret moved wherever its document's positions moved, as they do when a
// line is cut into pieces anew about a Delete; a plain editor tells only where its caret went
// elsewhere.
void InfoLogAnnounce::tellCaret() {
    const qsizetype caret = log_.caret();
    if (caret == toldCaret_)
        return;
    toldCaret_ = caret;
    tell(QAccessibleTextCursorEvent(&editor_, int(caret)));
}

void InfoLogAnnounce::tellSelection() const {
    tell(QAccessibleTextSelectionEvent(&editor_, int(log_.anchor()), int(log_.caret())));
}

void InfoLogAnnounce::tellHeld() {
    if (const std::optional<Change> change = std::exchange(change_, std::nullopt))
        tellChange(*change);
    if (std::exchange(caretMoved_, false))
        tellCaret();
    if (std::exchange(selectionChanged_, false))
        tellSelection();
}

InfoLogAnnounce::Holding::Holding(InfoLogAnnounce& announce, Merging merging)
    : announce_(announce), mergingBefore_(std::exchange(announce.merging_, merging)) {
    // What assistive technology heard last may be out of date once it has heard nothing.
    if (announce_.holding_++ == 0 && !QAccessible::isActive())
        announce_.toldCaret_.reset();
}

InfoLogAnnounce::Holding::~Holding() {
    announce_.merging_ = mergingBefore_;
    if (--announce_.holding_ == 0)
        announce_.tellHeld();
}

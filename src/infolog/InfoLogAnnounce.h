#pragma once

#include <QtGlobal>
#include <optional>

class InfoLogArea;
class QAccessibleEvent;
class QPlainTextEdit;

// What assistive technology is told of the Info log's changes, caret and selection: what a plain
// text editor holding each line whole tells. Qt's editor tells each change of its document in the
// document's positions, reading its text there, so that every break between the pieces of a long
// line would count as a character, and every time the log cuts a line into pieces again it would
// tell some 20,000 characters removed and inserted; and it tells the caret and the selection in
// the document's positions too. Those events of the log's editor never reach assistive
// technology: the log tells each change of its own text instead, in its positions, as
// InfoLogPieces reports it, and the caret and the selection as the log's. A plain editor's
// document tells the changes of one edit block as one (QTextDocumentPrivate's
// adjustDocumentChangesAndCursors merges them), and its caret once for them: so does the log for
// what one event of the user's (a key, a click, a drop, an input method's text, an assistive
// tool's edit) changes.
class InfoLogAnnounce {
public:
    InfoLogAnnounce(InfoLogArea& log, QPlainTextEdit& editor);
    ~InfoLogAnnounce();
    InfoLogAnnounce(const InfoLogAnnounce&) = delete;
    InfoLogAnnounce& operator=(const InfoLogAnnounce&) = delete;

    // From now on, with the log's text in place, Qt's editor's events of the text, the caret and
    // the selection give way to the log's.
    void start();

    // Told of each change of the log's text once it is made, in the log's positions.
    void changed(qsizetype at, qsizetype removed, qsizetype added);

    // While one lasts, what the log changes and where its caret and selection go is told once it
    // ends, as a plain editor tells it after the event it acted on: the changes of a user's event
    // merged into one, as an edit block merges them (Merging::Block), or each told as it was made,
    // as the program makes its reports (Merging::None), the caret and the selection told once
    // after them, the caret only where it went elsewhere. They nest: the innermost says how its
    // changes are told (reports made while an event of the user's is handled, as a drag's loop
    // lets them, are told at once, each on its own), and the outermost tells the rest.
    enum class Merging { Block, None };
    class Holding {
    public:
        Holding(InfoLogAnnounce& announce, Merging merging);
        ~Holding();
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        InfoLogAnnounce& announce_;
        Merging mergingBefore_;
    };

private:
    struct Change {
        qsizetype at, removed, added;
        // Adds what one insertion (a positive count) or removal does to the change, as a text
        // document adds it to the change its edit block holds.
        void add(qsizetype position, qsizetype count);
    };
    // Takes Qt's own event of the editor's text, caret or selection in place of assistive
    // technology: returns whether it was one.
    bool takeQtEvent(const QAccessibleEvent& event);
    void quietQtChanges();
    void tellChange(const Change& change) const;
    void tellCaret();
    void tellSelection() const;
    void tellHeld();
    static void onUpdate(QAccessibleEvent* event);

    InfoLogArea& log_;
    QPlainTextEdit& editor_;
    int holding_ = 0;
    Merging merging_ = Merging::Block;
    std::optional<qsizetype> toldCaret_; // the caret assistive technology was told last
    std::optional<Change> change_;       // what the events held have changed so far, merged
    bool caretMoved_ = false;            // Qt's editor told its caret moved while held
    bool selectionChanged_ = false;
};

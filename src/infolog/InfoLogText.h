#pragma once

#include "infolog/InfoLogPieces.h"

#include <vector>

// The Info log's text and its history: the one place that changes the text, the user's edits and
// the program's alike, through the pieces a long line is held in (InfoLogPieces), and keeps what
// Undo takes back and Redo brings again, in the log's own positions, so that the pieces never show:
// press for press, the steps a plain text editor holding each line whole takes back. Such an editor
// merges a typed character into the step before it, and a deleted one likewise, only where the
// characters stood next to each other when they came into the text: every character ever inserted
// is counted, and a character's count is its origin. The merging copies QTextDocument's
// (QTextDocumentPrivate::appendUndoItem and QTextUndoCommand::tryMerge), and the caret after Undo
// and Redo QTextDocumentPrivate::undoRedo's.
class InfoLogText {
public:
    explicit InfoLogText(QTextDocument& document) : pieces_(document) {}

    // The text as it stands: its characters, lines and where they stand in the document.
    const InfoLogPieces& pieces() const { return pieces_; }
    qsizetype length() const { return pieces_.logLength(); }

    // Inserts text or removes the log's characters between two positions as the user's edit: a
    // step of its own, which a typed insertion or a single deleted character may join, or part of
    // the group open. Returns how many characters were inserted. caretAtStart: the caret stood at
    // `from` (Delete, a selection made leftwards), and Undo puts the text back after the cursors
    // there, as a text document does.
    // how: as a copied fragment comes in (a paste, a drop), or as a text cursor inserts a text (an
    // assistive tool's edit). A text document takes such a text of lines as a step of its own,
    // which joins no step before it, and keeps a block break more for each line break: what is
    // typed after it never follows on from it.
    enum class Insertion { Fragment, Text };
    qsizetype insert(qsizetype at, const StyledText& text, Insertion how = Insertion::Fragment);
    void remove(qsizetype from, qsizetype to, bool caretAtStart);
    // Edits between these two make one step, as a paste, a cut, a drop or typing over a selection
    // do. cursor: where the text cursor that makes them stands as they begin, where Qt's editor
    // makes them from one (a drop from its place, an input method's text from the caret): should
    // the group's first change be elsewhere, Undo leaves the caret where that cursor stood, as a
    // text document records a cursor move before that change (QTextCursor::beginEditBlock and
    // QTextDocumentPrivate::appendUndoItem).
    void beginGroup(qsizetype cursor = -1);
    void endGroup() { grouping_ = false; }
    // The group open pastes at the log's start. Qt's editor then gives the first line the
    // paste's formats as well, and taking that back leaves the caret at the end of what changed:
    // after the text the paste had replaced, or else after the first line's break, unless the
    // group recorded its cursor's move first (beginGroup); so does the log.
    void pastingAtStart();

    // Takes the last step back or brings the next again; returns where the caret then stands, or
    // -1 when there was nothing to take back or bring again.
    qsizetype undo();
    qsizetype redo();
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }

    // The program's own edits, which Undo never takes back. An insertion at the end, where the
    // program appends, keeps the user's steps; a removal forgets them, as their positions no
    // longer hold. A plain editor records an insertion as a change of its own: what Redo could
    // bring again is gone, and no edit after it joins the step before it. Returns how many
    // characters were inserted.
    qsizetype insertByProgram(qsizetype at, const StyledText& text);
    // Removes the log's characters before a position; returns whether the document was made
    // afresh (InfoLogPieces::removeStart).
    bool removeStartByProgram(qsizetype to);
    // Empties the log and forgets every step.
    void clear();
    // Tells listener of each change of the text once it is made (InfoLogPieces::Listener).
    void setListener(InfoLogPieces::Listener listener) { pieces_.setListener(std::move(listener)); }
    // A change of the document this class did not make (InfoLogPieces): told of each as the
    // document reports it, the text takes in one that the document's history cannot take back,
    // as the program's own edit, which forgets the user's steps as a plain editor's setPlainText
    // forgets them; once the document is done with it, one that its history holds is taken back.
    void followDocument(int position, int removed, int added);
    bool refuseForeignChange() { return pieces_.refuseForeignChange(); }

private:
    // A stretch of characters whose origins follow each other, from `at` on (relative to where
    // the stretch they belong to starts).
    struct OriginRun {
        qsizetype at;
        qsizetype origin;
    };
    // A cursor move changes no text: it tells where the caret stands after Undo, when it is the
    // last change taken back.
    enum class Kind { Insert, Remove, CursorMove };
    struct Change {
        Kind kind;
        qsizetype at;
        StyledText text;
        qsizetype length;
        std::vector<OriginRun> origins;
        bool caretAtStart = false; // of a removal
        // The breaks between pieces the change moved, which taking it back and bringing it again
        // put back, so that the rows come back with the text.
        InfoLogPieces::BreakChange breaks{};
    };
    struct Step {
        std::vector<Change> changes;
        bool group;
        // How many characters the program had inserted when the step was made: those it has
        // inserted since are the reports appended after the step, at the log's end.
        qsizetype programBefore;
        bool pastedAtStart = false;
    };

    // Where the caret stands after Undo or Redo: after what the last change put in again, taken
    // together with what the changes before it put in at the same place; at a removal's place,
    // or where a cursor move puts it.
    struct CaretAfter {
        qsizetype at = -1;
        qsizetype length = 0;

        void removedAt(qsizetype position) {
            at = position;
            length = 0;
        }
        void insertedAt(qsizetype position, qsizetype inserted) {
            if (at != position)
                length = 0;
            at = position;
            length += inserted;
        }
    };

    void forget();
    void record(Change change);
    // exact: the text about the change stands as the change left it (taking it back) or found it
    // (bringing it again), so that the breaks it moved can be put back.
    CaretAfter replay(const Change& change, bool putIn, bool exact, CaretAfter caret);
    // Whether nothing but the user's steps changed the text since a step was made.
    bool standsAsLeft(const Step& step) const { return programInserted_ == step.programBefore; }
    bool joins(const Step& last, const Change& change) const;
    // The origins of the log's characters: runs over the whole log, one run's characters from
    // its `at` to the next run's.
    std::vector<OriginRun> originsBetween(qsizetype from, qsizetype to) const;
    void insertOrigins(qsizetype at, qsizetype length, const std::vector<OriginRun>& runs);
    void removeOrigins(qsizetype from, qsizetype to);
    std::size_t splitOrigins(qsizetype at);
    void joinOrigins(std::size_t index);

    InfoLogPieces pieces_;
    std::vector<Step> steps_;
    std::size_t done_ = 0; // steps_ before this one are done; the rest Redo may bring again
    bool grouping_ = false;
    bool groupStarted_ = false;
    qsizetype groupCursor_ = -1;    // where the cursor stood that began the group, until a change
                                    // elsewhere records its move
    bool programSince_ = false;     // the program has inserted text since the last step began
    qsizetype programInserted_ = 0; // characters the program has ever inserted
    std::vector<OriginRun> origins_;
    qsizetype nextOrigin_ = 0;
};

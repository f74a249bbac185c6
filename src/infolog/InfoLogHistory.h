#pragma once

#include "infolog/InfoLogPieces.h"

#include <vector>

// What Undo takes back in the Info log and Redo brings again, in the log's own positions, so that
// the pieces a long line is held in (InfoLogPieces) never show: press for press, the steps a plain
// text editor holding each line whole takes back. Such an editor merges a typed character into
// the step before it, and a deleted one likewise, only where the characters stood next to each
// other when they came into the text: every character ever inserted is counted, and a character's
// count is its origin.
//
// The user's edits are made through this class, the program's own through the pieces with a word
// to this class (insertedByProgram, removedByProgram), so that it can follow the origins.
class InfoLogHistory {
public:
    explicit InfoLogHistory(InfoLogPieces& pieces) : pieces_(pieces) {}

    // Inserts text or removes the log's characters between two positions as the user's edit: a
    // step of its own, which a typed insertion or a single deleted character may join, or part of
    // the group open. Returns how many characters were inserted. caretAtStart: the caret stood at
    // `from` (Delete, a selection made leftwards), and Undo puts the text back after the cursors
    // there, as a text document does.
    qsizetype insert(qsizetype at, const StyledText& text);
    void remove(qsizetype from, qsizetype to, bool caretAtStart);
    // Edits between these two make one step, as a paste, a cut or typing over a selection do.
    void beginGroup();
    void endGroup() { grouping_ = false; }
    // The group open pastes at the log's start. Qt's editor then gives the first line the
    // paste's formats as well, and taking that back leaves the caret at the end of what changed:
    // after the text the paste had replaced, or else after the first line's break; so does the
    // log.
    void pastingAtStart();

    // Takes the last step back or brings the next again; returns where the caret then stands, or
    // -1 when there was nothing to take back or bring again.
    qsizetype undo();
    qsizetype redo();
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }

    // The program changed the log: the origins follow. A removal forgets the steps, whose
    // positions no longer hold; an insertion at the end, where the program appends, keeps them.
    // text is what the program inserted, length what it made of the log.
    void insertedByProgram(qsizetype at, qsizetype length, const QString& text);
    void removedByProgram(qsizetype from, qsizetype to);
    // Forgets every step and where the log's characters came from, as after a change it did not
    // see: the log's length characters then count as one insertion.
    void restart(qsizetype length);

private:
    // A stretch of characters whose origins follow each other, from `at` on (relative to where
    // the stretch they belong to starts).
    struct OriginRun {
        qsizetype at;
        qsizetype origin;
    };
    enum class Kind { Insert, Remove };
    struct Change {
        Kind kind;
        qsizetype at;
        StyledText text;
        qsizetype length;
        std::vector<OriginRun> origins;
        bool caretAtStart = false; // of a removal
    };
    struct Step {
        std::vector<Change> changes;
        bool group;
        bool pastedAtStart = false;
    };

    // Where the caret stands after Undo or Redo: after what the last change put in again, taken
    // together with what the changes before it put in at the same place; at a removal's place.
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
    CaretAfter replay(const Change& change, bool putIn, CaretAfter caret);
    bool joins(const Step& last, const Change& change) const;
    // The origins of the log's characters: runs over the whole log, one run's characters from
    // its `at` to the next run's.
    std::vector<OriginRun> originsBetween(qsizetype from, qsizetype to) const;
    void insertOrigins(qsizetype at, qsizetype length, const std::vector<OriginRun>& runs);
    void removeOrigins(qsizetype from, qsizetype to);
    std::size_t splitOrigins(qsizetype at);
    void joinOrigins(std::size_t index);

    InfoLogPieces& pieces_;
    std::vector<Step> steps_;
    std::size_t done_ = 0; // steps_ before this one are done; the rest Redo may bring again
    bool grouping_ = false;
    bool groupStarted_ = false;
    std::vector<OriginRun> origins_;
    qsizetype nextOrigin_ = 0;
};

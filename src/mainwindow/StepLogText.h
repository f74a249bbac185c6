#pragma once

#include <QDateTime>
#include <QString>

// What one record adds to the Info log, built from the model as it stands, so the log's three
// reports can be read without a window. The log shows a new line, then heading (bold, underlined
// and red), then text.
struct StepLogEntry {
    QString heading;
    QString text;
    // The read-out field's new text; empty leaves the field as it is.
    QString readout;
};

// Where the first entry of one of the Start of Run lists begins in line (a character index after
// its label), or -1 when line is not such a list.
qsizetype startOfRunListEntry(const QString& line);

// The head of a run started at now: circle radius and the first bisector and line lengths.
StepLogEntry startOfRunEntry(const QDateTime& now);
// One step of the kind the model last took, with the strain ellipse and the objects after it.
StepLogEntry singleStepEntry();
// The summary of an animation's frames, with the strain ellipse and the objects after them.
StepLogEntry animationEntry();

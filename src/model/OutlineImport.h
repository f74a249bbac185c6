#pragma once

#include "model/Records.h"

#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

// Fossil outlines from a plain text file: one vertex a line as x and y separated by a tab, a
// comma or a blank (whichever the first line holds, in that order of preference), and an empty
// line between outlines.
namespace outline_import {

inline const QString kRefusal = QStringLiteral(
    "File either does not have enought fields or does not use tab, space, or comma as a field "
    "delimiter. Can't read this file");
inline const QString kTooManyPoints =
    QStringLiteral("This file holds more outline points than Quorvalin can keep.");

using Outlines = std::vector<std::vector<Vertex>>;

// The outlines of a file's bytes, or the message that refuses the file: kRefusal when its first
// line holds no delimiter, when the whole file holds fewer than two distinct points or when its
// points lie too far apart to measure; kTooManyPoints when the fossil arrays could not hold them.
std::variant<Outlines, QString> parse(const QByteArray& bytes);

// Puts the outlines into the fossil arrays and counts of the model (sizing fossil and initfossil
// to the outline count and the longest outline) and sets FossilEntered when some outline has at
// least four vertices. The fitting to the plot is Module_Globals::Rescalefossil's.
void store(const Outlines& outlines);

} // namespace outline_import

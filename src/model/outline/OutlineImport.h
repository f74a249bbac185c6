#pragma once

#include "model/Records.h"
#include "platform/core/Array.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <variant>

// Fossil outlines from a plain text file: one vertex a line as x and y separated by a tab, a
// comma or a blank (whichever the first line holds, in that order of preference), and an empty
// line between outlines.
namespace outline_import {

inline const QString kRefusal = QStringLiteral(
    "File either does not have enought fields or does not use tab, space, or comma as a field "
    "delimiter. Can't read this file");
inline const QString kTooManyPoints =
    QStringLiteral("This file holds more outline points than Quorvalin can keep.");
inline const QString kNumberTooLarge =
    QStringLiteral("This file holds a number too large for Quorvalin to use.");
inline const QString kNumberTooLong =
    QStringLiteral("This file holds a number with more digits than Quorvalin can read.");

// The longest number read from a field, counted as the run of digits, signs, points and exponent
// letters it starts with: any double written out in full, digit for digit, takes at most 1,077
// characters, and this leaves room for padding and an exponent. A longer run is refused with
// kNumberTooLong without being copied, so a field of millions of digits costs no memory. It is
// told apart from kNumberTooLarge, as a long number may be a tiny one.
inline constexpr qsizetype kLongestNumber = 1100;

// The largest outline file read, set well above the largest one the fossil arrays can hold: a
// file of short lines at their cap of cells takes about 162 MB, 38 bytes a vertex, and this
// leaves lines 64 bytes long room. A longer file is refused before it is read, with
// kTooManyPoints, as it holds more vertices than the arrays take but for some padding.
inline constexpr qint64 kLargestFile = qint64{256} << 20;

// Outlines as the model keeps them: outline f (from 1) has lengths(f) vertices, which are
// vertices(f, 1) to vertices(f, lengths(f)). The arrays are sized to the outline count and the
// longest outline.
struct Outlines {
    Array1<std::int64_t> lengths;
    Array2<Vertex> vertices;
};

// The outlines of a file's bytes, or the message that refuses the file: kRefusal when its first
// line holds no delimiter, when the whole file holds fewer than two distinct points or when they
// lie too close together to be spread over the plot; kNumberTooLarge when a number is beyond the
// range of a double or so large that the points' extent or centre overflows; kNumberTooLong when
// a number is longer than kLongestNumber; kTooManyPoints when the fossil arrays could not hold
// them. Beyond the file's bytes,
// it takes no memory but the outlines it returns.
std::variant<Outlines, QString> parse(const QByteArray& bytes);

// The outlines of the file at path, parsed as above. A name that is no regular file (a device, a
// pipe) or cannot be read is refused with kRefusal, a file beyond kLargestFile with
// kTooManyPoints, both before they are read.
std::variant<Outlines, QString> read(const QString& path);

// Makes the outlines the fossil arrays and counts of the model (sizing initfossil alike) and sets
// FossilEntered when some outline has at least four vertices. The arrays are moved, not copied.
// The fitting to the plot is Module_Globals::Rescalefossil's.
void store(Outlines&& outlines);

} // namespace outline_import

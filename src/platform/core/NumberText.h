#pragma once

#include <QString>

// Numbers as text and back, always with '.' as the decimal point whatever the system locale, so
// files, logs and fields read the same everywhere. Non-finite values are shown as "NaN", "Inf"
// and "-Inf" and are never forced into an integer.

// Formats value by a digit pattern: '#' an optional digit, '0' a required digit, '.' the decimal
// point, a leading '-' a minus sign for negative values ("-##.0#####"). The integer part has at
// least as many digits as there are '0's before the point (so "####.0" shows 0.5 as ".5"); the
// fraction has at least its '0's and at most all its digit places, rounded half away from zero at
// the last shown place. A minus sign appears only when some shown digit is not zero, and also for
// patterns without '-', since a number is never shown with the wrong sign.
QString formatNumber(double value, const QString& pattern);

// The shortest text that reads back to exactly the same value ("0.1", "1e+20", "1.5").
QString numberToText(double value);
QString numberToText(float value);

// The number at the start of text: optional blanks, an optional sign, digits with an optional
// '.' and fraction, and an exponent only where digits follow its 'e'. Whatever follows is
// ignored. Text without a leading number, and a number too large for a double, give 0; "inf",
// "nan" and hexadecimal are not numbers here. A number too small for a double gives 0 too.
double leadingNumber(const QString& text);

// The number a command's field holds: as leadingNumber, except that a number too large for a
// double ("1e400") reads as infinity of its sign, so the command can refuse it rather than take
// it for 0.
double fieldNumber(const QString& text);

#pragma once

#include <QByteArray>
#include <QString>

// The small pieces of PDF syntax that every object of the writer shares. All of them produce
// bytes, never locale-dependent text: a PDF number always uses '.'.
namespace pdf {

// A number as the content stream and the font objects write it: the 32-bit value rounded to at
// most five decimals, trailing zeros and a final '.' dropped, "-" for negatives, never "-0".
QByteArray fs(float value);

// The shortest plain decimal text that reads back as the same 32-bit value, without exponent
// (media boxes and font bounding boxes).
QByteArray plainNumber(float value);

// Text in the WinAnsi encoding of the standard fonts; characters it cannot hold become '?'.
QByteArray toWinAnsi(const QString& text);
// The character that a WinAnsi code stands for (0 for the five unused codes).
char16_t fromWinAnsi(unsigned char code);

// The body of a literal string "(...)": backslash and parentheses escaped (backslashes first),
// line breaks and other control bytes as escapes so a reader keeps them as they are.
QByteArray escapeString(const QByteArray& bytes);

// A name's characters after the "/": bytes outside the printable range, delimiters and '#' as #xx.
QByteArray escapeName(const QString& name);

} // namespace pdf

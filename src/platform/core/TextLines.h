#pragma once

#include <QByteArrayView>
#include <functional>

// The text of a file's bytes without the UTF-8 byte-order mark it may start with.
QByteArrayView withoutByteOrderMark(QByteArrayView bytes);

// Hands each line of text, without its line end, to visit in order, until visit returns false.
// LF, CRLF and CR all end a line. A line end at the very end of the text does not start another,
// empty line. The lines are views into text: nothing is copied.
void forEachLine(QByteArrayView text, const std::function<bool(QByteArrayView line)>& visit);

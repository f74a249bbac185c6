#pragma once

#include <QByteArray>
#include <QStringList>

// The lines of a text file, whichever line ends it uses: LF, CRLF and CR all end a line, and a
// UTF-8 byte-order mark at the start is dropped. The text is read as UTF-8. A line end at the
// very end of the file does not start another, empty line.
QStringList textLines(const QByteArray& bytes);

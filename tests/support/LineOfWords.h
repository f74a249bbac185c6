#pragma once

#include <QString>

// A line of words of every length from 1 to 30 letters, `length` characters long. Built in place:
// a string for each of a million words took a minute on X, under the sanitizers' slow unwinder.
inline QString lineOfWords(qsizetype length) {
    QString line;
    line.reserve(length + 31);
    for (int i = 0; line.size() < length; ++i) {
        line.resize(line.size() + (i * 7) % 30 + 1, QChar(u'a' + i % 26));
        line += u' ';
    }
    line.truncate(length);
    return line;
}

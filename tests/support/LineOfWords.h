#pragma once

#include <QString>

// A line of words `length` characters long, the last perhaps cut short: word i has (i * 7) % 30 + 1
// letters, all 'a' + i % 26, and a blank after it, so that every word length from 1 to 30 comes
// round; firstWord starts the count elsewhere, for lines that differ. Built in place: a string for
// each of a million words took a minute on X, under the sanitizers' slow unwinder.
inline QString lineOfWords(qsizetype length, int firstWord = 0) {
    QString line;
    line.reserve(length + 31);
    for (int i = firstWord; line.size() < length; ++i) {
        line.resize(line.size() + (i * 7) % 30 + 1, QChar(u'a' + i % 26));
        line += u' ';
    }
    line.truncate(length);
    return line;
}

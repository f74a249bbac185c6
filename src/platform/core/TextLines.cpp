/*
 * Splits bytes into lines by scanning for CR or LF and hands each line out as a view into the
 * text. The UTF-8 byte-order mark is stripped by a separate function.
 */
#include "platform/core/TextLines.h"

QByteArrayView withoutByteOrderMark(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

void forEachLine(QByteArrayView text, const std::function<bool(QByteArrayView line)>& visit) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        if (!visit(text.sliced(start, i - start)))
            return;
        // A CR directly followed by LF is one line end, not two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        visit(text.sliced(start));
}

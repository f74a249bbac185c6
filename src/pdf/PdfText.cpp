/*
 * Produces bytes of PDF syntax. Numbers go through std::to_chars, so the locale never changes the
 * decimal point. Text is turned into WinAnsi codes, and literal-string bodies and names are
 * escaped. toWinAnsi and fromWinAnsi share winAnsiHigh for codes 128..159 and undo each other for
 * the characters it holds.
 */
#include "pdf/PdfText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace pdf {

// Formats with five fixed decimals, then trims. 2.0f gives "2.00000", then "2.", then "2";
// -0.000001f gives "-0.00000" and ends as "0".
QByteArray fs(float value) {
    char buffer[64];
    // Widen exactly, then round to five places: 612.345678f is 612.345703125 and shows 612.3457.
    const double v = static_cast<double>(value);
    if (!std::isfinite(v))
        return "0";
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 5);
    QByteArray text(buffer, int(result.ptr - buffer));
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    if (text == "-0")
        text = "0";
    return text;
}

QByteArray plainNumber(float value) {
    char buffer[64];
    if (!std::isfinite(value))
        return "0";
    // Without a precision, to_chars in fixed form writes the shortest digits that read back as
    // this float. The 64-byte buffer holds even the largest float's 39 integer digits and its
    // sign.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QByteArray text(buffer, int(result.ptr - buffer));
    return text == "-0" ? QByteArray("0") : text;
}

// Codes 128..159 of WinAnsi; the remaining codes 32..255 are those of Latin-1.
static constexpr std::array<char16_t, 32> winAnsiHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t fromWinAnsi(unsigned char code) {
    if (code >= 128 && code < 160)
        return winAnsiHigh[code - 128];
    return code;
}

QByteArray toWinAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 128 || (u >= 160 && u < 256)) {
            bytes.append(char(u));
            continue;
        }
        char code = '?';
        for (int i = 0; i < 32; ++i)
            if (winAnsiHigh[i] != 0 && winAnsiHigh[i] == u)
                code = char(128 + i);
        bytes.append(code);
    }
    return bytes;
}

// Bytes at or above 128 are copied unchanged. "a(b)" becomes "a\(b\)", and a tab becomes "\011".
QByteArray escapeString(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (const char c : bytes) {
        switch (c) {
        case '\\':
            out.append("\\\\");
            break;
        case '(':
            out.append("\\(");
            break;
        case ')':
            out.append("\\)");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\n':
            out.append("\\n");
            break;
        default:
            // The unsigned cast keeps bytes above 127, which are negative as a signed char, out of
            // the octal branch.
            if (static_cast<unsigned char>(c) < 32) {
                char octal[5];
                std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
                out.append(octal);
            } else {
                out.append(c);
            }
        }
    }
    return out;
}

// Works on the UTF-8 bytes, so a non-ASCII character becomes several #xx groups; "My Font" becomes
// "My#20Font".
QByteArray escapeName(const QString& name) {
    static const QByteArray delimiters = "()<>[]{}/%#";
    QByteArray out;
    for (const char c : name.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 33 || u > 126 || delimiters.contains(c)) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "#%02X", u);
            out.append(hex);
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace pdf

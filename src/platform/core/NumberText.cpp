#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

QString nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

struct DigitPattern {
    int requiredIntegerDigits = 0;
    int requiredDecimals = 0;
    int maximumDecimals = 0;
};

DigitPattern parsePattern(const QString& pattern) {
    DigitPattern result;
    bool afterPoint = false;
    for (const QChar c : pattern) {
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u'0' || c == u'#') {
            if (!afterPoint) {
                if (c == u'0')
                    ++result.requiredIntegerDigits;
            } else {
                ++result.maximumDecimals;
                if (c == u'0')
                    ++result.requiredDecimals;
            }
        }
    }
    return result;
}

// The decimal digits of a finite, non-negative value as they are read back (its shortest
// round-trip form), so rounding at a shown place works on the digits a person would see: 0.15
// rounds to 0.2 although the nearest double lies just below 0.15.
// Returns the digits and how many of them stand before the decimal point (possibly negative).
std::string shortestDigits(double magnitude, int& pointPosition) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    const std::string text(buffer, end); // d[.ddd]e±xx
    const auto e = text.find('e');
    std::string digits = text.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1); // the point
    pointPosition = std::stoi(text.substr(e + 1)) + 1;
    return digits;
}

} // namespace

QString formatNumber(double value, const QString& pattern) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const DigitPattern places = parsePattern(pattern);

    int point = 0;
    std::string digits = shortestDigits(std::fabs(value), point);
    // Line the digits up so that the first `point` of them form the integer part.
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    } else if (point > static_cast<int>(digits.size())) {
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    }

    const std::size_t kept = static_cast<std::size_t>(point + places.maximumDecimals);
    if (digits.size() > kept) {
        const bool roundUp = digits[kept] >= '5';
        digits.resize(kept);
        if (roundUp) {
            std::size_t i = kept;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i > 0) {
                ++digits[i - 1];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    digits.resize(static_cast<std::size_t>(point + places.maximumDecimals), '0');

    std::string integerPart = digits.substr(0, static_cast<std::size_t>(point));
    std::string fraction = digits.substr(static_cast<std::size_t>(point));
    integerPart.erase(0, integerPart.find_first_not_of('0'));
    if (static_cast<int>(integerPart.size()) < places.requiredIntegerDigits)
        integerPart.insert(0, places.requiredIntegerDigits - integerPart.size(), '0');
    while (static_cast<int>(fraction.size()) > places.requiredDecimals && fraction.back() == '0')
        fraction.pop_back();
    const bool anyNonZero = integerPart.find_first_not_of('0') != std::string::npos ||
                            fraction.find_first_not_of('0') != std::string::npos;
    std::string text = value < 0 && anyNonZero ? "-" : "";
    if (integerPart.empty() && fraction.empty())
        text.push_back('0'); // a value must never show as nothing at all
    text.append(integerPart);
    if (!fraction.empty()) {
        text.push_back('.');
        text.append(fraction);
    }
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

template <typename T> QString shortestText(T value) {
    if (!std::isfinite(value))
        return nonFiniteText(static_cast<double>(value));
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString numberToText(double value) { return shortestText(value); }
QString numberToText(float value) { return shortestText(value); }

namespace {

// Whether the decimal number with these digits (an optional '.' among them) and this power of
// ten lies above 1, for a number too large or too small for a double to say which.
bool atLeastOne(const std::string& digits, const std::string& exponent) {
    const auto point = digits.find('.');
    const std::size_t integerDigits = point == std::string::npos ? digits.size() : point;
    const auto first = digits.find_first_of("123456789");
    if (first == std::string::npos)
        return false;
    // The power of ten of the first significant digit, before the exponent.
    const long long order =
        first < integerDigits
            ? static_cast<long long>(integerDigits - first) - 1
            : static_cast<long long>(integerDigits) - static_cast<long long>(first);
    long long power = 0;
    bool negative = false;
    for (const char c : exponent) {
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            power = std::min(power * 10 + (c - '0'), 100000LL); // far beyond any double already
    }
    return order + (negative ? -power : power) >= 0;
}

} // namespace

double fieldNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;

    // Collect the number as plain ASCII, without its sign (from_chars rejects '+').
    std::string digits;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    bool anyDigit = false;
    for (; i < n && isDigit(text[i]); ++i, anyDigit = true)
        digits += static_cast<char>(text[i].unicode());
    if (i < n && text[i] == u'.') {
        digits += '.';
        for (++i; i < n && isDigit(text[i]); ++i, anyDigit = true)
            digits += static_cast<char>(text[i].unicode());
    }
    if (!anyDigit)
        return 0;
    std::string exponent;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string sign;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            sign = static_cast<char>(text[j++].unicode());
        if (j < n && isDigit(text[j])) {
            exponent = sign;
            for (; j < n && isDigit(text[j]); ++j)
                exponent += static_cast<char>(text[j].unicode());
        }
    }

    const std::string number = exponent.empty() ? digits : digits + 'e' + exponent;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc()) {
        // Out of range: beyond the largest double, or so close to 0 that it is 0.
        value = atLeastOne(digits, exponent) ? std::numeric_limits<double>::infinity() : 0;
    }
    return negative ? -value : value;
}

double leadingNumber(const QString& text) {
    const double value = fieldNumber(text);
    return std::isfinite(value) ? value : 0;
}

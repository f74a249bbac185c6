#include "platform/core/NumberText.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(NumberTextTest, FormatsByPattern) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        // integer digits: only the required ones, or more when the value needs them
        {0.5, "####.0", ".5"},
        {0.5, "-#0.000", "0.500"},
        {123456.7, "-####.0", "123456.7"},
        {1e20, "####.0", "100000000000000000000.0"},
        {0, "###", "0"},
        // decimals: the required ones, optional ones only when not zero
        {1, "#####.0#", "1.0"},
        {1.2, "#####.0#", "1.2"},
        {1.25, "#####.0#", "1.25"},
        {0.5773502691894103, "-##.0#####", ".57735"},
        {1e-7, "-##.0#####", ".0"},
        // rounding half away from zero at the last shown place, on the decimal value
        {12.35, "####.0", "12.4"},
        {-12.35, "-###.0", "-12.4"},
        {1.005, "-#0.0#", "1.01"},
        {0.125, "#####.0#", ".13"},
        {1234.5, "####", "1235"},
        {-2.5, "-#0", "-3"},
        {99.96, "####.0", "100.0"},
        {9.9995, "-#0.000", "10.000"},
        {9.9994, "-#0.000", "9.999"},
        // no minus sign on a value shown as zero, but never a hidden one
        {-0.0, "-#0.0", "0.0"},
        {-0.001, "-##.0", ".0"},
        {-0.04, "-##.0", ".0"},
        {-0.05, "-##.0", "-.1"},
        {-3, "###.0##", "-3.0"},
        // non-finite values are named, never turned into digits
        {nan, "-##.0#####", "NaN"},
        {inf, "####.0", "Inf"},
        {-inf, "-####.0", "-Inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)), c.expected)
            << c.value << " with " << c.pattern;
}

TEST(NumberTextTest, NumberToTextIsShortestAndReadsBack) {
    EXPECT_EQ(numberToText(0.1), "0.1");
    EXPECT_EQ(numberToText(100.0), "100");
    EXPECT_EQ(numberToText(-0.25), "-0.25");
    EXPECT_EQ(numberToText(1.5f), "1.5");
    EXPECT_EQ(numberToText(0.1f), "0.1"); // not the double digits of the float
    EXPECT_EQ(numberToText(nan), "NaN");
    EXPECT_EQ(numberToText(inf), "Inf");
    EXPECT_EQ(numberToText(-inf), "-Inf");
    EXPECT_EQ(numberToText(std::numeric_limits<float>::infinity()), "Inf");

    for (const double v : {0.5773502691894103, 1.0 / 3, 1e20, 1e-300, DBL_MAX, DBL_MIN, -123.456}) {
        const QString text = numberToText(v);
        EXPECT_EQ(leadingNumber(text), v) << text.toStdString();
        EXPECT_EQ(text.toDouble(), v) << text.toStdString();
    }
    EXPECT_EQ(numberToText(0.3f).toFloat(), 0.3f);
}

TEST(NumberTextTest, LeadingNumberReadsOnlyTheNumberAtTheStart) {
    struct Case {
        const char16_t* text;
        double expected;
    };
    const Case cases[] = {
        {u" 12.5abc", 12.5},
        {u"\t7", 7},
        {u"abc", 0},
        {u"", 0},
        {u"-", 0},
        {u".", 0},
        {u"-3e2", -300},
        {u"+4.5", 4.5},
        {u".5", 0.5},
        {u"-.5", -0.5},
        {u"5.", 5},
        {u"2.5E-1", 0.25},
        {u"1e", 1},
        {u"1e+", 1},
        {u"1e5x", 1e5},
        {u"12,5", 12},
        {u"1e20", 1e20},
        {u"1e999", 0},
        {u"-1e999", 0},
        {u"inf", 0},
        {u"-Infinity", 0},
        {u"nan", 0},
        {u"0x1A", 0},
        {u"\u22125", 0},      // a typographic minus is not a sign
        {u"\u0661\u0662", 0}, // nor are other scripts' digits digits
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(leadingNumber(text), c.expected) << text.toStdString();
    }
}

// A field reads a number too large for a double as infinity, so a command can refuse it; one too
// small for a double is 0 all the same.
TEST(NumberTextTest, FieldNumberReadsANumberTooLargeForADoubleAsInfinity) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"1e400", inf},
        {" -1e999xyz", -inf},
        {"+2.5E+308", inf},
        {"0.00000000001e320", inf},
        {"1.7976931348623157e308", DBL_MAX},
        {"1e-400", 0},
        {"-123456e-999", 0},
        {"0e999", 0},
        {"12.5", 12.5},
        {"abc", 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(fieldNumber(text), c.expected) << c.text;
        EXPECT_EQ(leadingNumber(text), std::isfinite(c.expected) ? c.expected : 0) << c.text;
    }
    // Without an exponent: 2 followed by 308 zeros, and 1 at the 401st decimal place.
    EXPECT_EQ(fieldNumber(QStringLiteral("2") + QString(308, u'0')), inf);
    EXPECT_EQ(fieldNumber(QStringLiteral("-0.") + QString(400, u'0') + QStringLiteral("1")), 0);
}

} // namespace

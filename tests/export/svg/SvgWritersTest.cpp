/*
 * Calls each svg_Module writer directly, with the module's output stream pointed at a byte buffer.
 * It compares what each call appends with exact expected markup, then checks that a shape with a
 * non-finite number, or with no point, writes nothing at all.
 */
#include "export/svg/svg_Module.h"

#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// What one writer call appends to the document.
QString written(const std::function<void()>& write) {
    QByteArray bytes;
    {
        QTextStream stream(&bytes);
        // The writers append to the module-wide stream t. It is set only for this call and reset
        // to null before the stream is destroyed at the block's end.
        svg_Module::t = &stream;
        write();
        // Flushing before the scope ends puts every written byte into the buffer before it is
        // decoded.
        stream.flush();
        svg_Module::t = nullptr;
    }
    return QString::fromUtf8(bytes);
}

// Array1 is 1-based, so buffer({7, 8}) stores 7 at index 1 and 8 at index 2.
Array1<double> buffer(std::initializer_list<double> values) {
    Array1<double> points(static_cast<long long>(values.size()));
    long long i = 0;
    for (double v : values)
        points(++i) = v;
    return points;
}

TEST(SvgWritersTest, EachWriterWritesItsElementOneAttributePerLine) {
    using namespace svg_Module;
    // The count passed to the writers counts numbers, not points: 6 gives three x,y pairs, and 2
    // reads only "7,8" from the second buffer.
    const Array1<double> three = buffer({1.5, 2, 3, 4, 5, -6.25});
    const Array1<double> one = buffer({7, 8, 99, 99}); // read only up to n
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* expected;
    };
    // Opacities are given in percent and written as fractions: 100 becomes 1, 50 becomes 0.5, 20
    // becomes 0.2. Numbers are written in their shortest form, so 1e20 appears as 1e+20.
    const Case cases[] = {
        {"header", [] { writeSVGHeader(1247, 650.5); },
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!-- Created with Tervalith (https://quorvalin.example/ ) -->\n"
         "<svg\n"
         "version=\"1.1\"\n"
         "xmlns=\"http://www.w3.org/2000/svg\"\n"
         "width=\"1247\"\n"
         "height=\"650.5\"\n"
         "viewBox=\"0, 0, 1247,650.5\">\n"},
        {"line", [] { writeSVGLine(0.1, -2, 1e20, 4, 0x000000, 100, 1.5); },
         "<line\n"
         "style=\"fill:none;stroke:#000000;stroke-opacity:1;stroke-width:1.5\"\n"
         "x1=\"0.1\"\n"
         "y1=\"-2\"\n"
         "x2=\"1e+20\"\n"
         "y2=\"4\"/>\n"},
        {"circle", [] { writeSVGCircle(10, 20, 3.5, 0xFF00A0, 0, 0xFFFFFF, 50, 2); },
         "<circle\n"
         "style=\"fill:#FF00A0;fill-opacity:0;stroke:#FFFFFF;stroke-opacity:0.5;stroke-width:2\"\n"
         "cx=\"10\"\n"
         "cy=\"20\"\n"
         "r=\"3.5\"/>\n"},
        {"polygon", [&] { writeSVGPolygon(three, 6, 0xB3B3B3, 20, 0x4C4C4C, 100, 1); },
         "<polygon\n"
         "style=\"fill:#B3B3B3;fill-opacity:0.2;stroke:#4C4C4C;stroke-opacity:1;stroke-width:1\"\n"
         "points=\"1.5,2 3,4 5,-6.25\"/>\r"},
        {"polyline of one point", [&] { writeSVGPolyline(one, 2, 0x000000, 0, 0x00FF00, 30, 3); },
         "<polyline\n"
         "style=\"fill:#000000;fill-opacity:0;stroke:#00FF00;stroke-opacity:0.3;stroke-width:3\"\n"
         "points=\"7,8\"/>\r"},
        {"text", [] { writeSVGText("λ' = 1/λ", 685, 315, "Times", 24, 0x0000FF); },
         "<text x=\"685\" y=\"315\"\n"
         "font-family=\"Times\" font-size=\"24\" fill=\"#0000FF\">\n"
         "λ' = 1/λ\n"
         "</text>\n"},
        {"text with reserved characters", [] { writeSVGText("a<b & \"c\"", 1, 2, "A&B", 12, 0); },
         "<text x=\"1\" y=\"2\"\n"
         "font-family=\"A&amp;B\" font-size=\"12\" fill=\"#000000\">\n"
         "a&lt;b &amp; &quot;c&quot;\n"
         "</text>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.write), QString::fromUtf8(c.expected)) << c.what;
}

TEST(SvgWritersTest, ShapesWithANonFiniteNumberOrNoPointAreLeftOut) {
    using namespace svg_Module;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Array1<double> bad = buffer({1, 2, inf, 4});
    const Array1<double> good = buffer({1, 2, 3, 4});
    // Each case breaks one value: a NaN coordinate, an infinite width or centre, an infinite point
    // in the buffer, a point count of zero, or a NaN opacity.
    const std::function<void()> writes[] = {
        [&] { writeSVGLine(0, 0, nan, 1, 0, 100, 1); },
        [&] { writeSVGLine(0, 0, 1, 1, 0, 100, inf); },
        [&] { writeSVGCircle(-inf, 0, 1, 0, 100, 0, 100, 1); },
        [&] { writeSVGCircle(0, 0, nan, 0, 100, 0, 100, 1); },
        [&] { writeSVGPolygon(bad, 4, 0, 100, 0, 100, 1); },
        [&] { writeSVGPolyline(bad, 4, 0, 100, 0, 100, 1); },
        [&] { writeSVGPolygon(good, 0, 0, 100, 0, 100, 1); },
        [&] { writeSVGPolyline(good, 4, 0, nan, 0, 100, 1); },
        [&] { writeSVGText("1", nan, 0, "Helvetica", 12, 0); },
    };
    // The index is printed because the cases are lambdas with no name.
    for (std::size_t i = 0; i < std::size(writes); ++i)
        EXPECT_EQ(written(writes[i]), QString()) << "case " << i;
}

} // namespace

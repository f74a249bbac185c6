#pragma once

#include <QColor>
#include <cstdint>

// A 24-bit colour as 0x00RRGGBB, the form stored in model files and written to SVG.
using Color = std::uint32_t;

inline QColor toQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
inline Color fromQColor(const QColor& c) {
    return (Color(c.red()) << 16) | (Color(c.green()) << 8) | Color(c.blue());
}

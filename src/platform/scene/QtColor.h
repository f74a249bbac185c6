#pragma once

#include "platform/core/Color.h"

#include <QColor>

// Our colours as Qt's and back, for the painter and the colour picker.
inline QColor toQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
inline Color fromQColor(const QColor& c) {
    return (Color(c.red()) << 16) | (Color(c.green()) << 8) | Color(c.blue());
}

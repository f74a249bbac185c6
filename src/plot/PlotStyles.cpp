/*
 * Copies a Style onto a scene shape: applyStyle sets the fill opacity and colour after
 * applyLineStyle sets the border's opacity, colour and width.
 */
#include "plot/PlotStyles.h"

namespace plot {

void applyStyle(scene::Shape& shape, const Style& style) {
    applyLineStyle(shape, style);
    shape.fillOpacity = style.fillOpacity;
    shape.fillColor = style.fillColor;
}

void applyLineStyle(scene::Shape& shape, const Style& style) {
    shape.borderOpacity = style.lineOpacity;
    shape.borderColor = style.lineColor;
    shape.borderWidth = style.lineWeight;
}

} // namespace plot

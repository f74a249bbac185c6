#pragma once

#include "model/Records.h"
#include "platform/scene/Scene.h"

// How a Style becomes the look of a shape, for every layer of the plot.
namespace plot {

// All five properties: outline and fill of a closed marker figure.
void applyStyle(scene::Shape& shape, const Style& style);

// The outline only, for open segments.
void applyLineStyle(scene::Shape& shape, const Style& style);

} // namespace plot

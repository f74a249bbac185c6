#pragma once

#include "platform/scene/Scene.h"

#include <QByteArray>

// Writes a shape tree as an Enhanced Metafile picture of widthPx × heightPx canvas pixels, at a
// reference resolution of 96 dots per inch. Shapes are drawn as the screen renderer draws them:
// a group's scale scales its members about the group's position, a figure's lines are offset by
// its position, and a shape with a non-finite coordinate or size is left out. Coordinates are
// kept to 1/16 pixel. GDI has no transparency, so an opacity of 0 draws nothing and any other
// opacity below 100 blends the colour toward white. The picture has no background of its own.
QByteArray writeEmf(const scene::Shape& root, int widthPx, int heightPx);

#pragma once

#include <cstdint>

// A 24-bit colour as 0x00RRGGBB, the form stored in model files and written to SVG.
using Color = std::uint32_t;

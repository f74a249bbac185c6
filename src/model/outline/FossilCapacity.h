#pragma once

#include <cstdint>

// The fossil outlines live in two dense arrays, fossil and initfossil, of (outlines + 1) x
// (longest outline + 1) vertices each, index 0 of both dimensions included. One cap on those
// cells serves both ways in: the outline import refuses a file that would need more, and the model
// file reader refuses a file that asks for more, so the program opens again every model it
// saves. At the cap the two arrays take 2 x 4,194,304 x 16 bytes = 128 MiB, enough for 2,000
// outlines of 2,000 vertices, and a damaged file cannot ask for gigabytes.
namespace Module_Globals {

// A fuzzing build caps the cells far lower: a few bytes can ask for the whole allowance, and
// filling 128 MiB costs such an input a second, where every other input costs well under a
// millisecond.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr std::int64_t kMaxFossilCells = std::int64_t{1} << 12;
#else
inline constexpr std::int64_t kMaxFossilCells = std::int64_t{1} << 22;
#endif

// Whether fossil arrays with these upper bounds stay within kMaxFossilCells.
inline bool fossilArraysFit(std::int64_t outlines, std::int64_t vertices) {
    return outlines >= 0 && vertices >= 0 && outlines + 1 <= kMaxFossilCells / (vertices + 1);
}

} // namespace Module_Globals

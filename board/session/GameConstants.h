// The board's constant group of Constants: geometry of the 4 x 4 board and the face of each
// block level.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace Constants::Game {

inline constexpr Platform::int2 GRID_SIZE{4, 4};  // columns, rows
inline constexpr Platform::float2 TILE_SIZE{0.975f, 0.975f};
inline constexpr Platform::float2 SPACING{0.025f, 0.025f};
inline constexpr Platform::float2 ORIGIN{0.0f, 0.0f};
// Level i of 1 to 14 shows 3 x 2^(i-1); level 0 is the background tile.
inline constexpr std::array<std::int32_t, 15> Values{0,   3,    6,    12,   24,   48,    96,   192,
                                                     384, 768, 1536, 3072, 6144, 12288, 24576};

}  // namespace Constants::Game

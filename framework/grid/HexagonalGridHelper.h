// Arithmetic of flat-topped hexagons in axial (q, r) and cube (x, y, z) coordinates, with
// x = q, y = -q - r, z = r.
#pragma once

#include <array>

#include "platform/core/Math.h"

struct HexagonalGridHelper {
    // The six axial neighbour offsets, in this order.
    static constexpr std::array<Platform::int2, 6> AxialNeighbours{
        Platform::int2{1, 0}, Platform::int2{1, -1}, Platform::int2{0, -1},
        Platform::int2{-1, 0}, Platform::int2{-1, 1}, Platform::int2{0, 1}};

    static Platform::float3 AxialToCube(Platform::float2 axial);
    static Platform::float2 CubeToAxial(Platform::float3 cube);
    // Rounds each component half to even, then recomputes the one that moved most.
    static Platform::float3 CubeRound(Platform::float3 cube);
    static Platform::float2 HexRound(Platform::float2 axial);
    static float CubeDistance(Platform::float3 a, Platform::float3 b);
    static float AxialDistance(Platform::float2 a, Platform::float2 b);
    static int AxialDistance(Platform::int2 a, Platform::int2 b);
    static bool IsAxialNeighbour(Platform::int2 a, Platform::int2 b);
    static Platform::float2 Rotate60Axial(Platform::float2 position, Platform::float2 center);
    static Platform::int2 Rotate60Axial(Platform::int2 position, Platform::int2 center);
};

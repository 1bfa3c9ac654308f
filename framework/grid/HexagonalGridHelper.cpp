/*
 * Hexagon arithmetic built on cube coordinates, whose three components sum to zero. Fractional
 * axial positions are rounded by going to cube form and back, while axial distances and rotations
 * work straight from the axial pair.
 */
#include "framework/grid/HexagonalGridHelper.h"

#include <cmath>
#include <cstdlib>

using Platform::float2;
using Platform::float3;
using Platform::int2;

float3 HexagonalGridHelper::AxialToCube(float2 axial) { return {axial.x, -axial.x - axial.y, axial.y}; }

float2 HexagonalGridHelper::CubeToAxial(float3 cube) { return {cube.x, cube.z}; }

float3 HexagonalGridHelper::CubeRound(float3 cube) {
    float x = std::nearbyint(cube.x);
    float y = std::nearbyint(cube.y);
    float z = std::nearbyint(cube.z);
    const float dx = std::fabs(x - cube.x);
    const float dy = std::fabs(y - cube.y);
    const float dz = std::fabs(z - cube.z);
    // Rounding each component alone can break the zero sum, so the one with the largest error is
    // rebuilt from the others: (0.4, -0.7, 0.3) rounds to (0, -1, 0), then x becomes 1.
    if (dx > dy && dx > dz) x = -y - z;
    else if (dy > dz) y = -x - z;
    else z = -x - y;
    return {x, y, z};
}

float2 HexagonalGridHelper::HexRound(float2 axial) { return CubeToAxial(CubeRound(AxialToCube(axial))); }

float HexagonalGridHelper::CubeDistance(float3 a, float3 b) {
    return (std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z)) / 2;
}

float HexagonalGridHelper::AxialDistance(float2 a, float2 b) {
    return (std::fabs(a.x - b.x) + std::fabs((-a.x - a.y) - (-b.x - b.y)) + std::fabs(a.y - b.y)) / 2;
}

int HexagonalGridHelper::AxialDistance(int2 a, int2 b) {
    // The three differences sum to zero, so their absolute values add up to an even number and the
    // integer halving is exact.
    return (std::abs(a.x - b.x) + std::abs((-a.x - a.y) - (-b.x - b.y)) + std::abs(a.y - b.y)) / 2;
}

bool HexagonalGridHelper::IsAxialNeighbour(int2 a, int2 b) {
    for (const int2 d : AxialNeighbours)
        if (a + d == b) return true;
    return false;
}

float2 HexagonalGridHelper::Rotate60Axial(float2 position, float2 center) {
    const float2 d = position - center;
    return {center.x + d.x + d.y, center.y - d.x};
}

int2 HexagonalGridHelper::Rotate60Axial(int2 position, int2 center) {
    // An offset of (1, 0) becomes (1, -1), the next entry of AxialNeighbours.
    const int2 d = position - center;
    return {center.x + d.x + d.y, center.y - d.x};
}

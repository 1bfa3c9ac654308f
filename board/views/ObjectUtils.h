// Board and block views taken from the pool of their templates and placed on the board.
#pragma once

#include "board/views/BlockData.h"
#include "board/views/GridData.h"

class BlockView;
class GridView;
namespace Platform {
class Transform;
}

struct ObjectUtils {
    static constexpr const char* GridPrefab = "Prefabs/Grid";
    static constexpr const char* BlockPrefab = "Prefabs/Block";

    // Null when the template cannot be had (the pool has logged it).
    static GridView* CreateGrid(const GridData& gridData);
    static BlockView* CreateBlock(const BlockData& blockData, const GridData& gridData, Platform::Transform* parent,
                                  bool isCentered);
};

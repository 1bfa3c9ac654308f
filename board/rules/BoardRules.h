// The rule book of the 4 x 4 board as pure functions over block levels: what a swipe does, where
// blocks may spawn and whether the game is over. The session's controllers only sequence these
// results across frames, tweens and sounds.
//
// Cells are (x, y): x the column (0 left), y the row (0 bottom); boards are indexed [x][y].
// Level 0 is an empty cell; level i of 1 to 14 shows the face 3 x 2^(i-1).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/record/MoveDirection.h"
#include "platform/core/Math.h"

struct BoardRules {
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    // The face table ends at 24576: two blocks of the last level do not merge.
    static constexpr int kMaxLevel = 14;

    using Levels = std::array<std::array<std::int32_t, kRows>, kColumns>;

    // One block's travel in a move: its last step decides whether it merges into `to`.
    struct BlockMove {
        Platform::int2 from;
        Platform::int2 to;
        bool merge = false;
        friend bool operator==(const BlockMove&, const BlockMove&) = default;
    };

    struct MovePlan {
        std::vector<BlockMove> moves;  // in the order the simulation settles the blocks
        Levels result{};               // the board after every arrival
        std::int32_t scoreGain = 0;    // the faces of the merged blocks
        bool Moved() const { return !moves.empty(); }
    };

    // 0 for level 0, else 3 x 2^(level-1).
    static std::int32_t Face(std::int32_t level);

    // Blocks nearest the wall are settled first; each slides until it meets the wall, a block
    // of another level or a cell that already merged in this move.
    static MovePlan Simulate(const Levels& board, MoveDirection direction);

    // Empty cells, columns outer and rows inner (the order random picks index into).
    static std::vector<Platform::int2> EmptyCells(const Levels& board);

    // False when no cell is empty and no two orthogonal neighbours could merge.
    static bool CanMove(const Levels& board);

    static bool IsInGrid(Platform::int2 point, Platform::int2 gridSize) {
        return point.x >= 0 && point.x < gridSize.x && point.y >= 0 && point.y < gridSize.y;
    }
};

/*
 * Works out swipes on plain level arrays and keeps no state between calls. Simulate copies the
 * board with negative markers for empty and merged cells, walks each line starting at the wall the
 * blocks slide toward, and turns the markers back into levels at the end. EmptyCells and CanMove
 * read the caller's board directly and treat a level of 0 or below as empty.
 */
#include "board/rules/BoardRules.h"

namespace {

constexpr std::int32_t kEmpty = -1;
// A cell that received a merge in this move: equal to no level, passable by none.
constexpr std::int32_t kMerged = -2;

struct Walk {
    // Number of lines that slide independently: the rows for a horizontal swipe, the columns for a
    // vertical one.
    int outerCount;
    // Cell of the i-th block visited in line `outer`, and the step toward the wall.
    Platform::int2 (*cell)(int outer, int i);
    Platform::int2 step;
};

Walk WalkFor(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::RIGHT:
            // Visits column 3 first and column 0 last, so a block's way is already cleared when
            // its turn comes. The lambdas capture nothing, which lets them convert to plain
            // function pointers.
            return {BoardRules::kRows, [](int y, int i) { return Platform::int2{BoardRules::kColumns - 1 - i, y}; }, {1, 0}};
        case MoveDirection::LEFT:
            return {BoardRules::kRows, [](int y, int i) { return Platform::int2{i, y}; }, {-1, 0}};
        case MoveDirection::UP:
            return {BoardRules::kColumns, [](int x, int i) { return Platform::int2{x, BoardRules::kRows - 1 - i}; }, {0, 1}};
        case MoveDirection::DOWN:
        default:
            return {BoardRules::kColumns, [](int x, int i) { return Platform::int2{x, i}; }, {0, -1}};
    }
}

}  // namespace

// Level 1 gives 3 << 0 = 3 and level 4 gives 3 << 3 = 24.
std::int32_t BoardRules::Face(std::int32_t level) { return level <= 0 ? 0 : 3 << (level - 1); }

BoardRules::MovePlan BoardRules::Simulate(const Levels& board, MoveDirection direction) {
    const Platform::int2 size{kColumns, kRows};
    Levels sim{};
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) sim[x][y] = board[x][y] > 0 ? board[x][y] : kEmpty;

    MovePlan plan;
    // The merged level of each cell that took a merge, for the final board.
    Levels mergedInto{};
    const Walk walk = WalkFor(direction);
    const int lineLength = walk.step.x != 0 ? kColumns : kRows;
    for (int outer = 0; outer < walk.outerCount; ++outer) {
        for (int i = 0; i < lineLength; ++i) {
            const Platform::int2 start = walk.cell(outer, i);
            Platform::int2 at = start;
            // Both markers are negative, so this one test leaves only real blocks.
            if (sim[at.x][at.y] < 0) continue;
            const std::int32_t level = sim[at.x][at.y];
            bool moved = false, merged = false;
            for (Platform::int2 next = at + walk.step; IsInGrid(next, size); next = at + walk.step) {
                const std::int32_t there = sim[next.x][next.y];
                if (there == kEmpty) {
                    sim[next.x][next.y] = level;
                    sim[at.x][at.y] = kEmpty;
                    at = next;
                    moved = true;
                } else if (there == level && level < kMaxLevel) {
                    // The marker stops a second merge into the same cell: levels 1 1 2 0 swiped
                    // left end as 2 2 0 0, not 3 0 0 0. Likewise 1 1 1 1 becomes 2 2 0 0 and gains
                    // 6 + 6 = 12.
                    sim[next.x][next.y] = kMerged;
                    mergedInto[next.x][next.y] = level + 1;
                    sim[at.x][at.y] = kEmpty;
                    at = next;
                    moved = merged = true;
                    break;
                } else {
                    break;
                }
            }
            // Blocks that stay put get no entry, so an empty move list means the swipe changed
            // nothing.
            if (!moved) continue;
            plan.moves.push_back({start, at, merged});
            if (merged) plan.scoreGain += Face(level + 1);
        }
    }
    // Merged cells take their raised level from mergedInto, because sim holds only the marker
    // there.
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            plan.result[x][y] = sim[x][y] == kMerged ? mergedInto[x][y] : (sim[x][y] == kEmpty ? 0 : sim[x][y]);
    return plan;
}

std::vector<Platform::int2> BoardRules::EmptyCells(const Levels& board) {
    std::vector<Platform::int2> cells;
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (board[x][y] <= 0) cells.push_back({x, y});
    return cells;
}

bool BoardRules::CanMove(const Levels& board) {
    const Platform::int2 size{kColumns, kRows};
    static constexpr Platform::int2 kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            const std::int32_t level = board[x][y];
            if (level <= 0) return true;
            for (const auto d : kNeighbours) {
                const Platform::int2 n{x + d.x, y + d.y};
                if (!IsInGrid(n, size)) continue;
                const std::int32_t other = board[n.x][n.y];
                if (other <= 0) return true;
                // Matters only on a full board: equal neighbours allow a move, except two blocks
                // of level 14.
                if (other == level && level < kMaxLevel) return true;
            }
        }
    }
    return false;
}

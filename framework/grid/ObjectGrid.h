// A layered 2D grid in which an object can cover a rectangle of cells, with change listeners per
// cell and for every cell. T is a handle type whose default value is the empty cell (a pointer).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/grid/IObjectGridView.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Guid.h"
#include "platform/core/Math.h"
#include "platform/core/OrderedMap.h"

namespace Zelt::Framework::Utils {

using CellChangedDelegate = std::function<void(int layer, Platform::int2 position)>;

template <typename T>
class ObjectGrid {
public:
    // The view is kept for callers; the grid does not use it.
    ObjectGrid(int layers, Platform::int2 gridSize, std::shared_ptr<IObjectGridView> view)
        : layers(layers), gridSize(gridSize), view(std::move(view)) {
        const std::size_t cells = static_cast<std::size_t>(std::max(layers, 0)) * CellCount();
        grid.resize(cells);
        listenerGrid.resize(cells);
    }

    Platform::int2 Size() const { return gridSize; }
    const std::shared_ptr<IObjectGridView>& View() const { return view; }

    bool ValidateLayer(int layer) const { return layer >= 0 && layer < layers; }
    bool ValidatePosition(Platform::int2 p) const { return p.x >= 0 && p.x < gridSize.x && p.y >= 0 && p.y < gridSize.y; }
    bool Validate(int layer, Platform::int2 p) const { return ValidateLayer(layer) && ValidatePosition(p); }

    // Row by row from the lowest corner; no cells for a zero or negative side.
    static std::vector<Platform::int2> GetGridPositions(Platform::int2 position, Platform::int2 size) {
        std::vector<Platform::int2> out;
        if (size.x <= 0 || size.y <= 0) return out;
        out.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
        for (int dy = 0; dy < size.y; ++dy)
            for (int dx = 0; dx < size.x; ++dx) out.push_back({position.x + dx, position.y + dy});
        return out;
    }

    // The cell's content; empty for an invalid layer or position.
    T Get(int layer, Platform::int2 position) const {
        if (!Validate(layer, position)) return T{};
        return grid[Index(layer, position)];
    }

    bool IsEmpty(int layer, Platform::int2 position, Platform::int2 objSize) const {
        if (!ValidateLayer(layer)) return false;
        const auto cells = GetGridPositions(position, objSize);
        for (const auto& c : cells)
            if (!ValidatePosition(c)) return false;
        for (const auto& c : cells)
            if (grid[Index(layer, c)] != T{}) return false;
        return true;
    }

    // Stores `obj` in every cell of the rectangle when all of them are inside and empty; each
    // cell's listeners run right after it is filled, before the next cell.
    bool TrySet(int layer, Platform::int2 position, Platform::int2 size, const T& obj) {
        if (!ValidateLayer(layer)) return false;
        const auto cells = GetGridPositions(position, size);
        for (const auto& c : cells)
            if (!ValidatePosition(c)) return false;
        for (const auto& c : cells)
            if (grid[Index(layer, c)] != T{}) return false;
        for (const auto& c : cells) {
            grid[Index(layer, c)] = obj;
            DispatchCellChanged(layer, c);
            DispatchAnyCellChanged(layer, c);
        }
        return true;
    }

    // Empties every cell of the rectangle (announcing each, empty or not) and returns what the
    // last cell held; nothing changes for an invalid layer, an outside cell or no cells.
    T Remove(int layer, Platform::int2 position, Platform::int2 size) {
        if (!ValidateLayer(layer)) return T{};
        const auto cells = GetGridPositions(position, size);
        if (cells.empty()) return T{};
        for (const auto& c : cells)
            if (!ValidatePosition(c)) return T{};
        T last{};
        for (const auto& c : cells) {
            auto& cell = grid[Index(layer, c)];
            last = std::move(cell);
            cell = T{};
            DispatchCellChanged(layer, c);
            DispatchAnyCellChanged(layer, c);
        }
        return last;
    }

    // Layer and position must be valid (IndexOutOfRangeException otherwise).
    std::string AddListener(int layer, Platform::int2 position, CellChangedDelegate callbackAction) {
        auto& map = listenerGrid[CheckedIndex(layer, position)];
        if (!map) map = std::make_unique<Listeners>();
        std::string id = Platform::Guid::NewGuid().ToString();
        map->Set(id, std::move(callbackAction));
        return id;
    }
    void RemoveListener(int layer, Platform::int2 position, const std::string& id) {
        auto& map = listenerGrid[CheckedIndex(layer, position)];
        if (map) map->Remove(id);
    }
    std::string AddAnyListener(CellChangedDelegate callbackAction) {
        std::string id = Platform::Guid::NewGuid().ToString();
        anyListeners.Set(id, std::move(callbackAction));
        return id;
    }
    void RemoveAnyListener(const std::string& id) { anyListeners.Remove(id); }

    // Calls a snapshot of the listeners, so a listener may add or remove listeners (itself
    // included) while it runs: one removed during the dispatch is not called after that, one
    // added is first called by the next dispatch.
    void DispatchCellChanged(int layer, Platform::int2 position) {
        const auto& map = listenerGrid[CheckedIndex(layer, position)];
        if (!map) return;
        Dispatch(*map, layer, position);
    }
    void DispatchAnyCellChanged(int layer, Platform::int2 position) { Dispatch(anyListeners, layer, position); }

private:
    using Listeners = Platform::OrderedMap<std::string, CellChangedDelegate>;

    static void Dispatch(const Listeners& listeners, int layer, Platform::int2 position) {
        if (listeners.Empty()) return;
        std::vector<std::pair<std::string, CellChangedDelegate>> snapshot;
        snapshot.reserve(listeners.Count());
        for (const auto& [id, callback] : listeners)
            if (callback) snapshot.emplace_back(id, callback);
        for (auto& [id, callback] : snapshot)
            if (listeners.ContainsKey(id)) callback(layer, position);
    }

    std::size_t CellCount() const {
        return static_cast<std::size_t>(std::max(gridSize.x, 0)) * static_cast<std::size_t>(std::max(gridSize.y, 0));
    }
    std::size_t Index(int layer, Platform::int2 p) const {
        return static_cast<std::size_t>(layer) * CellCount() +
               static_cast<std::size_t>(p.x) * static_cast<std::size_t>(gridSize.y) + static_cast<std::size_t>(p.y);
    }
    std::size_t CheckedIndex(int layer, Platform::int2 p) const {
        if (!Validate(layer, p))
            throw Platform::IndexOutOfRangeException("Grid cell (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                                     ") of layer " + std::to_string(layer) + " is outside the grid.");
        return Index(layer, p);
    }

    std::vector<std::unique_ptr<Listeners>> listenerGrid;
    Listeners anyListeners;
    std::vector<T> grid;
    int layers;
    Platform::int2 gridSize;
    std::shared_ptr<IObjectGridView> view;
};

}  // namespace Zelt::Framework::Utils

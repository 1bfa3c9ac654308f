// Darkens the screen and lifts chosen UI elements (through their UIHighlighter ids) or board
// pieces and tiles above it. While the module's object is active the darkening takes every touch
// except through the holes of the active board highlight objects.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "ui/framework/UIModule.h"

class UIHighlighter;
namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform
namespace Platform::Ui {
class Image;
}

class HighlightModule : public Zelt::UI::UIModule, public Platform::Ui::ICanvasRaycastFilter {
public:
    void Initialize() override;
    void Destroy() override {}

    // An unknown id changes nothing but still refreshes the darkening.
    void AddHighlight(const std::string& id, bool raycast, bool darken);
    void RemoveHighlight(const std::string& id);
    void HighlightPieces(const std::vector<std::string>& pieceIds, bool useSortingOrder);
    void HighlightTiles(const std::vector<Platform::int2>& cells);
    void RemoveBoardHighlight();
    void UpdateRaycast();
    bool IsRaycastLocationValid(Platform::float2 screenPoint, const Platform::Camera* eventCamera) const override;

    // The key of a cell in `objects`: "(x, y)".
    static std::string CellKey(Platform::int2 cell);

    // Set when built.
    Platform::Transform* canvas = nullptr;
    Platform::Transform* parent = nullptr;
    Platform::GameObject* dark = nullptr;
    Platform::Ui::Image* image = nullptr;

    // Board highlight objects keyed by CellKey; nothing in the game fills it.
    std::map<std::string, Platform::Ref<Platform::GameObject>> objects;
    std::map<std::string, Platform::Ref<UIHighlighter>> highlighters;
    bool isBoardHighlighted = false;
    std::vector<Platform::Ref<UIHighlighter>> activeUiHighlights;
    int UILayer = 0;
    int DefaultLayer = 0;

    struct Lifted {
        Platform::Ref<Platform::GameObject> object;
        // Each renderer's layer and order before the lift, to put back.
        std::vector<std::pair<Platform::Ref<Platform::Behaviour>, std::pair<std::string, int>>> renderers;
    };
    std::vector<Lifted> sortingGroups;

private:
    // Moves the object's renderers above the darkening, remembering where they were.
    void Lift(Platform::GameObject* object);
    // Activates the board highlight object of a cell, if there is one.
    void ShowTile(Platform::int2 cell);
    // A board highlight is on: darken and refresh.
    void BoardHighlighted();
};

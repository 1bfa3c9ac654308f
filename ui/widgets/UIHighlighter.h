// Lifts its element above a darkening layer: a sorting canvas of its own (order 100 on "UI"),
// and optionally a raycaster so the lifted element stays clickable.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Canvas;
class GraphicRaycaster;
}  // namespace Platform::Ui

class UIHighlighter : public Platform::Behaviour {
public:
    static constexpr int SortingOrder = 100;
    // Texture coordinate 1, normal and tangent.
    static constexpr int ShaderChannels = 25;

    std::string id;
    Platform::Ui::Canvas* canvas = nullptr;
    Platform::Ui::GraphicRaycaster* raycaster = nullptr;

    const std::string& ID() const { return id; }

    void Highlight(bool raycast);
    void RemoveHighlight();
};

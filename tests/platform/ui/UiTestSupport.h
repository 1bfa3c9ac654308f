// Building blocks for UI tests: a root canvas over the screen and rectangles placed on it.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace UiTest {

inline Platform::Ui::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* go = Platform::GameObject::Create(name);
    auto* canvas = go->AddComponent<Platform::Ui::Canvas>();
    go->AddComponent<Platform::Ui::CanvasScaler>();
    go->AddComponent<Platform::Ui::GraphicRaycaster>();
    canvas->sortingOrder(sortingOrder);
    return canvas;
}

// A child rectangle centred on `position` (canvas units from the parent's centre).
template <typename T = Platform::Ui::RectTransform>
inline Platform::GameObject* MakeRect(Platform::Transform* parent, const std::string& name, Platform::float2 position,
                                      Platform::float2 size) {
    auto* go = Platform::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<Platform::Ui::RectTransform>();
    rt->sizeDelta(size);
    rt->anchoredPosition(position);
    return go;
}

}  // namespace UiTest

// The kind bits of the UI classes that drawing and hit tests look for on every object (see
// ComponentKind); each class's constructor sets its own.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace Platform {
namespace Ui {
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class GraphicRaycaster;
class RectMask2D;
class RectTransform;
}  // namespace Ui

template <>
struct ComponentKind<Ui::RectTransform> {
    static constexpr std::uint32_t bit = 1u << 8;
};
template <>
struct ComponentKind<Ui::Graphic> {
    static constexpr std::uint32_t bit = 1u << 9;
};
template <>
struct ComponentKind<Ui::Canvas> {
    static constexpr std::uint32_t bit = 1u << 10;
};
template <>
struct ComponentKind<Ui::CanvasGroup> {
    static constexpr std::uint32_t bit = 1u << 11;
};
template <>
struct ComponentKind<Ui::RectMask2D> {
    static constexpr std::uint32_t bit = 1u << 12;
};
template <>
struct ComponentKind<Ui::GraphicRaycaster> {
    static constexpr std::uint32_t bit = 1u << 13;
};
template <>
struct ComponentKind<Ui::CanvasScaler> {
    static constexpr std::uint32_t bit = 1u << 14;
};

}  // namespace Platform

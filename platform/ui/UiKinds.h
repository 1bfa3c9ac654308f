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

template <> struct ComponentKind<Ui::RectTransform> : KindBit<8> {};
template <> struct ComponentKind<Ui::Graphic> : KindBit<9> {};
template <> struct ComponentKind<Ui::Canvas> : KindBit<10> {};
template <> struct ComponentKind<Ui::CanvasGroup> : KindBit<11> {};
template <> struct ComponentKind<Ui::RectMask2D> : KindBit<12> {};
template <> struct ComponentKind<Ui::GraphicRaycaster> : KindBit<13> {};
template <> struct ComponentKind<Ui::CanvasScaler> : KindBit<14> {};

}  // namespace Platform

// The root of a screen built by code: a fading, stretched object carrying the frame `T`.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "ui/widgets/UiKit.h"

namespace UiKit {

template <typename T>
T* FrameRoot(Platform::Transform* parent, const std::string& name, const std::string& id) {
    T* frame = FadingFrame(parent, name)->AddComponent<T>();
    frame->id = id;
    return frame;
}

}  // namespace UiKit

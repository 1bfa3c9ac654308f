// The behaviour every flight template carries: the flight's routine across frames.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Routine.h"

class FlyingObjectData;

class IFlyingObject {
public:
    virtual ~IFlyingObject() = default;
    // Calls onReached once when the object arrives; the routine may go on after that.
    virtual Platform::Routine StartFlying(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) = 0;
};

// A developer aid on an object: F + click sends `amount` flights of `assetPath` to `targetId`
// from the pointer, T + click a test text.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

class FlyingObjectTest : public Platform::Behaviour {
public:
    std::string assetPath;
    std::string targetId;
    int amount = 1;

    void Update() override;
};

// Scales a canvas so the whole reference layout fits the screen: by width on screens narrower
// than the reference aspect (tall phones), by height on wider ones (desktop windows).
#pragma once

#include "platform/engine/Behaviour.h"

class ReferenceFit : public Platform::Behaviour {
public:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

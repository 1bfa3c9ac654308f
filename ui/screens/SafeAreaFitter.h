// Keeps its rectangle on the screen's safe area (notches and rounded corners stay clear).
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

class SafeAreaFitter : public Platform::Behaviour {
public:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    Platform::Rect applied_{-1, -1, -1, -1};
    Platform::float2 screen_{};
};

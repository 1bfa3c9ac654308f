// Short texts popped up over a point of the board: a plain text, a coloured score and a combo,
// started at once as flights of the flying-object module.
#pragma once

#include <string>

#include "platform/core/Math.h"

struct FloatingTextUtils {
    static constexpr const char* ScoreFlyingText = "Prefabs/UI/FlyingObjects/ScoreFlyingText";
    static constexpr const char* ComboFlyingText = "Prefabs/UI/FlyingObjects/ComboFlyingText";

    // pos + offset is a world point, seen through the running game's board camera.
    static void ShowFlyingText(const std::string& str, Platform::float3 pos, Platform::float3 offset);
    static void ShowComboFlyingText(const std::string& str, Platform::float3 pos, Platform::float3 offset);
    static void ShowScoreFlyingText(const std::string& str, Platform::float3 pos, Platform::Color color,
                                    Platform::float3 offset);

    // The score and combo templates.
    static void RegisterTemplates();
};

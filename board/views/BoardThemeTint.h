// Tints a board sprite toward the theme's colour for it. The sprite's own colour is the light
// look; a theme colour darker than it tints the sprite down, a lighter one leaves it as drawn.
// On a text (no sprite) the theme colour is used as it is, so words over the screen's
// background stay readable in every theme.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

class BoardThemeTint : public Platform::Behaviour {
public:
    std::string key;            // the theme's colour key ("grid_block", "board", "text")
    Platform::Color baseColor;  // the colour the sprite is drawn in; a text's colour without a theme

    void OnEnable() override;
    void OnDisable() override;
    void Apply();

    // Per channel the theme colour over the base colour, at most 1.
    static Platform::Color Tint(const Platform::Color& theme, const Platform::Color& base);

private:
    bool subscribed_ = false;
};

// The colours of the screens by key, for the chosen theme, read from the resource "Themes/Themes"
// (a list of themes, each a list of colour keys). Graphics that carry a ThemeColor follow a
// change of theme.
#pragma once

#include <map>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

class UiPalette {
public:
    static constexpr const char* ResourcePath = "Themes/Themes";

    // The colour for the current theme; magenta for an unknown key so a missing entry shows.
    static Platform::Color Get(const std::string& key);
    static const std::string& Theme();
    // Switches the theme and recolours every ThemeColor; an unknown name keeps "light".
    static void Use(const std::string& theme);
    static Platform::Event<>& Changed();
    // Drops the loaded asset (tests, engine reset).
    static void Reset();

private:
    static void EnsureLoaded();
};

// Keeps the colour of the graphic (or the camera's background) on its object in step with the theme.
class ThemeColor : public Platform::Behaviour {
public:
    std::string key;
    void OnEnable() override;
    void OnDisable() override;
    void Apply();
};

// Keeps a switch's on and off colours in step with the theme.
class ThemeToggleColors : public Platform::Behaviour {
public:
    std::string onKey = "toggleOn";
    std::string offKey = "toggleOff";
    void OnEnable() override;
    void OnDisable() override;
    void Apply();
};

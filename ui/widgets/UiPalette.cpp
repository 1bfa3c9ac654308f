/*
 * Turns colour keys into colours for one process-wide theme and pushes changes to the components
 * that show them. The first look-up reads the theme list into shared state. A switch of theme
 * raises the change event, and each subscribed component looks its keys up again and writes the
 * result to its neighbours on the object. Components subscribe only while enabled, so one that
 * missed a switch catches up when it is enabled again.
 */
#include "ui/widgets/UiPalette.h"

#include <nlohmann/json.hpp>

#include "framework/logging/Dbg.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"
#include "ui/widgets/AnimatedToggle.h"

namespace {
struct State {
    bool loaded = false;
    std::string theme = "light";
    std::map<std::string, std::map<std::string, Platform::Color>> themes;
    Platform::Event<> changed;
};
State& state() {
    static State s;
    // An engine reset drops every object without disabling it: forget their subscriptions.
    static const bool hooked = [] {
        // Only the subscriptions go here; the loaded themes and the chosen theme outlast an engine
        // reset.
        Platform::Engine::resetting().Add([] { s.changed.Clear(); });
        return true;
    }();
    (void)hooked;
    return s;
}

// A channel left out counts as 1, so an entry with only r = 0.5 reads as (0.5, 1, 1, 1).
Platform::Color ReadColor(const nlohmann::json& v) {
    return {v.value("r", 1.0f), v.value("g", 1.0f), v.value("b", 1.0f), v.value("a", 1.0f)};
}
}  // namespace

void UiPalette::EnsureLoaded() {
    auto& s = state();
    if (s.loaded) return;
    // Set before the read, so a missing or malformed resource is reported once and not tried again
    // until Reset.
    s.loaded = true;
    const auto text = Platform::Resources::LoadText(ResourcePath);
    if (!text) {
        Zelt::Framework::Utils::Dbg::LogError(std::string("Could not find the themes at Resources/") + ResourcePath);
        return;
    }
    try {
        const auto doc = nlohmann::json::parse(*text);
        for (const auto& entry : doc.at("themes").at("list")) {
            auto& colors = s.themes[entry.at("Key").get<std::string>()];
            for (const auto& c : entry.at("Value").at("themeColors").at("list"))
                colors[c.at("Key").get<std::string>()] = ReadColor(c.at("Value"));
        }
    } catch (const std::exception& e) {
        Zelt::Framework::Utils::Dbg::LogError(std::string("Themes/Themes does not read: ") + e.what());
        // Drops what was read before the error, so every key gives magenta rather than half a
        // palette.
        s.themes.clear();
    }
}

Platform::Color UiPalette::Get(const std::string& key) {
    EnsureLoaded();
    auto& s = state();
    auto theme = s.themes.find(s.theme);
    // The fallback is by whole theme: a key missing from the current theme gives magenta even when
    // "light" has it.
    if (theme == s.themes.end()) theme = s.themes.find("light");
    if (theme == s.themes.end()) return {1, 0, 1, 1};
    auto it = theme->second.find(key);
    return it == theme->second.end() ? Platform::Color{1, 0, 1, 1} : it->second;
}

const std::string& UiPalette::Theme() { return state().theme; }

void UiPalette::Use(const std::string& theme) {
    // The names must be loaded first, or the check below would find none and choose "light".
    EnsureLoaded();
    auto& s = state();
    s.theme = s.themes.count(theme) ? theme : "light";
    s.changed.Invoke();
}

Platform::Event<>& UiPalette::Changed() { return state().changed; }

void UiPalette::Reset() {
    auto& s = state();
    s.changed.Clear();
    s.loaded = false;
    s.theme = "light";
    s.themes.clear();
}

void ThemeColor::OnEnable() {
    UiPalette::Changed().Add<&ThemeColor::Apply>(this);
    Apply();
}

void ThemeColor::OnDisable() { UiPalette::Changed().Remove<&ThemeColor::Apply>(this); }

// Nothing watches the key: after changing it on an enabled component, call this to show the new
// colour.
void ThemeColor::Apply() {
    if (auto* g = GetComponent<Platform::Ui::Graphic>()) g->color(UiPalette::Get(key));
    if (auto* c = GetComponent<Platform::Camera>()) c->backgroundColor(UiPalette::Get(key));
}

void ThemeToggleColors::OnEnable() {
    UiPalette::Changed().Add<&ThemeToggleColors::Apply>(this);
    Apply();
}

void ThemeToggleColors::OnDisable() { UiPalette::Changed().Remove<&ThemeToggleColors::Apply>(this); }

void ThemeToggleColors::Apply() {
    if (auto* t = GetComponent<AnimatedToggle>()) t->SetColors(UiPalette::Get(onKey), UiPalette::Get(offKey));
}

/*
 * Colours the object's sprite or, failing that, its text, once on enabling and again at each theme
 * change. Apply asks for the running theme service every time and uses the plain look when there
 * is none or it has no themes.
 */
#include "board/views/BoardThemeTint.h"

#include <algorithm>

#include "platform/render/WorldRenderer.h"
#include "shell/themes/ThemeService.h"

Platform::Color BoardThemeTint::Tint(const Platform::Color& theme, const Platform::Color& base) {
    // The quotient is the factor that turns base into theme: 0.4 over 0.8 gives 0.5, while 0.9
    // over 0.6 is capped at 1. A base of 0 gives 1, avoiding the division.
    const auto channel = [](float t, float b) { return b <= 0.f ? 1.f : std::min(1.f, t / b); };
    return {channel(theme.r, base.r), channel(theme.g, base.g), channel(theme.b, base.b), 1.f};
}

void BoardThemeTint::OnEnable() {
    if (ThemeService* themes = ThemeService::Running()) {
        themes->OnThemeChanged.Add<&BoardThemeTint::Apply>(this);
        subscribed_ = true;
    }
    Apply();
}

void BoardThemeTint::OnDisable() {
    if (!subscribed_) return;
    // Fetched again because the service may have stopped since OnEnable.
    if (ThemeService* themes = ThemeService::Running()) themes->OnThemeChanged.Remove<&BoardThemeTint::Apply>(this);
    subscribed_ = false;
}

void BoardThemeTint::Apply() {
    ThemeService* themes = ThemeService::Running();
    const bool themed = themes && themes->Themes();
    if (auto* sprite = GetComponent<Platform::Render::SpriteRenderer>()) {
        sprite->color(themed ? Tint(themes->GetColor(key), baseColor) : Platform::Color::white());
    } else if (auto* text = GetComponent<Platform::Render::TextRenderer>()) {
        text->color(themed ? themes->GetColor(key) : baseColor);
    }
}

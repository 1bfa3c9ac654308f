// The scenes and templates the screens build by code: the "UI" scene with every frame, the
// splash screen and the consent menu. Register() runs once at start-up, before the boot scene
// loads.
#pragma once

namespace Platform {
class GameObject;
class Transform;
struct Scene;
}  // namespace Platform

struct GameScenes {
    static constexpr const char* UIScene = "UI";
    static constexpr const char* SplashTemplate = "Prefabs/UI/SplashScreen";
    static constexpr const char* ConsentMenuTemplate = "Prefabs/UI/GdprMenu";

    static void Register();

    static void BuildUIScene(Platform::Scene& scene);
    static Platform::GameObject* BuildSplash(Platform::Transform* parent);
    static Platform::GameObject* BuildConsentMenu(Platform::Transform* parent);
};

// The registration point of the program's scenes and templates. The first scene loaded is
// kBootScene: it carries the splash screen and the entry behaviour Init, which runs start-up.
#pragma once

namespace Tessera::App {

struct Boot {
    static constexpr const char* kBootScene = "Boot";
    // A template registered under this path is the splash screen (it carries a
    // SplashScreenViewModel); without one the boot scene makes a bare one.
    static constexpr const char* kSplashTemplate = "Prefabs/UI/SplashScreen";
    // Called once, after the engine is up and before the first frame. Registers the screens'
    // scenes and templates, the boot scene and, should the screens not have registered it, a
    // bare "UI" scene with the main popup.
    static void Register();
};

}  // namespace Tessera::App

// The registration point of the program's scenes and templates; later start-up work adds its
// registrations here. The first scene loaded is kBootScene.
#pragma once

namespace Tessera::App {

struct Boot {
    static constexpr const char* kBootScene = "Boot";
    // Called once, after the engine is up and before the first frame.
    static void Register();
};

}  // namespace Tessera::App

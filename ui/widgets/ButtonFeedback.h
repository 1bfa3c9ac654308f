// What a button release asks of the services: the tap sound and the first-session click event.
// Kept apart so widgets stay usable (and testable) before the service registries exist.
#pragma once

#include <functional>
#include <string>

struct ButtonFeedback {
    static bool ServicesReady();  // the game-service registry exists
    static void PlayTap(const std::string& path);
    static int SessionIndex();  // analytics session index; 0 when unknown
    static void SendFtue(const std::string& eventName);

    // Tests replace the registry calls; an empty function keeps the default.
    struct Hooks {
        std::function<bool()> ready;
        std::function<void(const std::string&)> playTap;
        std::function<int()> sessionIndex;
        std::function<void(const std::string&)> sendFtue;
    };
    static void SetHooks(Hooks hooks);
    static void ClearHooks();
};

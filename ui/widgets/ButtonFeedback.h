// What a button release asks of the services: the tap sound and the first-session click event.
// The shell sets the hooks when its service registry comes up; until then (and in tests that set
// none) a release plays and sends nothing, so widgets stay usable before the services exist.
#pragma once

#include <functional>
#include <string>

struct ButtonFeedback {
    static bool ServicesReady();  // the game-service registry exists
    static void PlayTap(const std::string& path);
    static int SessionIndex();  // analytics session index; 0 when unknown
    static void SendFtue(const std::string& eventName);

    // An empty function answers "not ready", plays nothing, gives session 0 or sends nothing.
    struct Hooks {
        std::function<bool()> ready;
        std::function<void(const std::string&)> playTap;
        std::function<int()> sessionIndex;
        std::function<void(const std::string&)> sendFtue;
    };
    static void SetHooks(Hooks hooks);
    static void ClearHooks();
};

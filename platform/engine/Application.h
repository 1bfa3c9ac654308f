// The running application: version, frame-rate target, persistent-data directory, focus, pause
// and quitting. Focus and pause come from the window (focus loss / gain; minimise / restore).
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Event.h"

namespace Platform {

enum class RuntimePlatform { LinuxPlayer };

class Application {
public:
    static const std::string& version();      // "0.1.0"
    static const std::string& productName();  // "Tessera"
    static const std::string& identifier();   // "tessera"
    static RuntimePlatform platform();
    static bool isMobilePlatform() { return false; }
    static bool isEditor() { return false; }
    static std::string systemLanguage();      // from $LANG, "English" when unknown

    static bool isPlaying();
    static bool isFocused();
    static bool isPaused();
    static bool isBatchMode();  // headless run

    static int targetFrameRate();  // 60 unless changed; <= 0 means as fast as possible
    static void targetFrameRate(int fps);

    // $XDG_DATA_HOME/tessera, else ~/.local/share/tessera, unless set (--data-dir); the folder
    // is created when this is read.
    static std::string persistentDataPath();
    static void persistentDataPath(const std::filesystem::path& dir);

    // Asks the frame loop to quit at the end of this frame: quit listeners, then the objects are
    // destroyed (scene objects first, then the persistent ones, each newest first), prefs saved.
    static void Quit(int exitCode = 0);
    static bool isQuitting();

    static Event<>& quitting();           // after every behaviour's OnApplicationQuit
    static Event<bool>& focusChanged();   // after every behaviour's OnApplicationFocus
    static Event<bool>& pauseChanged();   // after every behaviour's OnApplicationPause
};

}  // namespace Platform

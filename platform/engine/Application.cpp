/*
 * Answers questions about the running program from one shared ApplicationState, which game code
 * reaches through Application and the engine changes directly. Application holds no data itself:
 * its setters, Quit and the three event getters all work on that state. Quit only leaves a request
 * there, which the frame loop picks up later. The name, version and platform are fixed, while the
 * language and the default data folder come from the environment on each call.
 */
#include "platform/engine/Application.h"

#include <cstdlib>

#include "platform/engine/ApplicationState.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace fs = std::filesystem;

ApplicationState& ApplicationState::Get() {
    static ApplicationState s;
    return s;
}

void ApplicationState::Reset() {
    auto& s = Get();
    // The data directory is saved first because assigning a fresh state overwrites every field,
    // the three events included.
    const fs::path dataDir = s.dataDir;
    s = ApplicationState{};
    s.dataDir = dataDir;
}

const std::string& Application::version() {
    static const std::string v = "0.1.0";
    return v;
}
const std::string& Application::productName() {
    static const std::string v = "Tessera";
    return v;
}
const std::string& Application::identifier() {
    static const std::string v = "tessera";
    return v;
}
RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }

std::string Application::systemLanguage() {
    const char* lang = std::getenv("LANG");
    // Only the first two letters count, so "de_DE.UTF-8" gives "de". An unset or empty LANG gives
    // an empty code, which falls through to English, as "C" does.
    const std::string code = lang && *lang ? std::string(lang).substr(0, 2) : std::string();
    if (code == "de") return "German";
    if (code == "fr") return "French";
    if (code == "es") return "Spanish";
    if (code == "it") return "Italian";
    if (code == "pt") return "Portuguese";
    if (code == "ru") return "Russian";
    if (code == "ja") return "Japanese";
    if (code == "zh") return "Chinese";
    if (code == "ko") return "Korean";
    return "English";
}

bool Application::isPlaying() { return ApplicationState::Get().playing; }
bool Application::isFocused() { return ApplicationState::Get().focused; }
bool Application::isPaused() { return ApplicationState::Get().paused; }
bool Application::isBatchMode() { return ApplicationState::Get().batchMode; }

int Application::targetFrameRate() { return ApplicationState::Get().targetFrameRate; }
void Application::targetFrameRate(int fps) { ApplicationState::Get().targetFrameRate = fps; }

std::string Application::persistentDataPath() {
    auto& s = ApplicationState::Get();
    fs::path dir = s.dataDir;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // An empty variable counts as unset. With neither variable the folder goes under the
        // system's temp directory.
        if (xdg && *xdg) dir = fs::path(xdg) / identifier();
        else if (home && *home) dir = fs::path(home) / ".local" / "share" / identifier();
        else dir = fs::temp_directory_path() / identifier();
    }
    // The error_code overload reports failure without throwing. The path is returned even then, so
    // getting one does not prove that the folder exists.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data directory " + dir.string() + ": " + ec.message());
    return dir.string();
}

void Application::persistentDataPath(const fs::path& dir) { ApplicationState::Get().dataDir = dir; }

void Application::Quit(int exitCode) {
    auto& s = ApplicationState::Get();
    // The first request wins: Quit(3) followed by Quit(0) leaves exit code 3.
    if (s.quitRequested) return;
    s.quitRequested = true;
    s.exitCode = exitCode;
}

bool Application::isQuitting() { return ApplicationState::Get().quitRequested; }

Event<>& Application::quitting() { return ApplicationState::Get().quitting; }
Event<bool>& Application::focusChanged() { return ApplicationState::Get().focusChanged; }
Event<bool>& Application::pauseChanged() { return ApplicationState::Get().pauseChanged; }

}  // namespace Platform

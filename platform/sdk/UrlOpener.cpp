/*
 * Checks an address, logs and records it, and hands it to the desktop's opener when launching is
 * switched on. OpenURL runs IsOpenable first, so a refused address reaches neither the record nor
 * a process. The record and the launch switch are process-wide, and the record grows until Reset.
 */
#include "platform/sdk/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace Platform::Sdk {

namespace {
std::atomic<bool> launchProcesses{false};
std::vector<std::string>& OpenedList() {
    static std::vector<std::string> opened;
    return opened;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

void Launch(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so rc goes to strerror. argv
    // needs writable char pointers, hence the local string copies.
    const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error(std::string("Could not start xdg-open: ") + std::strerror(rc));
        return;
    }
    // Reap the child off the main thread so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; other errors end the loop.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}
}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    if (!StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "http://")) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    return true;
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Error("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    Log::Info("[UrlOpener] " + url);
    OpenedList().push_back(url);
    if (launchProcesses) Launch(url);
    return true;
}

void UrlOpener::SetLaunchProcesses(bool launch) { launchProcesses = launch; }
const std::vector<std::string>& UrlOpener::Opened() { return OpenedList(); }
void UrlOpener::Reset() { OpenedList().clear(); }

}  // namespace Platform::Sdk

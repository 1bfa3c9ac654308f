// Opens web addresses in the desktop's browser. Every request is recorded; a process
// ("xdg-open" with the address as its one argument, never through a shell) is started only
// once the program has allowed it, so tests never start one.
#pragma once

#include <string>
#include <vector>

namespace Platform::Sdk {

class UrlOpener {
public:
    // False for an address that is not http(s) or holds control characters; nothing is
    // recorded or started then.
    static bool OpenURL(const std::string& url);
    static bool IsOpenable(const std::string& url);

    // Off by default; the desktop program turns it on at start-up.
    static void SetLaunchProcesses(bool launch);
    static const std::vector<std::string>& Opened();
    static void Reset();  // forgets the record; leaves the launch switch as it is
};

}  // namespace Platform::Sdk

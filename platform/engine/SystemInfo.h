// Device facts as the platform reports them on the desktop.
#pragma once

#include <string>

namespace Platform {

class SystemInfo {
public:
    static std::string deviceModel();            // "PC"
    static std::string deviceName();             // host name
    static std::string deviceUniqueIdentifier(); // a random id made once and kept in the data dir
    static std::string operatingSystem();        // uname: "Linux 6.1.0 x86_64"
    static int systemMemorySize();               // MB
    static int processorCount();
};

}  // namespace Platform

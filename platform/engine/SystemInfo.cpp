/*
 * Answers questions about the machine through POSIX calls and the standard library, with a fixed
 * fallback where a system call fails.
 */
#include "platform/engine/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/engine/Application.h"

namespace Platform {

std::string SystemInfo::deviceModel() { return "PC"; }

std::string SystemInfo::deviceName() {
    char host[256] = {};
    // The last byte is left out of the size and stays zero, so even a cut-off name is terminated.
    if (gethostname(host, sizeof host - 1) != 0) return "localhost";
    return host;
}

std::string SystemInfo::deviceUniqueIdentifier() {
    // Our own random id kept with the save, not the machine id, which is not to be handed out.
    std::string id;
    {
        const auto file = std::filesystem::path(Application::persistentDataPath()) / "device_id";
        if (std::ifstream in(file); in) std::getline(in, id);
        // A missing or empty file leads to 32 new hex digits, written out so that later calls read
        // the same id.
        if (id.empty()) {
            std::random_device rd;
            const char* hex = "0123456789abcdef";
            for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
            std::ofstream(file) << id << '\n';
        }
    }
    return id;
}

std::string SystemInfo::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

// The standard library may report 0 when the count is unknown.
int SystemInfo::processorCount() { return static_cast<int>(std::thread::hardware_concurrency()); }

}  // namespace Platform

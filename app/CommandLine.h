// The program's flags.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tessera::App {

struct CommandLine {
    bool headless = false;
    bool help = false;
    int frames = -1;  // stop after this many frames; -1: run until quit
    std::string dataDir;
    std::string assetsDir;

    // nullopt and `error` set when an argument is wrong.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace Tessera::App

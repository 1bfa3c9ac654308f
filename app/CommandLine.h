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
    std::string renderer;  // "software" or "accelerated"; empty: chosen for the machine

    // The renderer asked for by the flag, else by $TESSERA_RENDERER (`environment`, null when
    // unset or empty): "software", "accelerated", or empty for the machine's choice. nullopt and
    // `error` set when the variable holds anything else.
    std::optional<std::string> RendererChoice(const char* environment, std::string& error) const;

    // nullopt and `error` set when an argument is wrong.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace Tessera::App

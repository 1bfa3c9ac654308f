// What a command's owner may ask of the console that runs it: a line in its log, or opening and
// closing its panel. The console sets itself here when it is made and clears it when it goes, so
// owners below the console reach it without including it.
#pragma once

#include <string>

namespace Zelt::Dev::Console {

class IConsoleHost {
public:
    virtual ~IConsoleHost() = default;
    virtual void Log(const std::string& line) = 0;
    virtual void Toggle() = 0;
};

struct ConsoleHost {
    // Null while no console exists.
    static IConsoleHost* Current();
    static void Set(IConsoleHost* host);
    // Clears only when `host` is still the one set.
    static void Clear(IConsoleHost* host);
};

}  // namespace Zelt::Dev::Console

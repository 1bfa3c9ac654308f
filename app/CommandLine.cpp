/*
 * Turns the argument list, and later the renderer variable, into checked settings. Parse goes
 * through the arguments once from left to right and gives up at the first wrong one.
 * RendererChoice is called on the parsed result and looks at the environment only when the flag
 * left the renderer empty. Both report failure as nullopt with a message in `error`, which stays
 * untouched on success.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace Tessera::App {

const char* CommandLine::Usage() {
    return "usage: tessera [--headless] [--frames N] [--data-dir DIR] [--assets DIR]\n"
           "               [--renderer software|accelerated]\n"
           "  --headless      no visible window or sound (SDL dummy drivers), fixed 1/60 s frames\n"
           "  --frames N      quit normally after N frames\n"
           "  --data-dir DIR  keep the save and preferences in DIR\n"
           "                  (default $XDG_DATA_HOME/tessera or ~/.local/share/tessera)\n"
           "  --assets DIR    read assets from DIR (a folder holding Resources/)\n"
           "  --renderer R    draw the window with the software or the accelerated renderer\n"
           "                  (default $TESSERA_RENDERER, else accelerated only on a real GPU)\n";
}

// A repeated flag overwrites the earlier value: "--frames 5 --frames 9" gives 9. Help does not end
// the parsing, so a wrong argument after it is still an error.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures `i` by reference and moves it on to the value, so the loop does not read the
        // value as a flag. The pointer refers into `args`. Whatever follows is the value, even
        // text starting with dashes.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // Comparing `end` with the end of the text rejects "12x", which from_chars alone would
            // accept as 12. Refusing negatives keeps -1 free to mean that no limit was given.
            if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
                error = "--frames needs a whole number of frames >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("--assets");
            if (!v) return std::nullopt;
            cl.assetsDir = *v;
        } else if (a == "--renderer") {
            const std::string* v = value("--renderer");
            if (!v) return std::nullopt;
            if (*v != "software" && *v != "accelerated") {
                error = "--renderer needs software or accelerated, not '" + *v + "'";
                return std::nullopt;
            }
            cl.renderer = *v;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

std::optional<std::string> CommandLine::RendererChoice(const char* environment, std::string& error) const {
    // A renderer given by flag returns before the variable is examined, so a bad variable cannot
    // fail a run that has the flag.
    if (!renderer.empty() || !environment || !*environment) return renderer;
    const std::string v = environment;
    if (v != "software" && v != "accelerated") {
        error = "TESSERA_RENDERER needs software or accelerated, not '" + v + "'";
        return std::nullopt;
    }
    return v;
}

}  // namespace Tessera::App

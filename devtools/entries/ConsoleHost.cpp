/*
 * Keeps one non-owning pointer in a function-local static, so it starts out null and can be
 * reached even during static initialisation.
 */
#include "devtools/entries/ConsoleHost.h"

namespace Zelt::Dev::Console {
namespace {
IConsoleHost*& current() {
    static IConsoleHost* host = nullptr;
    return host;
}
}  // namespace

IConsoleHost* ConsoleHost::Current() { return current(); }

void ConsoleHost::Set(IConsoleHost* host) { current() = host; }

void ConsoleHost::Clear(IConsoleHost* host) {
    if (current() == host) current() = nullptr;
}

}  // namespace Zelt::Dev::Console

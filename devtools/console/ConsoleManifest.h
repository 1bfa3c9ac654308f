// The one ordered list of the console's registration blocks (ConsoleManifest.cpp).
#pragma once

namespace Zelt::Dev::Console {

class ConsoleRegistrar;

struct ConsoleManifest {
    // Calls every block in the order of the console's table.
    static void RegisterAll(ConsoleRegistrar& r);
};

}  // namespace Zelt::Dev::Console

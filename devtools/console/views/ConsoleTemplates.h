// The console's templates, built by code: the panel "ZeltConsole" (stored inactive, so the first
// Toggle shows it) and the trigger "ZeltConsoleTrigger", with their list entries.
#pragma once

namespace Zelt::Dev::Console {

struct ConsoleTemplates {
    static constexpr const char* AutoCompleteEntryPath = "ZeltConsole/AutoCompleteEntry";
    static constexpr const char* CategoryPath = "ZeltConsole/QuickAccessCategory";
    static constexpr const char* MethodPath = "ZeltConsole/QuickAccessMethod";

    // Registers the templates by their resource paths; registering creates nothing.
    static void Register();
};

}  // namespace Zelt::Dev::Console

// The Config entity of a configuration id, over the shared Contexts. It sits with the world so
// that the UI elements showing a configured object reach it without the configuration loader.
#pragma once

#include <string>

class ConfigEntity;

struct ConfigLookup {
    // Null with an error line when the id is empty or unknown.
    static ConfigEntity* GetConfig(const std::string& id);
    // True when the id is not empty and a Config entity has it; writes nothing.
    static bool HasConfig(const std::string& id);
};

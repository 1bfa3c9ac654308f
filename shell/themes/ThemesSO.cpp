/*
 * Indexes the authored themes by name and initialises each one; GetTheme hands out pointers to the
 * list's own elements, not copies.
 */
#include "shell/themes/ThemesSO.h"

#include "platform/core/Exceptions.h"

void ThemesSO::Initialize() {
    themeDict.clear();
    for (auto& pair : themes) {
        if (!themeDict.emplace(pair.Key, &pair.Value).second)
            throw Platform::DuplicateKeyException("An item with the same key has already been added. Key: " +
                                                  pair.Key);
    }
    // Runs after the whole name map is built, so a repeated name throws before any theme builds
    // its colours.
    for (auto& pair : themes) pair.Value.Initialize();
}

ThemeSO* ThemesSO::GetTheme(const std::string& name) const {
    auto it = themeDict.find(name);
    return it == themeDict.end() ? nullptr : it->second;
}

std::vector<std::string> ThemesSO::Names() const {
    std::vector<std::string> names;
    // Walks the list because the map is sorted by name and is empty before Initialize.
    for (const auto& pair : themes) names.push_back(pair.Key);
    return names;
}

void ThemesSO::ReadFields(const Platform::Json::Json& object) { PopulateCopy(object, *this); }

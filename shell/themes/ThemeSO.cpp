/*
 * Turns the authored colour list into a map and answers look-ups from that map alone, so a changed
 * list shows only after the next Initialize.
 */
#include "shell/themes/ThemeSO.h"

#include "platform/core/Exceptions.h"

void ThemeSO::Initialize() {
    themeColorDict.clear();
    for (const auto& pair : themeColors) {
        // emplace leaves an existing entry as it is and returns false, which is how a repeated key
        // is noticed.
        if (!themeColorDict.emplace(pair.Key, pair.Value).second)
            throw Platform::DuplicateKeyException("An item with the same key has already been added. Key: " +
                                                  pair.Key);
    }
}

Platform::Color ThemeSO::GetColor(const std::string& key) const {
    auto it = themeColorDict.find(key);
    return it == themeColorDict.end() ? Platform::Color::white() : it->second;
}

void ThemeSO::ReadFields(const Platform::Json::Json& object) { PopulateCopy(object, *this); }

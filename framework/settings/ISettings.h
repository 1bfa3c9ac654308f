#pragma once

#include <map>
#include <string>

namespace Zelt::Framework::Core {

// Settings that accept updates by name; nothing implements it yet.
class ISettings {
public:
    virtual ~ISettings() = default;
    virtual void UpdateSettings(const std::map<std::string, std::string>& settingsDictionary) = 0;
};

}  // namespace Zelt::Framework::Core

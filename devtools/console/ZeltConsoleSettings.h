// The console's settings asset "ZeltConsoleSettings": where the trigger sits, the toggle key,
// which engine log lines the console mirrors, and command aliases.
#pragma once

#include <string>
#include <vector>

#include "devtools/console/ZeltConsoleLogger.h"
#include "framework/settings/ZeltSettingsObject.h"
#include "platform/engine/KeyCode.h"

namespace Zelt::Dev::Console {

enum class TriggerPosition : int { None = 0, TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4 };

struct CommandAlias {
    std::string name;
    std::string command;
    std::string aliasCommand;
    std::string category = "Default";
};

class ZeltConsoleSettings : public Zelt::Framework::Core::ZeltSettingsObject {
public:
    static constexpr const char* path = "ZeltConsoleSettings";

    TriggerPosition triggerPosition = TriggerPosition::TopRight;
    Platform::KeyCode toggleKey = Platform::KeyCode::Tab;
    int engineLogTypes = static_cast<int>(EngineLogType::Error);
    std::vector<CommandAlias> commandAliases;

    std::string VisibleName() const override { return "Console"; }

    // A copy of the asset, or the defaults when there is none or it cannot be read (the error
    // is logged by the resources).
    static ZeltConsoleSettings LoadOrDefault();

protected:
    // Members: "triggerPosition" (0..4), "toggleKey" (key code), "engineLogTypes" (flags 0..7),
    // "commandAliases" (array of {"name", "command", "aliasCommand", "category"}); a member of
    // the wrong type or out of range throws FormatException naming it.
    void ReadFields(const Platform::Json::Json& object) override;
};

}  // namespace Zelt::Dev::Console

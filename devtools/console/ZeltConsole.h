// The developer console: commands and properties declared by registration blocks across the
// game, run from typed lines, with a log text, a history of the last inputs and quick-access
// lists. Nothing initialises it at start-up; until Initialize its maps are empty.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/console/ZeltConsoleLogger.h"
#include "devtools/console/ZeltConsoleSettings.h"
#include "devtools/entries/ConsoleEntries.h"
#include "devtools/entries/ConsoleHost.h"
#include "platform/engine/Object.h"

namespace Platform {
class GameObject;
}

namespace Zelt::Dev::Console {

class ZeltConsoleView;

class ZeltConsole : private IConsoleHost {
public:
    static constexpr const char* Version = "1.1.2";
    static constexpr const char* HistoryKey = "zelt_console_history";
    static constexpr std::size_t MaxHistory = 20;
    // A history entry keeps at most this many bytes (cut at a character boundary).
    static constexpr std::size_t MaxHistoryEntryLength = 1024;
    // Aliases that run aliases stop at this depth with "Execution failed".
    static constexpr int MaxExecuteDepth = 8;

    // Created on first use, with the settings asset (or its defaults); while it lives it is the
    // ConsoleHost that commands' owners below the console write to.
    static ZeltConsole& Instance();
    static bool HasInstance();
    // Clears the command and property maps, destroys the trigger and the view, and drops the
    // singleton: the next Instance is a fresh console. Also done on an engine reset.
    static void Destroy();
    ~ZeltConsole() override;

    ZeltConsoleLogger& Logger();
    const ZeltConsoleSettings& Settings() const { return settings_; }

    // Fills the maps from the manifest, adds the aliases, sorts the quick-access lists, loads the
    // history and creates the trigger. A duplicate id throws and leaves the rest undone.
    void Initialize();
    // The same with other registration blocks in place of the manifest (tests).
    void Initialize(const std::function<void(ConsoleRegistrar&)>& entries);
    // Shows or hides the panel, creating it from the template "ZeltConsole" the first time.
    void Toggle() override;

    // Never throws: every failure is a red line in the log.
    void Execute(const std::string& inputStr);
    const std::vector<std::string>& GetHistory() const { return history_; }
    std::vector<std::string> GetCommands(const std::string& id) const;
    std::optional<std::vector<std::string>> GetParameterAutoComplete(const std::string& commandId, int parameterIndex,
                                                                     const std::string& text) const;
    std::vector<std::string> GetQuickAccessCategories() const;
    const std::vector<QuickAccess>* GetQuickAccesses(const std::string& category) const;
    void ExecuteQuickAccess(const std::string& category, int index);

    int maxIdLength() const { return maxIdLength_; }
    ZeltConsoleView* View() const;
    Platform::GameObject* Trigger() const;

    // The console's own commands.
    static void Help(const std::string& cmd);
    static void CmdList();
    static void ClearHistory();
    static void Print(const std::string& text);
    static void Clear();

private:
    ZeltConsole();
    // The host's line goes to this console's log.
    void Log(const std::string& line) override;
    void ExecuteLine(const std::string& inputStr);
    void RunCommand(const Command& command, const std::vector<std::string>& args);
    void RunProperty(const Property& property, const std::vector<std::string>& args);
    void PrintUsage(const Command& command);
    void PrintUsage(const Property& property);
    void LogFailure(std::exception_ptr error);
    void AddToHistory(const std::string& input);
    void SaveHistory();
    void LoadHistory();

    ZeltConsoleSettings settings_;
    std::unique_ptr<ZeltConsoleLogger> logger_;
    ConsoleRegistrar::CommandMap commandMap_;
    ConsoleRegistrar::PropertyMap propertyMap_;
    ConsoleRegistrar::QuickAccessMap quickAccessMap_;
    int maxIdLength_ = 0;
    std::vector<std::string> history_;
    Platform::Ref<Platform::GameObject> trigger_;
    Platform::Ref<Platform::GameObject> viewObject_;
    Platform::Ref<ZeltConsoleView> view_;
    bool historyLoaded_ = false;
};

// The text of a caught failure: "<TypeName>: <message>".
std::string FailureText(std::exception_ptr error);

// The text as valid UTF-8 (each ill-formed sequence becomes U+FFFD), cut to at most `maxBytes`
// bytes at a character boundary.
std::string HistoryEntryText(std::string_view text, std::size_t maxBytes);

}  // namespace Zelt::Dev::Console

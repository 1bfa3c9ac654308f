#include "devtools/console/ZeltConsole.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "devtools/console/ConsoleManifest.h"
#include "devtools/console/Statement.h"
#include "devtools/console/views/ZeltConsoleTrigger.h"
#include "devtools/console/views/ZeltConsoleView.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"

namespace Zelt::Dev::Console {
namespace {

std::unique_ptr<ZeltConsole>& Singleton() {
    static std::unique_ptr<ZeltConsole> instance;
    return instance;
}

// An engine reset frees the trigger and the view; the console goes with them.
void DestroyOnEngineReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Platform::Engine::resetting().Add([] { ZeltConsole::Destroy(); });
}

std::string Trim(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string FailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string(Platform::ExceptionTypeName(e)) + ": " + e.what();
    } catch (...) {
        return "Exception: unknown error";
    }
}

ZeltConsole::ZeltConsole() : settings_(ZeltConsoleSettings::LoadOrDefault()) {}

ZeltConsole& ZeltConsole::Instance() {
    auto& instance = Singleton();
    if (!instance) {
        DestroyOnEngineReset();
        instance.reset(new ZeltConsole());
    }
    return *instance;
}

bool ZeltConsole::HasInstance() { return static_cast<bool>(Singleton()); }

void ZeltConsole::Destroy() {
    auto& instance = Singleton();
    if (!instance) return;
    instance->commandMap_.Clear();
    instance->propertyMap_.Clear();
    // The objects go at the end of the frame; until then they must not reach this console.
    if (auto* t = instance->trigger_.Get()) {
        for (auto* behaviour : t->GetComponentsInChildren<ZeltConsoleTrigger>(true)) behaviour->console = nullptr;
        Platform::Object::Destroy(t);
    }
    if (auto* view = instance->view_.Get()) {
        view->Hide();
        view->Initialize(nullptr);
    }
    if (auto* v = instance->viewObject_.Get()) Platform::Object::Destroy(v);
    instance.reset();
}

ZeltConsoleLogger& ZeltConsole::Logger() {
    if (!logger_) logger_ = std::make_unique<ZeltConsoleLogger>(settings_.engineLogTypes);
    return *logger_;
}

void ZeltConsole::Initialize() { Initialize(&ConsoleManifest::RegisterAll); }

void ZeltConsole::Initialize(const std::function<void(ConsoleRegistrar&)>& entries) {
    Logger();
    ConsoleRegistrar registrar(commandMap_, propertyMap_, quickAccessMap_, maxIdLength_);
    entries(registrar);

    for (const CommandAlias& alias : settings_.commandAliases) {
        const std::string line = alias.command;
        std::function<void()> run = [line] { ZeltConsole::Instance().Execute(line); };
        QuickAccess entry;
        entry.invoke = run;
        entry.name = alias.name;
        entry.functionName = alias.name;
        registrar.AddQuickAccess(alias.category, std::move(entry));
        if (!alias.aliasCommand.empty()) registrar.Action(alias.aliasCommand, run, alias.name, false);
    }

    for (auto& [category, list] : quickAccessMap_)
        std::stable_sort(list.begin(), list.end(),
                         [](const QuickAccess& a, const QuickAccess& b) { return a.priority < b.priority; });

    LoadHistory();

    if (Platform::Prefab::Find(ZeltConsoleTrigger::TemplatePath)) {
        Platform::GameObject* trigger = Platform::Object::Instantiate(ZeltConsoleTrigger::TemplatePath);
        trigger_ = trigger;
        if (auto* behaviour = trigger ? trigger->GetComponentInChildren<ZeltConsoleTrigger>(true) : nullptr)
            behaviour->console = this;
    } else {
        Platform::Log::Warning(std::string("The console trigger template \"") + ZeltConsoleTrigger::TemplatePath +
                               "\" is not registered; only Toggle opens the console.");
    }
}

ZeltConsoleView* ZeltConsole::View() const { return view_.Get(); }
Platform::GameObject* ZeltConsole::Trigger() const { return trigger_.Get(); }

void ZeltConsole::Toggle() {
    if (!view_) {
        if (!Platform::Prefab::Find(ZeltConsoleView::TemplatePath)) {
            Platform::Log::Error(std::string("The console template \"") + ZeltConsoleView::TemplatePath +
                                 "\" is not registered.");
            return;
        }
        Platform::GameObject* object = Platform::Object::Instantiate(ZeltConsoleView::TemplatePath);
        viewObject_ = object;
        ZeltConsoleView* view = object ? object->GetComponentInChildren<ZeltConsoleView>(true) : nullptr;
        if (!view) {
            Platform::Log::Error(std::string("The console template \"") + ZeltConsoleView::TemplatePath +
                                 "\" has no console view.");
            return;
        }
        view_ = view;
        view->Initialize(this);
    }
    if (view_->IsActive())
        view_->Hide();
    else
        view_->Show();
}

void ZeltConsole::Execute(const std::string& inputStr) {
    // Static: a command may destroy the console it runs in.
    static int executeDepth = 0;
    if (executeDepth >= MaxExecuteDepth)
        throw Platform::InvalidOperationException("Console commands call each other more than " +
                                                  std::to_string(MaxExecuteDepth) + " levels deep.");
    ++executeDepth;
    struct Depth {
        ~Depth() { --executeDepth; }
    } depth;

    Statement statement(inputStr, false);
    ZeltConsoleLogger& log = Logger();
    if (statement.Length() == 0) {
        log.Log("]");
    } else {
        log.Log("] " + inputStr);
        const std::string instruction = statement.Instruction();
        const auto args = statement.Arguments();
        if (const auto* command = commandMap_.Find(instruction))
            RunCommand(**command, args);
        else if (const auto* property = propertyMap_.Find(instruction))
            RunProperty(**property, args);
        else
            log.LogError("Invalid command");
    }
    if (Singleton().get() != this) return;  // the command destroyed the console
    AddToHistory(inputStr);
}

void ZeltConsole::LogFailure(std::exception_ptr error) {
    Logger().LogError("Execution failed");
    Logger().LogError(FailureText(error));
}

void ZeltConsole::RunCommand(const Command& command, const std::vector<std::string>& args) {
    if (args.size() != command.parameters.size()) {
        Logger().LogError("Invalid parameters");
        PrintUsage(command);
        return;
    }
    std::vector<ArgumentValue> values;
    values.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto value = command.parameters[i].type->parse(args[i]);
        if (!value) {
            Logger().LogError("Invalid parameters");
            PrintUsage(command);
            return;
        }
        values.push_back(std::move(*value));
    }
    try {
        command.invoke(values);
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

void ZeltConsole::RunProperty(const Property& property, const std::vector<std::string>& args) {
    if (args.size() == 1) {
        auto value = property.type->parse(args[0]);
        if (!value) {
            Logger().LogError("Invalid parameters");
            PrintUsage(property);
            return;
        }
        try {
            property.set(*value);
        } catch (...) {
            LogFailure(std::current_exception());
        }
        return;
    }
    try {
        const std::string text = property.type->format(property.get());
        Logger().Log(property.id + ": " + text);
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

void ZeltConsole::PrintUsage(const Command& command) {
    Logger().Log("Description: " + command.description.value_or(""));
    std::string params;
    bool described = false;
    for (const Parameter& p : command.parameters) {
        params += "<" + p.id + ":" + p.type->name + "> ";
        described = described || p.description.has_value();
    }
    Logger().Log("Usage: " + command.id + " " + params);
    if (described) {
        std::string entry;
        for (const Parameter& p : command.parameters)
            if (p.description) entry += p.id + ": " + *p.description + "\n";
        Logger().Log(entry);
    }
}

void ZeltConsole::PrintUsage(const Property& property) {
    Logger().Log(property.id + "\nUsage: " + property.id + " <" + property.type->name + ">\n" +
                 property.description.value_or(""));
}

std::vector<std::string> ZeltConsole::GetCommands(const std::string& id) const {
    std::vector<std::string> ids;
    for (const auto& [key, command] : commandMap_)
        if (key.find(id) != std::string::npos) ids.push_back(key);
    for (const auto& [key, property] : propertyMap_)
        if (key.find(id) != std::string::npos) ids.push_back(key);
    return ids;
}

std::optional<std::vector<std::string>> ZeltConsole::GetParameterAutoComplete(const std::string& commandId,
                                                                              int parameterIndex,
                                                                              const std::string& text) const {
    if (const auto* command = commandMap_.Find(commandId)) {
        const auto& params = (*command)->parameters;
        if (parameterIndex < 0 || parameterIndex >= static_cast<int>(params.size())) return std::nullopt;
        const auto& complete = params[static_cast<std::size_t>(parameterIndex)].autoComplete;
        if (!complete) return std::nullopt;
        return complete(text);
    }
    if (const auto* property = propertyMap_.Find(commandId)) {
        if (!(*property)->autoComplete) return std::nullopt;
        return (*property)->autoComplete(text);
    }
    return std::nullopt;
}

std::vector<std::string> ZeltConsole::GetQuickAccessCategories() const {
    std::vector<std::string> names;
    for (const auto& [category, list] : quickAccessMap_) names.push_back(category);
    return names;
}

const std::vector<QuickAccess>* ZeltConsole::GetQuickAccesses(const std::string& category) const {
    return quickAccessMap_.Find(category);
}

void ZeltConsole::ExecuteQuickAccess(const std::string& category, int index) {
    const auto* list = quickAccessMap_.Find(category);
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return;
    // A copy: the entry may rebuild the lists (an alias that re-initialises, a destroy).
    auto invoke = (*list)[static_cast<std::size_t>(index)].invoke;
    try {
        invoke();
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

void ZeltConsole::AddToHistory(const std::string& input) {
    const std::string entry = Trim(input);
    if (entry.empty()) return;
    // A console used before Initialize reads the stored history first rather than overwrite it.
    if (!historyLoaded_) LoadHistory();
    std::erase(history_, entry);
    history_.insert(history_.begin(), entry);
    if (history_.size() > MaxHistory) history_.pop_back();
    SaveHistory();
}

void ZeltConsole::SaveHistory() {
    Platform::PlayerPrefs::SetString(HistoryKey, nlohmann::json(history_).dump());
    Platform::PlayerPrefs::Save();
}

void ZeltConsole::LoadHistory() {
    historyLoaded_ = true;
    history_.clear();
    const std::string text = Platform::PlayerPrefs::GetString(HistoryKey);
    if (text.empty()) return;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    bool valid = json.is_array();
    if (valid)
        for (const auto& item : json) valid = valid && item.is_string();
    if (!valid) {
        Platform::Log::Warning(std::string("The console history \"") + HistoryKey +
                               "\" is not a JSON array of texts; the history starts empty.");
        return;
    }
    for (const auto& item : json) {
        if (history_.size() >= MaxHistory) break;
        history_.push_back(item.get<std::string>());
    }
}

void ZeltConsole::Help(const std::string& cmd) {
    ZeltConsole& c = Instance();
    if (const auto* command = c.commandMap_.Find(cmd))
        c.PrintUsage(**command);
    else if (const auto* property = c.propertyMap_.Find(cmd))
        c.PrintUsage(**property);
    else
        c.Logger().LogError("Cannot find command '" + cmd + "'");
}

void ZeltConsole::CmdList() {
    ZeltConsole& c = Instance();
    const int width = c.maxIdLength_;
    for (const auto& [id, command] : c.commandMap_) c.Logger().Log(fmt::format("{:<{}} : cmd", id, width));
    for (const auto& [id, property] : c.propertyMap_) {
        try {
            c.Logger().Log(fmt::format("{:<{}} : {}", id, width, property->type->format(property->get())));
        } catch (...) {
            c.LogFailure(std::current_exception());
        }
    }
}

void ZeltConsole::ClearHistory() {
    ZeltConsole& c = Instance();
    c.history_.clear();
    c.SaveHistory();
}

void ZeltConsole::Print(const std::string& text) { Platform::Log::Info(text); }

void ZeltConsole::Clear() { Instance().Logger().Clear(); }

}  // namespace Zelt::Dev::Console

ZELT_CONSOLE_ENTRIES(console) {
    using Zelt::Dev::Console::ZeltConsole;
    r.Command<&ZeltConsole::Help>("help")
        .Description("Command to provide more information about other commands.")
        .Param("cmd", "Command ID", [](const std::string& text) { return ZeltConsole::Instance().GetCommands(text); });
    r.Command<&ZeltConsole::CmdList>("cmdlist").Description("Shows all commands");
    r.Command<&ZeltConsole::ClearHistory>("clear_history").Description("Clears user's command history.");
    r.Command<&ZeltConsole::Print>("print")
        .Description("Writes the text to the engine log as an information line.")
        .Param("text");
    r.Command<&ZeltConsole::Clear>("clear").Description("Clears all logs");
}

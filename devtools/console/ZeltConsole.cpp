/*
 * Holds the developer console: it parses a line, runs the matching command or property, logs the
 * outcome and keeps a stored history. Instance creates the single object on demand, but commands
 * exist only after Initialize has run the registration blocks and added the configured aliases.
 * Execute leads through ExecuteLine to RunCommand or RunProperty, and failures end up in
 * LogFailure. A command may call Destroy on the console running it, so code after a command
 * compares Singleton() with `this` before touching members.
 */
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

// Holds a pointer rather than the object itself, so that Destroy can free the console and a later
// Instance can build a new one.
std::unique_ptr<ZeltConsole>& Singleton() {
    static std::unique_ptr<ZeltConsole> instance;
    return instance;
}

// An engine reset frees the trigger and the view; the console goes with them.
void DestroyOnEngineReset() {
    // The flag outlives the console, so one created again after Destroy does not add a second
    // handler.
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

// The length of the well-formed UTF-8 sequence at s[i], or 0 when it is ill-formed; `prefix`
// is then the number of bytes that began a sequence before it broke off (at least 1).
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, std::size_t& prefix) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    prefix = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Together with the F0 case this bars overlong forms, which encode a character in more
        // bytes than it needs.
        if (lead == 0xE0) low = 0xA0;
        // Keeps out the surrogates U+D800 to U+DFFF, which are not valid in UTF-8.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // Stops at U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) return 0;
        const unsigned char c = byte(i + k);
        const bool ok = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!ok) return 0;
        // For the bytes E2 82 followed by "A" the prefix ends at 2, so the caller replaces both
        // bytes by one mark and resumes at "A".
        prefix = k + 1;
    }
    return length;
}

}  // namespace

// Copies the text piece by piece, putting U+FFFD in place of each broken sequence. The limit
// counts output bytes, and a replacement takes three even when it stands for one input byte.
std::string HistoryEntryText(std::string_view text, std::size_t maxBytes) {
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes));
    for (std::size_t i = 0; i < text.size();) {
        std::size_t prefix = 1;
        const std::size_t length = Utf8SequenceAt(text, i, prefix);
        const std::string_view piece = length ? text.substr(i, length) : Replacement;
        // Cuts between characters, never inside one: with a limit of 4, "ab€" needs 5 bytes and is
        // kept as "ab".
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
        i += length ? length : prefix;
    }
    return out;
}

// An exception_ptr gives no direct access to its exception, so it is rethrown here to read the
// type and message. `error` must not be null.
std::string FailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string(Platform::ExceptionTypeName(e)) + ": " + e.what();
    } catch (...) {
        return "Exception: unknown error";
    }
}

ZeltConsole::ZeltConsole() : settings_(ZeltConsoleSettings::LoadOrDefault()) { ConsoleHost::Set(this); }

ZeltConsole::~ZeltConsole() { ConsoleHost::Clear(this); }

void ZeltConsole::Log(const std::string& line) { Logger().Log(line); }

// The new console has an empty command table; Initialize is a separate call.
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
    // Freed last, since the steps above still go through its members. When a command led here, the
    // callers further up the stack now hold a dangling `this`.
    instance.reset();
}

ZeltConsoleLogger& ZeltConsole::Logger() {
    if (!logger_) logger_ = std::make_unique<ZeltConsoleLogger>(settings_.engineLogTypes);
    return *logger_;
}

void ZeltConsole::Initialize() { Initialize(&ConsoleManifest::RegisterAll); }

void ZeltConsole::Initialize(const std::function<void(ConsoleRegistrar&)>& entries) {
    // Creates the logger before the registration blocks run.
    Logger();
    ConsoleRegistrar registrar(commandMap_, propertyMap_, quickAccessMap_, maxIdLength_);
    entries(registrar);

    for (const CommandAlias& alias : settings_.commandAliases) {
        // Copied, so the closure does not depend on the alias entry. It also asks for Instance()
        // when run instead of capturing `this`, which could be a console destroyed in the
        // meantime.
        const std::string line = alias.command;
        std::function<void()> run = [line] { ZeltConsole::Instance().Execute(line); };
        QuickAccess entry;
        entry.invoke = run;
        entry.name = alias.name;
        entry.functionName = alias.name;
        registrar.AddQuickAccess(alias.category, std::move(entry));
        // Without an alias command the alias appears in the quick-access list alone and cannot be
        // typed.
        if (!alias.aliasCommand.empty()) registrar.Action(alias.aliasCommand, run, alias.name, false);
    }

    // Lower priorities come first. The stable sort leaves equal ones in the order they were added,
    // with aliases after the registered entries.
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

// The view is instantiated on the first call and reused while it exists. A missing template or
// view component is logged and leaves view_ unset, so the next call tries again.
void ZeltConsole::Toggle() {
    if (!view_) {
        if (!Platform::Prefab::Find(ZeltConsoleView::TemplatePath)) {
            Platform::Log::Error(std::string("The console template \"") + ZeltConsoleView::TemplatePath +
                                 "\" is not registered.");
            return;
        }
        Platform::GameObject* object = Platform::Object::Instantiate(ZeltConsoleView::TemplatePath);
        // Kept apart from view_, because the component may sit on a child and Destroy has to
        // remove the whole object.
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
    // Stops endless recursion, such as an alias whose command line is its own alias command,
    // before it exhausts the stack.
    if (executeDepth >= MaxExecuteDepth) {
        try {
            LogFailure(std::make_exception_ptr(Platform::InvalidOperationException(
                "Console commands call each other more than " + std::to_string(MaxExecuteDepth) + " levels deep.")));
        } catch (...) {
            // The log itself failed (no memory): nothing is left to report it with.
        }
        return;
    }
    // Counted after the check, so the rejected call above does not need to undo it. Depth's
    // destructor lowers the count on each way out, including the early return after the console is
    // gone.
    ++executeDepth;
    struct Depth {
        ~Depth() { --executeDepth; }
    } depth;
    try {
        ExecuteLine(inputStr);
    } catch (...) {
        // Out of memory, a store that cannot be written: reported like a failing command, as long
        // as the console still exists.
        if (Singleton().get() != this) return;
        try {
            LogFailure(std::current_exception());
        } catch (...) {
            // As above: the log itself failed.
        }
    }
}

void ZeltConsole::ExecuteLine(const std::string& inputStr) {
    Statement statement(inputStr, false);
    // This reference is valid only until the command runs, as the command may destroy the logger
    // along with the console.
    ZeltConsoleLogger& log = Logger();
    if (statement.Length() == 0) {
        log.Log("]");
    } else {
        log.Log("] " + inputStr);
        const std::string instruction = statement.Instruction();
        const auto args = statement.Arguments();
        // Commands are looked up first, so a property with the same id as a command cannot be
        // reached from here.
        if (const auto* command = commandMap_.Find(instruction))
            RunCommand(**command, args);
        else if (const auto* property = propertyMap_.Find(instruction))
            RunProperty(**property, args);
        else
            log.LogError("Invalid command");
    }
    if (Singleton().get() != this) return;  // the command destroyed the console
    // Unknown and failed lines are stored too, so they can be recalled and corrected. As this
    // comes after the command, a typed clear_history leaves itself as the one entry.
    AddToHistory(inputStr);
}

void ZeltConsole::LogFailure(std::exception_ptr error) {
    Logger().LogError("Execution failed");
    Logger().LogError(FailureText(error));
}

void ZeltConsole::RunCommand(const Command& command, const std::vector<std::string>& args) {
    // The count must match exactly, with no optional arguments: `print a b` is refused, while
    // `print "a b"` passes one text.
    if (args.size() != command.parameters.size()) {
        Logger().LogError("Invalid parameters");
        PrintUsage(command);
        return;
    }
    std::vector<ArgumentValue> values;
    values.reserve(args.size());
    // Every argument is parsed before the command is invoked, so a bad last argument cannot leave
    // a command half done.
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

// Exactly one argument sets the property, without printing anything on success. Any other number,
// including two or more, prints the current value.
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
    // The second block appears when at least one parameter has a description, and lists just those
    // that do.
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

// Matches anywhere in the id and is case-sensitive; an empty text returns all ids. Commands come
// before properties.
std::vector<std::string> ZeltConsole::GetCommands(const std::string& id) const {
    std::vector<std::string> ids;
    for (const auto& [key, command] : commandMap_)
        if (key.find(id) != std::string::npos) ids.push_back(key);
    for (const auto& [key, property] : propertyMap_)
        if (key.find(id) != std::string::npos) ids.push_back(key);
    return ids;
}

// nullopt means that no completion is offered here, as opposed to a completion that found no
// match. For a property the index is ignored, since it takes a single value.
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

// Null for an unknown category. The pointer leads into the map, so do not keep it across a new
// Initialize or Destroy.
const std::vector<QuickAccess>* ZeltConsole::GetQuickAccesses(const std::string& category) const {
    return quickAccessMap_.Find(category);
}

void ZeltConsole::ExecuteQuickAccess(const std::string& category, int index) {
    const auto* list = quickAccessMap_.Find(category);
    // An unknown category or a stale index is ignored without a log line.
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
    // Stored as JSON text: any byte string is kept as valid UTF-8, and bounded.
    const std::string entry = HistoryEntryText(Trim(input), MaxHistoryEntryLength);
    if (entry.empty()) return;
    // A console used before Initialize reads the stored history first rather than overwrite it.
    if (!historyLoaded_) LoadHistory();
    // A repeated line moves to the front instead of appearing twice: running b with the history a,
    // b, c gives b, a, c.
    std::erase(history_, entry);
    history_.insert(history_.begin(), entry);
    // Dropping one entry is enough, because each call adds at most one and LoadHistory stops at
    // the same limit.
    if (history_.size() > MaxHistory) history_.pop_back();
    SaveHistory();
}

// dump() throws on text that is not valid UTF-8, so entries must pass through HistoryEntryText
// before they enter history_.
void ZeltConsole::SaveHistory() {
    Platform::PlayerPrefs::SetString(HistoryKey, nlohmann::json(history_).dump());
    Platform::PlayerPrefs::Save();
}

void ZeltConsole::LoadHistory() {
    // Set before reading, so an empty or unusable store also counts as loaded and AddToHistory
    // does not read it again.
    historyLoaded_ = true;
    history_.clear();
    const std::string text = Platform::PlayerPrefs::GetString(HistoryKey);
    if (text.empty()) return;
    // With the last argument false, broken JSON gives a discarded value instead of an exception,
    // and the array test below turns it down.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    bool valid = json.is_array();
    // One entry that is not a string rejects the whole history.
    if (valid)
        for (const auto& item : json) valid = valid && item.is_string();
    if (!valid) {
        Platform::Log::Warning(std::string("The console history \"") + HistoryKey +
                               "\" is not a JSON array of texts; the history starts empty.");
        return;
    }
    for (const auto& item : json) {
        if (history_.size() >= MaxHistory) break;
        // Stored entries may exceed the present limit, so they are cut again on loading.
        history_.push_back(HistoryEntryText(item.get_ref<const std::string&>(), MaxHistoryEntryLength));
    }
}

// Static, like the other built-in commands, and so finds the console through Instance(). The
// lookup order matches ExecuteLine, so the usage shown belongs to what would run.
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
    // Ids are padded to a common width: at width 8, "print" is listed as "print    : cmd".
    for (const auto& [id, command] : c.commandMap_) c.Logger().Log(fmt::format("{:<{}} : cmd", id, width));
    for (const auto& [id, property] : c.propertyMap_) {
        // Caught for each property, so one getter that throws does not cut the listing short.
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
    // Stores an empty array at once; otherwise the old lines would return with the next load.
    c.SaveHistory();
}

// Writes to the engine log, not to the console's own logger.
void ZeltConsole::Print(const std::string& text) { Platform::Log::Info(text); }

void ZeltConsole::Clear() { Instance().Logger().Clear(); }

}  // namespace Zelt::Dev::Console

// ConsoleManifest::RegisterAll runs this block first. The completion for help asks for Instance()
// at the time of typing, so it also offers commands registered by later blocks.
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

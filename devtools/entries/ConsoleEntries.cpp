/*
 * Converts console arguments between text and typed values, and fills the maps of commands,
 * properties and quick-access entries. A registrar method stores a shared object in the caller's
 * map and returns a small entry object, whose chained calls then edit that stored object in place.
 * The registrar holds references to the maps and to the longest id length, so these must outlive
 * it. Ids are checked for duplicates before anything is stored.
 */
#include "devtools/entries/ConsoleEntries.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include <fmt/format.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Value.h"

namespace Zelt::Dev::Console {
namespace {

// Invariant-culture numbers: "." as the decimal point, an optional sign and exponent, nothing
// else (no group separators, no blanks, no hexadecimal), the whole text, and a finite value.
template <typename T>
std::optional<ArgumentValue> ParseNumber(const std::string& text) {
    std::string_view s = text;
    // One sign at most: from_chars takes a '-' of its own, so none may follow a '+'.
    if (!s.empty() && s.front() == '+') {
        // from_chars does not accept a leading '+', so it is dropped here: "+5" is read as "5",
        // while "+-5" is refused.
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
    }
    // Catches both an empty text and a lone "+".
    if (s.empty()) return std::nullopt;
    T value{};
    const char* end = s.data() + s.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(s.data(), end, value, std::chars_format::general);
    else
        result = std::from_chars(s.data(), end, value);
    // Stopping early counts as failure: "12abc" leaves the pointer at 'a', and "1.5" read as an
    // int stops at the point. A value too large for T, such as "3000000000" for an int32, sets the
    // error code.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as valid floating-point values, so they are turned away
        // here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return ArgumentValue(value);
}

// The value must hold exactly the alternative T; std::get throws std::bad_variant_access for
// another one, with no conversion between float and double.
template <typename T>
std::string FormatValue(const ArgumentValue& v) {
    // The invariant culture's text: "1E+20", "1E-07", not the "1e+20" of the shortest form.
    if constexpr (std::is_same_v<T, double>)
        return Platform::FormatDouble(std::get<double>(v));
    else if constexpr (std::is_same_v<T, float>)
        return Platform::FormatFloat(std::get<float>(v));
    else
        return fmt::format("{}", std::get<T>(v));
}

}  // namespace

template <>
const ValueType& ValueTypeOf<std::string>() {
    // A function-local static is built on first use, so registration does not depend on
    // static-initialisation order, and its address stays valid for the pointers kept in parameters
    // and properties. Text converts to itself, so this parse never gives nullopt.
    static const ValueType type{"string", [](const std::string& t) { return std::optional<ArgumentValue>(t); },
                                [](const ArgumentValue& v) { return std::get<std::string>(v); }};
    return type;
}
template <>
const ValueType& ValueTypeOf<double>() {
    static const ValueType type{"double", &ParseNumber<double>, &FormatValue<double>};
    return type;
}
template <>
const ValueType& ValueTypeOf<float>() {
    static const ValueType type{"float", &ParseNumber<float>, &FormatValue<float>};
    return type;
}
template <>
const ValueType& ValueTypeOf<std::int32_t>() {
    static const ValueType type{"int", &ParseNumber<std::int32_t>, &FormatValue<std::int32_t>};
    return type;
}

// Each call fills the next unnamed parameter, counted by named_. For a function with two
// parameters, the third call throws. Parameter types are already set from the function's signature
// and are not touched here.
CommandEntry& CommandEntry::Param(std::string name, std::string description, AutoComplete autoComplete) {
    if (named_ >= command_.parameters.size())
        throw Platform::ArgumentOutOfRangeException("The console command '" + command_.id + "' has only " +
                                                    std::to_string(command_.parameters.size()) + " parameters.");
    Parameter& p = command_.parameters[named_++];
    p.id = std::move(name);
    // An empty description leaves the optional unset rather than holding an empty text.
    if (!description.empty()) p.description = std::move(description);
    p.autoComplete = std::move(autoComplete);
    return *this;
}

CommandEntry& CommandEntry::Description(std::string text) {
    command_.description = std::move(text);
    return *this;
}

CommandEntry& CommandEntry::QuickAccess(std::string category, std::int32_t priority) {
    // A quick-access entry is pressed without arguments.
    if (!command_.parameters.empty())
        throw Platform::InvalidOperationException("The console command '" + command_.id + "' has " +
                                                  std::to_string(command_.parameters.size()) +
                                                  " parameters; only a command without parameters can be a quick-access entry.");
    Console::QuickAccess entry;
    // The entry gets its own copy of the callable, so it does not depend on the command object
    // staying alive.
    auto invoke = command_.invoke;
    entry.invoke = [invoke] { invoke({}); };
    entry.priority = priority;
    entry.functionName = functionName_.empty() ? command_.id : functionName_;
    registrar_.AddQuickAccess(category, std::move(entry));
    return *this;
}

PropertyEntry& PropertyEntry::Description(std::string text) {
    property_.description = std::move(text);
    return *this;
}

PropertyEntry& PropertyEntry::AutoCompleteWith(AutoComplete autoComplete) {
    property_.autoComplete = std::move(autoComplete);
    return *this;
}

// Only ever grows, and counts bytes rather than characters.
void ConsoleRegistrar::Raise(const std::string& id) {
    maxIdLength_ = std::max(maxIdLength_, static_cast<int>(id.size()));
}

CommandEntry ConsoleRegistrar::AddCommand(std::shared_ptr<Console::Command> command, std::string functionName,
                                          bool raiseMaxIdLength) {
    // Copied first, because the pointer is moved into the map while the id is still needed.
    const std::string id = command->id;
    if (commands_.ContainsKey(id))
        throw Platform::DuplicateKeyException("The console command '" + id + "' is registered twice.");
    // Taken before the move. The object itself stays where it is, owned by the map, so the
    // returned entry can go on editing it while the map keeps it.
    Console::Command& ref = *command;
    commands_.Add(id, std::move(command));
    if (raiseMaxIdLength) Raise(id);
    return CommandEntry(*this, ref, std::move(functionName));
}

PropertyEntry ConsoleRegistrar::AddProperty(std::shared_ptr<Console::Property> property) {
    const std::string id = property->id;
    // Looks among the properties only, so a property may share its id with a command.
    if (properties_.ContainsKey(id))
        throw Platform::DuplicateKeyException("The console property '" + id + "' is registered twice.");
    Console::Property& ref = *property;
    properties_.Add(id, std::move(property));
    Raise(id);
    return PropertyEntry(ref);
}

CommandEntry ConsoleRegistrar::Action(std::string id, std::function<void()> action, std::string functionName,
                                      bool raiseMaxIdLength) {
    auto command = std::make_shared<Console::Command>();
    command->id = std::move(id);
    // The argument list is ignored, and the command's parameters stay empty, which also lets it
    // become a quick-access entry.
    command->invoke = [action = std::move(action)](const std::vector<ArgumentValue>&) { action(); };
    return AddCommand(std::move(command), std::move(functionName), raiseMaxIdLength);
}

void ConsoleRegistrar::AddQuickAccess(const std::string& category, Console::QuickAccess entry) {
    const std::string key = category.empty() ? "Default" : category;
    // The first entry of a category creates its list; later ones are appended, so a category keeps
    // registration order here and priority is merely stored.
    if (!quickAccess_.ContainsKey(key)) quickAccess_.Add(key, {});
    quickAccess_[key].push_back(std::move(entry));
}

}  // namespace Zelt::Dev::Console

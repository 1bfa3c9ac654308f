// What the console runs: commands, properties and quick-access entries, and the registrar that
// the registration blocks beside each owner's function fill. The manifest (ConsoleManifest.cpp)
// calls the blocks in one fixed order, so listings and duplicate checks do not depend on link or
// static-initialisation order.
//
//   ZELT_CONSOLE_ENTRIES(currency) {
//       r.Command<&CurrencyCommands::Add>("add_currency").Param("currencyId", "", &IdsContaining).Param("amount");
//   }
//
// Write the block at global scope (outside any namespace) and add ZELT_CONSOLE_BLOCK(currency) to
// the manifest at its place in the table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/OrderedMap.h"

namespace Zelt::Dev::Console {

// One converted argument.
using ArgumentValue = std::variant<std::string, double, float, std::int32_t>;

// A parameter or property type: its usage name and its invariant-culture reading and text form.
struct ValueType {
    std::string name;  // "string", "double", "float", "int"
    // nullopt when the text does not convert.
    std::function<std::optional<ArgumentValue>(const std::string& text)> parse;
    std::function<std::string(const ArgumentValue&)> format;
};

template <typename T>
const ValueType& ValueTypeOf();
template <>
const ValueType& ValueTypeOf<std::string>();
template <>
const ValueType& ValueTypeOf<double>();
template <>
const ValueType& ValueTypeOf<float>();
template <>
const ValueType& ValueTypeOf<std::int32_t>();

using AutoComplete = std::function<std::vector<std::string>(const std::string& text)>;

struct Parameter {
    std::string id;
    const ValueType* type = nullptr;
    std::optional<std::string> description;
    AutoComplete autoComplete;
};

struct Command {
    std::string id;
    std::optional<std::string> description;
    std::vector<Parameter> parameters;
    // Called with one converted value per parameter, in order.
    std::function<void(const std::vector<ArgumentValue>&)> invoke;
};

struct Property {
    std::string id;
    std::optional<std::string> description;
    const ValueType* type = nullptr;
    std::function<ArgumentValue()> get;
    std::function<void(const ArgumentValue&)> set;
    AutoComplete autoComplete;
};

struct QuickAccess {
    std::function<void()> invoke;
    std::optional<std::string> name;
    std::int32_t priority = 0;
    // The owner's function name, shown when the entry has no name of its own.
    std::string functionName;
    const std::string& Name() const { return name ? *name : functionName; }
};

class ConsoleRegistrar;

namespace Detail {

template <typename T>
using Plain = std::remove_cvref_t<T>;

template <typename T>
Plain<T> Unbox(const ArgumentValue& v) {
    return std::get<Plain<T>>(v);
}

// The function's own result, if any, is dropped, as the console shows nothing of it.
template <typename R, typename... Args, std::size_t... I>
std::function<void(const std::vector<ArgumentValue>&)> Invoker(R (*f)(Args...), std::index_sequence<I...>) {
    return [f](const std::vector<ArgumentValue>& values) { (void)f(Unbox<Args>(values[I])...); };
}

template <typename R, typename... Args>
constexpr std::size_t ArityOf(R (*)(Args...)) {
    return sizeof...(Args);
}

template <typename R, typename... Args>
std::vector<Parameter> ParametersOf(R (*)(Args...)) {
    return {Parameter{"", &ValueTypeOf<Plain<Args>>(), std::nullopt, {}}...};
}

}  // namespace Detail

// Adds details to the command just registered.
class CommandEntry {
public:
    // Names the next parameter, in declaration order, with its description and auto-complete.
    CommandEntry& Param(std::string name, std::string description = {}, AutoComplete autoComplete = {});
    CommandEntry& Description(std::string text);
    // Also lists the command among the quick-access entries of `category`.
    CommandEntry& QuickAccess(std::string category = "Default", std::int32_t priority = 0);

private:
    friend class ConsoleRegistrar;
    CommandEntry(ConsoleRegistrar& registrar, Command& command, std::string functionName)
        : registrar_(registrar), command_(command), functionName_(std::move(functionName)) {}
    ConsoleRegistrar& registrar_;
    Command& command_;
    std::string functionName_;
    std::size_t named_ = 0;
};

class PropertyEntry {
public:
    PropertyEntry& Description(std::string text);
    PropertyEntry& AutoCompleteWith(AutoComplete autoComplete);

private:
    friend class ConsoleRegistrar;
    explicit PropertyEntry(Property& property) : property_(property) {}
    Property& property_;
};

// Collects what the blocks declare. A second command or property under one id throws
// DuplicateKeyException naming it.
class ConsoleRegistrar {
public:
    using CommandMap = Platform::OrderedMap<std::string, std::shared_ptr<Console::Command>>;
    using PropertyMap = Platform::OrderedMap<std::string, std::shared_ptr<Console::Property>>;
    using QuickAccessMap = Platform::OrderedMap<std::string, std::vector<Console::QuickAccess>>;

    ConsoleRegistrar(CommandMap& commands, PropertyMap& properties, QuickAccessMap& quickAccess, int& maxIdLength)
        : commands_(commands), properties_(properties), quickAccess_(quickAccess), maxIdLength_(maxIdLength) {}

    // A static function whose parameters are texts, doubles, floats or int32s.
    // `functionName` is the name shown for a quick-access entry.
    template <auto F>
    CommandEntry Command(std::string id, std::string functionName = {}) {
        auto command = std::make_shared<Console::Command>();
        command->id = std::move(id);
        command->parameters = Detail::ParametersOf(F);
        command->invoke = Detail::Invoker(F, std::make_index_sequence<Detail::ArityOf(F)>{});
        return AddCommand(std::move(command), std::move(functionName));
    }

    // A static property: a getter returning T and a setter taking T.
    template <auto Get, auto Set>
    PropertyEntry Property(std::string id) {
        using T = Detail::Plain<decltype(Get())>;
        auto property = std::make_shared<Console::Property>();
        property->id = std::move(id);
        property->type = &ValueTypeOf<T>();
        property->get = [] { return ArgumentValue(Get()); };
        property->set = [](const ArgumentValue& v) { Set(std::get<T>(v)); };
        return AddProperty(std::move(property));
    }

    // A command that runs `action`, no parameters; `raiseMaxIdLength` false for aliases.
    CommandEntry Action(std::string id, std::function<void()> action, std::string functionName,
                        bool raiseMaxIdLength = true);
    void AddQuickAccess(const std::string& category, Console::QuickAccess entry);

private:
    friend class CommandEntry;
    CommandEntry AddCommand(std::shared_ptr<Console::Command> command, std::string functionName,
                            bool raiseMaxIdLength = true);
    PropertyEntry AddProperty(std::shared_ptr<Console::Property> property);
    void Raise(const std::string& id);

    CommandMap& commands_;
    PropertyMap& properties_;
    QuickAccessMap& quickAccess_;
    int& maxIdLength_;
};

}  // namespace Zelt::Dev::Console

// A registration block beside its owner's function; see the top of this file.
#define ZELT_CONSOLE_ENTRIES(name) void ZeltConsoleEntries_##name(::Zelt::Dev::Console::ConsoleRegistrar& r)

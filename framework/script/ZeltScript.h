// The script-expression language: a registry of function classes by name and the parser that
// turns "#Name(args)" texts into trees of function objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/script/AbstractZeltScriptFunction.h"

namespace Zelt::Framework::Utils::ZeltScript {

class ZeltScript {
public:
    using Factory = std::function<FunctionPtr()>;

    // Calls nested deeper than this are refused with FormatException, so a hostile text cannot
    // exhaust the stack.
    static constexpr int MaxNestingDepth = 32;

    // Registers the class under the name; a name already registered keeps its first class.
    static void AddFunction(const std::string& functionId, Factory factory);
    template <typename F>
    static void AddFunction(const std::string& functionId) {
        AddFunction(functionId, [] { return std::make_shared<F>(); });
    }
    static bool IsRegistered(const std::string& functionId);

    // Every top-level call of the text, parsed, in text order; text around calls is ignored.
    static FunctionList ParseFunctions(std::string_view text);
    // ParseFunctions for configuration texts, where a '#Name(' whose parentheses never close
    // would silently be no call: such a text throws FormatException naming where the call starts.
    static FunctionList ParseClosedFunctions(std::string_view text);
    // The first call of the text with its nested calls. A text without a call throws
    // "Function  is not registered!" (empty name), as an unknown name does.
    static FunctionPtr ParseFunction(std::string_view text);

private:
    static std::unordered_map<std::string, Factory>& Functions();
    static FunctionPtr Parse(std::string_view text, int depth);
    static FunctionPtr CreateFunction(const std::string& id, const std::string& parametersString);
};

}  // namespace Zelt::Framework::Utils::ZeltScript

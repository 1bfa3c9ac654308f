/*
 * Turns script text into trees of callable function objects. A call is parsed from the inside out:
 * Parse builds the calls nested in its arguments first, puts a quoted placeholder where each
 * stood, and hands the remaining text to CreateFunction as JSON. The property converter recognises
 * a placeholder and keeps it as functionId, which Parse then uses to attach the finished child.
 * Functions are looked up by name in one process-wide registry, so a class has to be added before
 * a text that uses it is parsed.
 */
#include "framework/script/ZeltScript.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "framework/random/RandomGenerator.h"
#include "framework/script/CallScanner.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ZeltScriptProperty.h"
#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Utils::ZeltScript {

namespace {

// "Func#" + a random version-4 GUID in its 36-character form. The placeholder never matches the
// call pattern ('-' follows the first hex group), so the parent's scan passes over it.
std::string NewPlaceholder() {
    static RandomGenerator generator;
    // The mask clears the leading digit of the third group and sets it to 4. In lo the top two
    // bits become 10, so the fourth group starts with 8, 9, a or b.
    const std::uint64_t hi = (generator.NextUInt64() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const std::uint64_t lo = (generator.NextUInt64() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // The text takes 5 + 36 characters and a terminator, 42 bytes in all.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Func#%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return buffer;
}

}  // namespace

std::unordered_map<std::string, ZeltScript::Factory>& ZeltScript::Functions() {
    // Built on first use, so classes can be registered from static initialisers in other source
    // files, whatever order those run in.
    static std::unordered_map<std::string, Factory> functions;
    return functions;
}

void ZeltScript::AddFunction(const std::string& functionId, Factory factory) {
    Functions().try_emplace(functionId, std::move(factory));
}

bool ZeltScript::IsRegistered(const std::string& functionId) { return Functions().count(functionId) != 0; }

FunctionList ZeltScript::ParseFunctions(std::string_view text) {
    FunctionList result;
    // Each top-level call is cut out and parsed on its own, so the nesting depth starts again at 0
    // for every one.
    for (const auto& call : CallScanner(text).FindAll())
        result.push_back(Parse(text.substr(call.begin, call.end - call.begin), 0));
    return result;
}

FunctionList ZeltScript::ParseClosedFunctions(std::string_view text) {
    // The whole text is checked before anything is parsed, so a call left open near the end stops
    // the earlier ones from being created too.
    if (const auto at = CallScanner(text).FirstUnclosed()) {
        // The excerpt is at most 40 bytes; the loop moves its end back while it would fall inside
        // a UTF-8 sequence.
        std::size_t shown = std::min<std::size_t>(40, text.size() - *at);
        while (shown < text.size() - *at && (static_cast<unsigned char>(text[*at + shown]) & 0xC0) == 0x80) --shown;
        const std::string_view start = text.substr(*at, shown);
        throw Platform::FormatException("the script call at character " + std::to_string(*at + 1) + " (\"" +
                                        std::string(start) + (text.size() - *at > shown ? "\u2026" : "") +
                                        "\") is never closed");
    }
    return ParseFunctions(text);
}

FunctionPtr ZeltScript::ParseFunction(std::string_view text) { return Parse(text, 0); }

FunctionPtr ZeltScript::Parse(std::string_view text, int depth) {
    // The outermost call has depth 0, so depths 0 to 31 are accepted and the 33rd level throws.
    // The test comes before the scan and the recursion.
    if (depth >= MaxNestingDepth)
        throw Platform::FormatException("Script calls are nested deeper than " + std::to_string(MaxNestingDepth) +
                                        " levels.");
    const CallScanner outer(text);
    const auto call = outer.Find();
    const std::string name = call ? std::string(call->name) : std::string();
    const std::string_view arguments = call ? call->arguments : std::string_view();

    // Nested calls of the argument text, left to right, each replaced by a quoted placeholder.
    // Scanning the original text once gives the same calls as rescanning after each replacement:
    // a placeholder holds no bracket, so the balance of the text around it is unchanged.
    std::unordered_map<std::string, FunctionPtr> nested;
    // As an example, the arguments "min": #F("x": 1), "max": 5 become "min": "Func#...", "max": 5,
    // which is valid JSON once braces are put around it.
    std::string replaced;
    replaced.reserve(arguments.size());
    std::size_t copied = 0;
    for (const auto& sub : CallScanner(arguments).FindAll()) {
        // The child comes back complete, with its own nested calls linked, so an error inside it
        // surfaces before the parent is created.
        auto function = Parse(arguments.substr(sub.begin, sub.end - sub.begin), depth + 1);
        std::string placeholder = NewPlaceholder();
        replaced.append(arguments.substr(copied, sub.begin - copied));
        replaced += '"';
        replaced += placeholder;
        replaced += '"';
        // The key must equal the text written between the quotes, because that text returns as the
        // property's functionId.
        nested.emplace(std::move(placeholder), std::move(function));
        copied = sub.end;
    }
    replaced.append(arguments.substr(copied));

    FunctionPtr function = CreateFunction(name, replaced);

    // The function describes its own members, so the entries point into it and linking changes the
    // object itself. This has to follow CreateFunction, which fills in isFunction and functionId.
    ScriptFields fields;
    function->DescribeFields(fields);
    for (const auto& field : fields.entries) {
        ZeltScriptPropertyBase* property = field.property;
        if (!property || !property->present || !property->isFunction || property->functionId.empty()) continue;
        // A text that merely begins like a placeholder matches no entry and stays unlinked;
        // evaluating it later throws.
        if (auto found = nested.find(property->functionId); found != nested.end()) property->function = found->second;
    }
    return function;
}

FunctionPtr ZeltScript::CreateFunction(const std::string& id, const std::string& parametersString) {
    const auto found = Functions().find(id);
    if (found == Functions().end()) throw Platform::Exception("Function " + id + " is not registered!");
    // The factory runs for every call in the text, so two calls of the same function do not share
    // argument fields.
    FunctionPtr function = found->second();
    if (!function) throw Platform::InvalidCastException("Function " + id + " did not create a script function.");
    // The braces make the argument list a JSON object; a call without arguments gives "{}".
    function->Populate("{" + parametersString + "}");
    return function;
}

}  // namespace Zelt::Framework::Utils::ZeltScript

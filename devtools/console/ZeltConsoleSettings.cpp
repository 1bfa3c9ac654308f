/*
 * Turns a JSON object into typed settings, checking each value before it is stored. ReadFields
 * fills a copy and assigns it back at the end, so a member that fails its check throws through
 * Fail and leaves the object as it was. LoadOrDefault returns a value, so changing the result does
 * not touch the asset.
 */
#include "devtools/console/ZeltConsoleSettings.h"

#include "platform/core/Exceptions.h"
#include "platform/engine/Resources.h"

namespace Zelt::Dev::Console {
namespace {

[[noreturn]] void Fail(const std::string& member, const std::string& what) {
    throw Platform::FormatException("Settings asset \"ZeltConsoleSettings\" member \"" + member + "\": " + what);
}

int IntMember(const Platform::Json::Json& o, const std::string& name, int lo, int hi) {
    const auto& v = o.at(name);
    if (!v.is_number_integer()) Fail(name, "expected an integer");
    // Read wide and range-checked before narrowing: 4294967297 is refused here, while a direct
    // cast to a 32-bit int would give 1.
    const auto n = v.get<long long>();
    if (n < lo || n > hi) Fail(name, "out of range");
    return static_cast<int>(n);
}

std::string TextMember(const Platform::Json::Json& o, const std::string& owner, const std::string& name,
                       const std::string& fallback) {
    // Missing and null both give the fallback. The owner only serves the error text, as in
    // commandAliases[2].name.
    if (!o.contains(name) || o.at(name).is_null()) return fallback;
    if (!o.at(name).is_string()) Fail(owner + "." + name, "expected a string");
    return o.at(name).get<std::string>();
}

}  // namespace

void ZeltConsoleSettings::ReadFields(const Platform::Json::Json& o) {
    ZeltConsoleSettings copy = *this;
    // An absent member keeps the value the object already had.
    if (o.contains("triggerPosition"))
        copy.triggerPosition = static_cast<TriggerPosition>(IntMember(o, "triggerPosition", 0, 4));
    if (o.contains("toggleKey")) copy.toggleKey = static_cast<Platform::KeyCode>(IntMember(o, "toggleKey", 0, 0x7FFFFFFF));
    if (o.contains("engineLogTypes")) copy.engineLogTypes = IntMember(o, "engineLogTypes", 0, 7);
    if (o.contains("commandAliases")) {
        const auto& list = o.at("commandAliases");
        if (!list.is_array()) Fail("commandAliases", "expected an array");
        // The list is replaced, not merged, so an empty array removes every earlier alias.
        copy.commandAliases.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "commandAliases[" + std::to_string(i) + "]";
            if (!list[i].is_object()) Fail(at, "expected an object");
            CommandAlias a;
            a.name = TextMember(list[i], at, "name", "");
            a.command = TextMember(list[i], at, "command", "");
            a.aliasCommand = TextMember(list[i], at, "aliasCommand", "");
            a.category = TextMember(list[i], at, "category", "Default");
            copy.commandAliases.push_back(std::move(a));
        }
    }
    *this = std::move(copy);
}

ZeltConsoleSettings ZeltConsoleSettings::LoadOrDefault() {
    if (auto* asset = Platform::Resources::Load<ZeltConsoleSettings>(path)) return *asset;
    return ZeltConsoleSettings();
}

}  // namespace Zelt::Dev::Console

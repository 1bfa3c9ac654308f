/*
 * Fills a script function's fields from its argument text: Populate parses the text, asks the
 * virtual DescribeFields for the fields, hands each matching value to its field's reader and then
 * calls OnParsed. Malformed text throws before any field is touched.
 */
#include "framework/script/AbstractZeltScriptFunction.h"

#include <cctype>
#include <typeinfo>

#include "framework/script/ArgumentJson.h"
#include "framework/script/ScriptFields.h"
#include "platform/core/Text.h"

namespace Zelt::Framework::Utils::ZeltScript {

std::string AbstractZeltScriptFunction::ToString() const { return Platform::DemangledName(typeid(*this)); }

void AbstractZeltScriptFunction::DescribeFields(ScriptFields&) {}

void AbstractZeltScriptFunction::Populate(const std::string& parameters) {
    const auto json = ArgumentJson::Parse(parameters);
    ScriptFields fields;
    DescribeFields(fields);
    // Members match fields by exact name first, otherwise ignoring case; others are ignored.
    for (const auto& [key, token] : json.items()) {
        const ScriptFields::Entry* target = nullptr;
        for (const auto& e : fields.entries)
            if (e.name == key) { target = &e; break; }
        // A separate second pass, so that with fields "min" and "Min" the key "Min" is not caught
        // by "min".
        if (!target)
            for (const auto& e : fields.entries)
                if (Platform::EqualsIgnoreCase(e.name, key)) { target = &e; break; }
        if (target) target->read(token);
    }
    OnParsed();
}

}  // namespace Zelt::Framework::Utils::ZeltScript

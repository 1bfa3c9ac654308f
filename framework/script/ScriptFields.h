// The argument fields a function declares, with how each is read from JSON. Plain fields take any
// type the JSON layer reads; script parameters go through ZeltScriptPropertyConverter.
#pragma once

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "framework/script/ZeltScriptProperty.h"
#include "framework/script/ZeltScriptPropertyConverter.h"
#include "platform/core/Reflection.h"

namespace Zelt::Framework::Utils::ZeltScript {

class ScriptFields {
public:
    using Json = Platform::Json::Json;

    struct Entry {
        std::string name;
        ZeltScriptPropertyBase* property = nullptr;  // set for script parameters, which get linked
        std::function<void(const Json&)> read;
    };

    template <typename T>
    ScriptFields& operator()(std::string name, ZeltScriptProperty<T>& property) {
        entries.push_back({std::move(name), &property, [&property](const Json& token) {
                               ZeltScriptPropertyConverter::ReadJson(token, property);
                           }});
        return *this;
    }

    template <typename T>
    ScriptFields& operator()(std::string name, T& field) {
        entries.push_back({name, nullptr, [&field, name](const Json& token) {
                               ZeltScriptPropertyConverter::ReadPlain(token, field, name.c_str());
                           }});
        return *this;
    }

    // Every field of a class reflected with TESSERA_REFLECT (its own fields, not its base's).
    template <typename T>
    ScriptFields& AddReflected(T& object) {
        Platform::Reflection::ForEachMember<T>([&](const auto& member) {
            if constexpr (!std::decay_t<decltype(member)>::isProperty) (*this)(std::string(member.name), member.Ref(object));
        });
        return *this;
    }

    std::vector<Entry> entries;
};

}  // namespace Zelt::Framework::Utils::ZeltScript

// Declares the argument fields of a script function, in declaration order:
//   class MyZSF : public AbstractZeltScriptFunction {
//   public:
//       ZeltScriptProperty<int> amount;
//       std::string id;
//       ZELT_SCRIPT_ARGUMENTS(MyZSF, amount, id)
//       ...
//   };
#define ZELT_SCRIPT_ARGUMENTS(Type, ...)                                                    \
    TESSERA_REFLECT(Type, __VA_ARGS__)                                                      \
    void DescribeFields(::Zelt::Framework::Utils::ZeltScript::ScriptFields& fields) override { \
        fields.AddReflected<Type>(*this);                                                   \
    }

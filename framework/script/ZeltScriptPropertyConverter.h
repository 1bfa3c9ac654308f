// Reads script parameters from argument JSON: a text starting with "Func#" marks a nested call
// (linked later by the parser), null and objects leave the parameter as it was, anything else is
// read as the parameter's type. Script parameters are never written back.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>


#include "framework/script/ZeltScriptProperty.h"
#include "platform/json/Json.h"

namespace Zelt::Framework::Utils::ZeltScript {

class ZeltScriptPropertyConverter {
public:
    using Json = Platform::Json::Json;

    // True exactly for the instantiations of ZeltScriptProperty.
    template <typename T>
    static constexpr bool CanConvert() { return IsProperty<T>::value; }

    template <typename T>
    static void ReadJson(const Json& token, ZeltScriptProperty<T>& target) {
        if (token.is_array()) {
            target.value = ReadValue<T>(token, "array");
            target.present = true;
            return;
        }
        if (token.is_null() || token.is_object()) return;
        if (token.is_string()) {
            const auto& text = token.get_ref<const std::string&>();
            if (StartsWithPlaceholder(text)) {
                target.isFunction = true;
                target.functionId = text;
                target.present = true;
                return;
            }
        }
        target.value = ReadValue<T>(token, "value");
        target.present = true;
    }

    // Plain data fields: read by the JSON layer's usual rules; errors name the argument.
    template <typename T>
    static void ReadPlain(const Json& token, T& field, const char* name) {
        try {
            Platform::Json::Read(token, field);
        } catch (const std::exception& e) {
            throw Platform::FormatException(std::string("Script argument '") + name + "': " + e.what());
        }
    }

    // Scalar reads with the reader's conversions: a number read as text gives its digits, a
    // text read as a number is parsed (invariant), a fractional number read as an integer rounds
    // half to even. Anything else throws FormatException.
    static std::string ReadText(const Json& token);
    static double ReadDouble(const Json& token);
    static std::int32_t ReadInt32(const Json& token);
    static bool ReadBool(const Json& token);

private:
    template <typename T>
    struct IsProperty : std::false_type {};
    template <typename T>
    struct IsProperty<ZeltScriptProperty<T>> : std::true_type {};

    static bool StartsWithPlaceholder(const std::string& text);

    template <typename T>
    static T ReadValue(const Json& token, const char* what) {
        if constexpr (std::is_same_v<T, std::string>) {
            return ReadText(token);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ReadBool(token);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return ReadInt32(token);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(ReadDouble(token));
        } else {
            T out{};
            ReadPlain(token, out, what);
            return out;
        }
    }

};

}  // namespace Zelt::Framework::Utils::ZeltScript

// Lets the JSON layer read script parameters held by other records; they are written as null.
template <typename T>
struct Platform::Json::Converter<Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<T>, void> {
    static Json Write(const Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<T>&) { return nullptr; }
    static void Read(const Json& token, Zelt::Framework::Utils::ZeltScript::ZeltScriptProperty<T>& target) {
        Zelt::Framework::Utils::ZeltScript::ZeltScriptPropertyConverter::ReadJson(token, target);
    }
};

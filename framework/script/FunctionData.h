// The evaluation context handed down through nested script calls: seed, sandbox flag, source,
// item, the caller's arguments and the results the functions record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/OrderedMap.h"
#include "platform/core/Value.h"

namespace Zelt::Framework::Utils::ZeltScript {

class FunctionData {
public:
    // When present, random functions draw from a generator seeded with it, so a preview and the
    // later grant of the same reward agree.
    std::optional<std::int32_t> seed;
    // Functions must leave no lasting effect, but still record what they would give.
    bool isSandbox = false;
    std::string source = "unknown";
    std::optional<std::string> item;
    Platform::OrderedMap<std::string, Platform::Value> args;
    Platform::OrderedMap<std::string, Platform::Value> returnData;

    // Exact-type read (Value::As): false and a default `v` when the id is missing; a stored value
    // of another type throws InvalidCastException.
    template <typename T>
    bool GetArg(const std::string& id, T& v) const { return Read(args, id, v); }
    template <typename T>
    bool GetReturnData(const std::string& id, T& data) const { return Read(returnData, id, data); }

    // A shared result bucket: the stored object, or a new default one stored under `id` first.
    // For a class type T the bucket is a std::shared_ptr<T> that several functions of one run add
    // into; for the boxed scalar types (int32, double, string, ...) it is the value itself.
    template <typename T>
    auto GetReturnData(const std::string& id) {
        if constexpr (IsScalar<T>) {
            if (const auto* found = returnData.Find(id)) return found->template As<T>();
            returnData.Set(id, Platform::Value(T{}));
            return T{};
        } else {
            if (const auto* found = returnData.Find(id)) return found->template As<std::shared_ptr<T>>();
            auto created = std::make_shared<T>();
            returnData.Set(id, Platform::Value::Object(created));
            return created;
        }
    }

private:
    template <typename T>
    static constexpr bool IsScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                                     std::is_same_v<T, Platform::Value>;

    template <typename T>
    static bool Read(const Platform::OrderedMap<std::string, Platform::Value>& map, const std::string& id, T& out) {
        const auto* found = map.Find(id);
        if (!found) {
            out = T{};
            return false;
        }
        out = found->template As<T>();
        return true;
    }
};

}  // namespace Zelt::Framework::Utils::ZeltScript

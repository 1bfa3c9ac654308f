// JSON form of the values that components hold, for the generated component readers and writers.
// A reader fills an existing value: members missing from an object keep their current value, so
// a new instance keeps its defaults; a value of the wrong JSON type throws FormatException naming
// the member path.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Math.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Value.h"
#include "platform/engine/Object.h"
#include "platform/json/JsonObject.h"
#include "platform/tween/EaseType.h"
#include "world/config/ItemRarity.h"
#include "world/game/Bounds.h"
#include "world/game/MinMax.h"

struct StatsData;
struct PlayerMetricsData;
struct TimerData;
struct TimerSkipData;

namespace WorldJson {

using Json = Platform::Json::Json;

// Throws FormatException: "Cannot read <path>: <what>".
[[noreturn]] void Fail(const std::string& path, const std::string& what);
std::string Describe(const Json& j);

// Plain values.
Json Write(std::int32_t v);
Json Write(float v);
Json Write(double v);
Json Write(bool v);
Json Write(const std::string& v);
Json Write(const Platform::DateTime& v);
Json Write(const std::optional<Platform::DateTime>& v);
Json Write(const Platform::float2& v);
Json Write(const Platform::float3& v);
Json Write(const Platform::int2& v);
Json Write(const Platform::int3& v);
Json Write(const Bounds& v);
Json Write(const MinMax& v);
Json Write(Easing::EaseType v);
Json Write(ItemRarity v);

void Read(const Json& j, std::int32_t& out, const std::string& path);
void Read(const Json& j, float& out, const std::string& path);
void Read(const Json& j, double& out, const std::string& path);
void Read(const Json& j, bool& out, const std::string& path);
void Read(const Json& j, std::string& out, const std::string& path);
void Read(const Json& j, Platform::DateTime& out, const std::string& path);
void Read(const Json& j, std::optional<Platform::DateTime>& out, const std::string& path);
void Read(const Json& j, Platform::float2& out, const std::string& path);
void Read(const Json& j, Platform::float3& out, const std::string& path);
void Read(const Json& j, Platform::int2& out, const std::string& path);
void Read(const Json& j, Platform::int3& out, const std::string& path);
void Read(const Json& j, Bounds& out, const std::string& path);
void Read(const Json& j, MinMax& out, const std::string& path);
void Read(const Json& j, Easing::EaseType& out, const std::string& path);
void Read(const Json& j, ItemRarity& out, const std::string& path);

// Records held by components.
Json Write(const StatsData& v);  // tutorialState is not written
Json Write(const PlayerMetricsData& v);
Json Write(const TimerData& v);
Json Write(const TimerSkipData& v);
void Read(const Json& j, StatsData& out, const std::string& path);  // tutorialState is not read
void Read(const Json& j, PlayerMetricsData& out, const std::string& path);
void Read(const Json& j, TimerData& out, const std::string& path);
void Read(const Json& j, TimerSkipData& out, const std::string& path);

// Engine objects that components point to (views, controllers, listeners) are written only inside
// an EngineObjectScope (the diagnostic snapshot), as {"value": "<name> (<type>)"}; the save and
// every other writer leave them out, and no reader takes them.
class EngineObjectScope {
public:
    EngineObjectScope();
    ~EngineObjectScope();
    EngineObjectScope(const EngineObjectScope&) = delete;
    EngineObjectScope& operator=(const EngineObjectScope&) = delete;

private:
    bool previous_;
};
bool WritesEngineObjects();

// This layer only names the classes that components point to; their owners tell how to reach the
// engine object behind a pointer to one (a view class, an interface its behaviours implement).
using EngineObjectOf = const Platform::Object* (*)(const void* pointer);
void SetEngineObjectOf(const std::string& className, EngineObjectOf cast);

// {"value": "<name> (<type>)"}, null for none; a class whose owner set no cast, or a pointer that
// leads to no engine object, is written {"value": "(<className>)"}.
Json WriteEngineObject(const Platform::Object* object);
Json WriteEngineObject(const std::string& className, const void* pointer);

// A listener list: each listener as its engine object, or {"value": "(<type>)"} when it is none.
template <typename T>
Json WriteListeners(const std::shared_ptr<std::vector<T*>>& v) {
    if (!v) return Json(nullptr);
    Json a = Json::array();
    for (const T* item : *v) {
        if (const auto* object = dynamic_cast<const Platform::Object*>(item))
            a.push_back(WriteEngineObject(object));
        else
            a.push_back(item ? Json{{"value", "(" + Platform::DemangledName(typeid(*item)) + ")"}} : Json(nullptr));
    }
    return a;
}

// Map keys are JSON member names.
std::string KeyText(const std::string& key);
std::string KeyText(std::int32_t key);
std::string KeyText(ItemRarity key);
void ReadKey(const std::string& text, std::string& out, const std::string& path);
void ReadKey(const std::string& text, std::int32_t& out, const std::string& path);
void ReadKey(const std::string& text, ItemRarity& out, const std::string& path);

// Shared handles: null stays null; a reader makes a new object (the JSON reader's behaviour).
template <typename T>
Json Write(const std::shared_ptr<T>& v);
template <typename T>
Json Write(const std::shared_ptr<std::vector<T>>& v);
template <typename K, typename V>
Json Write(const std::shared_ptr<Platform::OrderedMap<K, V>>& v);

template <typename T>
void Read(const Json& j, std::shared_ptr<T>& out, const std::string& path);
template <typename T>
void Read(const Json& j, std::shared_ptr<std::vector<T>>& out, const std::string& path);
template <typename K, typename V>
void Read(const Json& j, std::shared_ptr<Platform::OrderedMap<K, V>>& out, const std::string& path);

// Reads member `name` of object `j` into `out` when present.
template <typename T>
void ReadMember(const Json& j, const char* name, T& out, const std::string& path) {
    auto it = j.find(name);
    if (it != j.end()) Read(*it, out, path + "." + name);
}

void RequireObject(const Json& j, const std::string& path);

template <typename T>
Json Write(const std::shared_ptr<T>& v) {
    return v ? Write(*v) : Json(nullptr);
}

template <typename T>
Json Write(const std::shared_ptr<std::vector<T>>& v) {
    if (!v) return Json(nullptr);
    Json a = Json::array();
    for (const auto& item : *v) {
        if constexpr (std::is_same_v<T, bool>) {
            a.push_back(Write(static_cast<bool>(item)));
        } else {
            a.push_back(Write(item));
        }
    }
    return a;
}

template <typename K, typename V>
Json Write(const std::shared_ptr<Platform::OrderedMap<K, V>>& v) {
    if (!v) return Json(nullptr);
    Json o = Json::object();
    for (const auto& [key, value] : *v) o[KeyText(key)] = Write(value);
    return o;
}

template <typename T>
void Read(const Json& j, std::shared_ptr<T>& out, const std::string& path) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    auto made = std::make_shared<T>();
    Read(j, *made, path);
    out = std::move(made);
}

template <typename T>
void Read(const Json& j, std::shared_ptr<std::vector<T>>& out, const std::string& path) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_array()) Fail(path, "expected an array, got " + Describe(j));
    auto made = std::make_shared<std::vector<T>>();
    made->reserve(j.size());
    std::size_t i = 0;
    for (const auto& item : j) {
        T value{};
        Read(item, value, path + "[" + std::to_string(i++) + "]");
        made->push_back(std::move(value));
    }
    out = std::move(made);
}

template <typename K, typename V>
void Read(const Json& j, std::shared_ptr<Platform::OrderedMap<K, V>>& out, const std::string& path) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_object()) Fail(path, "expected an object, got " + Describe(j));
    auto made = std::make_shared<Platform::OrderedMap<K, V>>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        K key{};
        ReadKey(it.key(), key, path);
        V value{};
        Read(it.value(), value, path + "." + it.key());
        if (!made->TryAdd(key, std::move(value))) Fail(path, "the key \"" + it.key() + "\" repeats");
    }
    out = std::move(made);
}

}  // namespace WorldJson

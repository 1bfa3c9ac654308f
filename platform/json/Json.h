// JSON for the whole process: nlohmann JSON with indexed ordered objects and one set of conversions. Vectors are
// {"x","y"} / {"x","y","z"}, dates the ISO text of DateTime, Guids their text, enums numbers,
// reflected classes objects of their members (fields and readable properties). Reading follows
// the rules the saved data was written under: members match by exact name, else ignoring case;
// unknown members are ignored; "5" or 5 read into a float; an integral double reads into an int;
// a number reads into a text as its digits; a class with OnDeserialized() has it called after it
// is read. Collections are replaced by what the JSON holds; nested objects are filled in place.
//
// Extending: specialise Platform::Json::Converter<T> with
//   static Json Write(const T&);  static void Read(const Json&, T& target);
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Guid.h"
#include "platform/core/Math.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Reflection.h"
#include "platform/core/TimeSpan.h"
#include "platform/core/Value.h"
#include "platform/json/JsonObject.h"

namespace Platform::Json {

// Malformed text or JSON that does not fit the target type. Path is where ("items[2].amount");
// line and column are 1-based positions in the text (0 when the error is not about text).
class JsonException : public FormatException {
public:
    JsonException(const std::string& message, std::string path = {}, int line = 0, int column = 0);
    const char* TypeName() const noexcept override { return "JsonException"; }
    const std::string& Path() const { return path_; }
    int Line() const { return line_; }
    int Column() const { return column_; }
    // The message without the path suffix.
    const std::string& Reason() const { return reason_; }
    // The same error one level further out ("amount" inside "items[2]").
    JsonException WithOuter(std::string_view segment) const;

private:
    std::string reason_;
    std::string path_;
    int line_ = 0;
    int column_ = 0;
};

// Standard JSON. Throws JsonException with line and column.
Json Parse(std::string_view text);
// Standard JSON plus member names without quotes ({amount: 5}), single-quoted strings and
// comments, as the script arguments are written. Throws JsonException with line and column.
Json ParseRelaxed(std::string_view text);
std::optional<Json> TryParseRelaxed(std::string_view text);
// Compact text when indent < 0.
std::string Dump(const Json& json, int indent = -1);
// Where the first number that is not finite sits ("currencies[0].Currency.amount", "" for the
// value itself); nullopt when every number is finite. Such a number is dumped as null and would
// not read back.
std::optional<std::string> NonFinitePath(const Json& json);

// Parsed JSON as a boxed value: integers as Int64, other numbers as Double, strings, bools,
// null; objects and arrays as a std::shared_ptr<Json> handle.
Value ToValue(const Json& json);
// The reverse; an object handle of Json gives that JSON, any other handle is an InvalidCastException.
Json FromValue(const Value& value);

template <typename T, typename = void>
struct Converter;

template <typename T>
Json ToJson(const T& value);
// While one lives on this thread, members of reflected classes match by exact name only (for
// outside services whose member names differ from ours only by letter case).
class ExactMemberNames {
public:
    ExactMemberNames();
    ~ExactMemberNames();
    ExactMemberNames(const ExactMemberNames&) = delete;
    ExactMemberNames& operator=(const ExactMemberNames&) = delete;

private:
    bool previous_;
};

// One member of a reflected class that failed to read; a handler that sets `handled` lets the
// reading go on with the next member (the member keeps what it held).
struct ReadError {
    std::string path;
    std::string message;
    bool handled = false;
};

// Reads into an existing object (populate for reflected classes and shared objects).
template <typename T>
void Read(const Json& json, T& target);

// How a read treats bad members: without an error handler, the first one ends the read.
struct ReaderSettings {
    std::function<void(ReadError&)> error;

    template <typename T>
    void Read(const Json& json, T& target) const;
};
template <typename T>
T FromJson(const Json& json) {
    T value{};
    Read(json, value);
    return value;
}
// Overwrites only the members present in the JSON object; anything but an object is a JsonException.
template <typename T>
void Populate(const Json& json, T& target);

// One member by name, matched as the reader matches members; false when T has no such member.
// A read-only property is left as it is (and true is returned, as the reader skips it too).
template <Reflection::Reflected T>
bool ReadMember(const Json& json, T& target, std::string_view name);
// One member's JSON; nullopt when T has no such member.
template <Reflection::Reflected T>
std::optional<Json> WriteMember(const T& target, std::string_view name);

template <typename T>
std::string SerializeObject(const T& value, int indent = -1) { return Dump(ToJson(value), indent); }
// From text read with the relaxed reader.
template <typename T>
T DeserializeObject(std::string_view text) { return FromJson<T>(ParseRelaxed(text)); }
template <typename T>
void PopulateObject(std::string_view text, T& target) { Populate(ParseRelaxed(text), target); }

// ---- primitives (Json.cpp) ----
namespace detail {
std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max, const char* typeName);
std::uint64_t ReadUnsigned64(const Json& json);
double ReadDouble(const Json& json);
float ReadFloat(const Json& json);
bool ReadBool(const Json& json);
std::string ReadString(const Json& json);
DateTime ReadDateTime(const Json& json);
Guid ReadGuid(const Json& json);
TimeSpan ReadTimeSpan(const Json& json);
Json WriteFloat(float value);
// A non-finite value stays a non-finite number (dumped as null): it cannot be read back, so the
// store refuses to write it (NonFinitePath).
Json WriteDouble(double value);
Json WriteTimeSpan(TimeSpan value);
const char* KindName(const Json& json);
[[noreturn]] void Fail(const std::string& message);
[[noreturn]] void Expected(const char* what, const Json& json);
void RequireObject(const Json& json, const char* typeName);
// Finds a member by exact name, else ignoring case; null when absent.
const Json* FindMember(const Json& object, std::string_view name);
std::string IndexSegment(std::size_t index);
std::string KeySegment(std::string_view key);

template <typename T>
struct IsVectorLike : std::false_type {};
template <typename E, typename A>
struct IsVectorLike<std::vector<E, A>> : std::true_type { using Element = E; };
template <typename E, typename A>
struct IsVectorLike<std::list<E, A>> : std::true_type { using Element = E; };

template <typename T>
struct IsMapLike : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsMapLike<std::map<K, V, C, A>> : std::true_type { using Key = K; using Mapped = V; };
template <typename K, typename V, typename H, typename E, typename A>
struct IsMapLike<std::unordered_map<K, V, H, E, A>> : std::true_type { using Key = K; using Mapped = V; };
template <typename K, typename V, typename H, typename E>
struct IsMapLike<OrderedMap<K, V, H, E>> : std::true_type { using Key = K; using Mapped = V; static constexpr bool ordered = true; };

template <typename T>
struct IsOptional : std::false_type {};
template <typename E>
struct IsOptional<std::optional<E>> : std::true_type { using Element = E; };
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename E>
struct IsSharedPtr<std::shared_ptr<E>> : std::true_type { using Element = E; };
template <typename T>
struct IsUniquePtr : std::false_type {};
template <typename E>
struct IsUniquePtr<std::unique_ptr<E>> : std::true_type { using Element = E; };
template <typename T>
struct IsStdArray : std::false_type {};
template <typename E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type { using Element = E; };

template <typename T>
concept HasConverter = requires(const Json& j, T& t) {
    Converter<T>::Read(j, t);
    { Converter<T>::Write(t) } -> std::convertible_to<Json>;
};
template <typename T>
concept HasOnDeserialized = requires(T& t) { t.OnDeserialized(); };

template <typename K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_convertible_v<K, std::string>) return std::string(key);
    else if constexpr (std::is_enum_v<K>) return std::to_string(static_cast<std::int64_t>(key));
    else if constexpr (std::is_integral_v<K>) return std::to_string(key);
    else if constexpr (std::is_same_v<K, Guid>) return key.ToString();
    else static_assert(sizeof(K) == 0, "map keys are text, integers, enums or Guids");
}
template <typename K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) return text;
    else if constexpr (std::is_same_v<K, Guid>) return ReadGuid(Json(text));
    else if constexpr (std::is_enum_v<K> || std::is_integral_v<K>) {
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        return static_cast<K>(ReadInteger(Json(text), static_cast<std::int64_t>(std::numeric_limits<I>::min()),
                                          static_cast<std::int64_t>(std::numeric_limits<I>::max()), "key"));
    } else static_assert(sizeof(K) == 0, "map keys are text, integers, enums or Guids");
}

// Per-type table of member readers, matched by exact name then ignoring case.
template <typename T>
struct MemberReaders {
    struct Entry {
        std::string name;
        std::size_t position;
    };
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> exact;
    std::unordered_map<std::string, std::size_t> folded;
};
std::string FoldCase(std::string_view text);
bool ExactMemberNamesOnly();
// True when a reader's error handler on this thread marked the member's error handled.
bool HandledMemberError(std::string_view member, const JsonException& error);
const std::function<void(ReadError&)>*& CurrentErrorHandler();

template <typename T, typename D>
void ReadMember(const D& d, const Json& json, T& target) {
    using M = typename D::MemberType;
    if constexpr (!D::isProperty) {
        Read(json, d.Ref(target));
    } else if constexpr (D::canWrite) {
        M value = d.Get(target);
        Read(json, value);
        d.Set(target, std::move(value));
    }
}

template <typename T>
const MemberReaders<T>& ReadersOf() {
    static const MemberReaders<T> readers = [] {
        MemberReaders<T> r;
        std::size_t position = 0;
        auto all = T::TesseraMembers();
        std::apply([&](const auto&... d) {
            (r.entries.push_back({std::string(d.name), position++}), ...);
        }, all);
        for (std::size_t i = r.entries.size(); i-- > 0;) {
            r.exact[r.entries[i].name] = i;  // a redeclared name: the first (base) one stays
            r.folded[FoldCase(r.entries[i].name)] = i;
        }
        return r;
    }();
    return readers;
}

template <typename T>
void ReadMemberAt(const Json& json, T& target, std::size_t position) {
    std::size_t i = 0;
    std::apply([&](const auto&... d) {
        ((i++ == position ? ReadMember(d, json, target) : void()), ...);
    }, T::TesseraMembers());
}

template <typename T>
void ReadReflected(const Json& json, T& target) {
    if (json.is_null()) {
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) target = T{};
        return;
    }
    RequireObject(json, std::string(T::TesseraTypeName()).c_str());
    const auto& readers = ReadersOf<T>();
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        auto found = readers.exact.find(key);
        if (found == readers.exact.end()) {
            if (ExactMemberNamesOnly()) continue;
            found = readers.folded.find(FoldCase(key));
            if (found == readers.folded.end()) continue;
        }
        try {
            ReadMemberAt(it.value(), target, readers.entries[found->second].position);
        } catch (const JsonException& e) {
            if (!HandledMemberError(key, e)) throw e.WithOuter(key);
        }
    }
    if constexpr (HasOnDeserialized<T>) target.OnDeserialized();
}

template <typename T>
Json WriteReflected(const T& value) {
    Json out = Json::object();
    Reflection::ForEachMember<T>([&](const auto& d) { out[std::string(d.name)] = ToJson(d.Get(value)); });
    return out;
}

template <typename V>
void ReadVectorFields(const Json& json, V& target, const char* typeName, std::initializer_list<std::pair<const char*, float V::*>> fields) {
    if (json.is_null()) { target = V{}; return; }
    RequireObject(json, typeName);
    for (const auto& [name, pointer] : fields) {
        if (const Json* member = FindMember(json, name)) {
            try {
                target.*pointer = ReadFloat(*member);
            } catch (const JsonException& e) {
                throw e.WithOuter(name);
            }
        }
    }
}
template <typename V>
void ReadIntFields(const Json& json, V& target, const char* typeName, std::initializer_list<std::pair<const char*, int V::*>> fields) {
    if (json.is_null()) { target = V{}; return; }
    RequireObject(json, typeName);
    for (const auto& [name, pointer] : fields) {
        if (const Json* member = FindMember(json, name)) {
            try {
                target.*pointer = static_cast<int>(ReadInteger(*member, INT32_MIN, INT32_MAX, "Int32"));
            } catch (const JsonException& e) {
                throw e.WithOuter(name);
            }
        }
    }
}
}  // namespace detail

template <typename T>
Json ToJson(const T& value) {
    using namespace detail;
    if constexpr (HasConverter<T>) return Converter<T>::Write(value);
    else if constexpr (std::is_same_v<T, Json>) return value;
    else if constexpr (std::is_same_v<T, Value>) return FromValue(value);
    else if constexpr (std::is_same_v<T, bool>) return Json(value);
    else if constexpr (std::is_enum_v<T>) return Json(static_cast<std::int64_t>(value));
    else if constexpr (std::is_integral_v<T>) return Json(value);
    else if constexpr (std::is_same_v<T, float>) return WriteFloat(value);
    else if constexpr (std::is_same_v<T, double>) return WriteDouble(value);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) return Json(std::string(std::string_view(value)));
    else if constexpr (std::is_same_v<T, DateTime>) return Json(value.ToIsoString());
    else if constexpr (std::is_same_v<T, Guid>) return Json(value.ToString());
    else if constexpr (std::is_same_v<T, TimeSpan>) return WriteTimeSpan(value);
    else if constexpr (std::is_same_v<T, float2>) return Json{{"x", WriteFloat(value.x)}, {"y", WriteFloat(value.y)}};
    else if constexpr (std::is_same_v<T, float3>)
        return Json{{"x", WriteFloat(value.x)}, {"y", WriteFloat(value.y)}, {"z", WriteFloat(value.z)}};
    else if constexpr (std::is_same_v<T, int2>) return Json{{"x", value.x}, {"y", value.y}};
    else if constexpr (std::is_same_v<T, int3>) return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}};
    else if constexpr (std::is_same_v<T, Color>)
        return Json{{"r", WriteFloat(value.r)}, {"g", WriteFloat(value.g)}, {"b", WriteFloat(value.b)}, {"a", WriteFloat(value.a)}};
    else if constexpr (std::is_same_v<T, Rect>)
        return Json{{"x", WriteFloat(value.x)}, {"y", WriteFloat(value.y)}, {"width", WriteFloat(value.width)},
                    {"height", WriteFloat(value.height)}};
    else if constexpr (IsOptional<T>::value) return value ? ToJson(*value) : Json(nullptr);
    else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) return value ? ToJson(*value) : Json(nullptr);
    else if constexpr (IsVectorLike<T>::value || IsStdArray<T>::value) {
        Json out = Json::array();
        for (const auto& e : value) out.push_back(ToJson(static_cast<const std::remove_cvref_t<decltype(e)>&>(e)));
        return out;
    } else if constexpr (IsMapLike<T>::value) {
        Json out = Json::object();
        for (const auto& [k, v] : value) out[KeyToText(k)] = ToJson(v);
        return out;
    } else if constexpr (Reflection::Reflected<T>) return WriteReflected(value);
    else return Json(value);  // a to_json found by lookup
}

template <typename T>
void Read(const Json& json, T& target) {
    using namespace detail;
    if constexpr (HasConverter<T>) Converter<T>::Read(json, target);
    else if constexpr (std::is_same_v<T, Json>) target = json;
    else if constexpr (std::is_same_v<T, Value>) target = ToValue(json);
    else if constexpr (std::is_same_v<T, bool>) target = ReadBool(json);
    else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        target = static_cast<T>(ReadInteger(json, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                                            static_cast<std::int64_t>(std::numeric_limits<U>::max()), "enum"));
    } else if constexpr (std::is_same_v<T, std::uint64_t>) target = ReadUnsigned64(json);
    else if constexpr (std::is_integral_v<T>)
        target = static_cast<T>(ReadInteger(json, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                            static_cast<std::int64_t>(std::numeric_limits<T>::max()),
                                            sizeof(T) == 8 ? "Int64" : (std::is_signed_v<T> ? "Int32" : "UInt32")));
    else if constexpr (std::is_same_v<T, float>) target = ReadFloat(json);
    else if constexpr (std::is_same_v<T, double>) target = ReadDouble(json);
    else if constexpr (std::is_same_v<T, std::string>) target = ReadString(json);
    else if constexpr (std::is_same_v<T, DateTime>) target = ReadDateTime(json);
    else if constexpr (std::is_same_v<T, Guid>) target = ReadGuid(json);
    else if constexpr (std::is_same_v<T, TimeSpan>) target = ReadTimeSpan(json);
    else if constexpr (std::is_same_v<T, float2>) ReadVectorFields<float2>(json, target, "float2", {{"x", &float2::x}, {"y", &float2::y}});
    else if constexpr (std::is_same_v<T, float3>)
        ReadVectorFields<float3>(json, target, "float3", {{"x", &float3::x}, {"y", &float3::y}, {"z", &float3::z}});
    else if constexpr (std::is_same_v<T, int2>) ReadIntFields<int2>(json, target, "int2", {{"x", &int2::x}, {"y", &int2::y}});
    else if constexpr (std::is_same_v<T, int3>)
        ReadIntFields<int3>(json, target, "int3", {{"x", &int3::x}, {"y", &int3::y}, {"z", &int3::z}});
    else if constexpr (std::is_same_v<T, Color>)
        ReadVectorFields<Color>(json, target, "Color", {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}});
    else if constexpr (std::is_same_v<T, Rect>)
        ReadVectorFields<Rect>(json, target, "Rect",
                               {{"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width}, {"height", &Rect::height}});
    else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) target.reset();
        else {
            if (!target) target.emplace();
            Read(json, *target);
        }
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using E = typename std::conditional_t<IsSharedPtr<T>::value, IsSharedPtr<T>, IsUniquePtr<T>>::Element;
        if (json.is_null()) target.reset();
        else if constexpr (std::is_abstract_v<E> || !std::is_default_constructible_v<E>) {
            if (!target) Fail(std::string("cannot create an instance of ") + DemangledName(typeid(E)));
            Read(json, *target);
        } else {
            // Nested objects are filled in place; other values (lists, maps, numbers) get a fresh holder.
            if (!target || !Reflection::Reflected<E>) {
                if constexpr (IsSharedPtr<T>::value) target = std::make_shared<E>();
                else target = std::make_unique<E>();
            }
            Read(json, *target);
        }
    } else if constexpr (IsVectorLike<T>::value) {
        using E = typename IsVectorLike<T>::Element;
        if (json.is_null()) { target.clear(); return; }
        if (!json.is_array()) Expected("an array", json);
        T result;
        std::size_t i = 0;
        for (const auto& item : json) {
            E element{};
            try {
                Read(item, element);
            } catch (const JsonException& e) {
                throw e.WithOuter(IndexSegment(i));
            }
            result.push_back(std::move(element));
            ++i;
        }
        target = std::move(result);
    } else if constexpr (IsStdArray<T>::value) {
        if (!json.is_array()) Expected("an array", json);
        if (json.size() != target.size()) Fail("expected " + std::to_string(target.size()) + " items, got " + std::to_string(json.size()));
        for (std::size_t i = 0; i < target.size(); ++i) {
            try {
                Read(json[i], target[i]);
            } catch (const JsonException& e) {
                throw e.WithOuter(IndexSegment(i));
            }
        }
    } else if constexpr (IsMapLike<T>::value) {
        using K = typename IsMapLike<T>::Key;
        using V = typename IsMapLike<T>::Mapped;
        if (json.is_null()) { target = T{}; return; }
        RequireObject(json, "dictionary");
        T result;
        for (auto it = json.begin(); it != json.end(); ++it) {
            V element{};
            try {
                Read(it.value(), element);
                K key = KeyFromText<K>(it.key());
                if constexpr (requires { IsMapLike<T>::ordered; }) result.Set(key, std::move(element));
                else result[key] = std::move(element);
            } catch (const JsonException& e) {
                throw e.WithOuter(KeySegment(it.key()));
            }
        }
        target = std::move(result);
    } else if constexpr (Reflection::Reflected<T>) ReadReflected(json, target);
    else {
        try {
            json.get_to(target);  // a from_json found by lookup
        } catch (const nlohmann::json::exception& e) {
            Fail(e.what());
        }
    }
}

template <Reflection::Reflected T>
bool ReadMember(const Json& json, T& target, std::string_view name) {
    const auto& readers = detail::ReadersOf<T>();
    auto found = readers.exact.find(std::string(name));
    if (found == readers.exact.end()) {
        found = readers.folded.find(detail::FoldCase(name));
        if (found == readers.folded.end()) return false;
    }
    try {
        detail::ReadMemberAt(json, target, readers.entries[found->second].position);
    } catch (const JsonException& e) {
        throw e.WithOuter(name);
    }
    return true;
}

template <Reflection::Reflected T>
std::optional<Json> WriteMember(const T& target, std::string_view name) {
    const auto* member = Reflection::TypeOf<T>().FindMember(name);
    if (!member) return std::nullopt;
    std::optional<Json> out;
    Reflection::ForEachMember<T>([&](const auto& d) {
        if (!out && d.name == member->name) out = ToJson(d.Get(target));
    });
    return out;
}

template <typename T>
void Populate(const Json& json, T& target) {
    if (!json.is_object()) detail::Expected("an object to populate", json);
    Read(json, target);
}

template <typename T>
void ReaderSettings::Read(const Json& json, T& target) const {
    auto& current = detail::CurrentErrorHandler();
    const auto* previous = current;
    current = error ? &error : nullptr;
    try {
        Platform::Json::Read(json, target);
    } catch (...) {
        current = previous;
        throw;
    }
    current = previous;
}

}  // namespace Platform::Json

// So that `Json j = value;` and `j.get<T>()` use the same conversions.
namespace nlohmann {
#define TESSERA_JSON_ADL(Type)                                                                       \
    template <>                                                                                      \
    struct adl_serializer<Type> {                                                                    \
        static void to_json(Platform::Json::Json& j, const Type& v) { j = Platform::Json::ToJson(v); }        \
        static void from_json(const Platform::Json::Json& j, Type& v) { Platform::Json::Read(j, v); }         \
    };
TESSERA_JSON_ADL(Platform::float2)
TESSERA_JSON_ADL(Platform::float3)
TESSERA_JSON_ADL(Platform::int2)
TESSERA_JSON_ADL(Platform::int3)
TESSERA_JSON_ADL(Platform::Color)
TESSERA_JSON_ADL(Platform::Rect)
TESSERA_JSON_ADL(Platform::DateTime)
TESSERA_JSON_ADL(Platform::Guid)
TESSERA_JSON_ADL(Platform::TimeSpan)
TESSERA_JSON_ADL(Platform::Value)
#undef TESSERA_JSON_ADL

template <typename T>
struct adl_serializer<T, std::enable_if_t<Platform::Reflection::Reflected<T>>> {
    static void to_json(Platform::Json::Json& j, const T& v) { j = Platform::Json::ToJson(v); }
    static void from_json(const Platform::Json::Json& j, T& v) { Platform::Json::Read(j, v); }
};
}  // namespace nlohmann

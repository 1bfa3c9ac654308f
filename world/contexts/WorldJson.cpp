/*
 * Turns component values into JSON and back through overloads of Write and Read chosen by type.
 * Records are put together from the smaller overloads, and on reading, ReadMember extends the path
 * at each level so that Fail can name the exact spot. Numbers pass through Number, Float and
 * Int32, which refuse what is not finite or does not fit. Map keys take their own way through
 * KeyText and ReadKey. Two pieces of state are shared: the flag set by EngineObjectScope and the
 * table of casts filled by SetEngineObjectOf.
 */
#include "world/contexts/WorldJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "world/game/TimerData.h"
#include "world/meta/PlayerMetricsData.h"
#include "world/meta/StatsData.h"

namespace WorldJson {

namespace {
// One flag per thread: a scope opened on one thread does not make a writer on another thread put
// out engine objects.
thread_local bool writesEngineObjects = false;

// Built on first use, so a cast can be set even while other static objects are still being
// initialised.
std::unordered_map<std::string, EngineObjectOf>& Casts() {
    static std::unordered_map<std::string, EngineObjectOf> casts;
    return casts;
}
}  // namespace

// Remembers the earlier state, so that the end of an inner scope does not switch off an outer one.
EngineObjectScope::EngineObjectScope() : previous_(writesEngineObjects) { writesEngineObjects = true; }
// Runs when an exception leaves the scope as well. It must run on the thread that opened the
// scope, since the flag belongs to that thread.
EngineObjectScope::~EngineObjectScope() { writesEngineObjects = previous_; }
bool WritesEngineObjects() { return writesEngineObjects; }

// A later call for the same class name replaces the earlier cast.
void SetEngineObjectOf(const std::string& className, EngineObjectOf cast) { Casts()[className] = cast; }

Json WriteEngineObject(const Platform::Object* object) {
    if (!object) return Json(nullptr);
    return Json{{"value", object->name() + " (" + Platform::DemangledName(typeid(*object)) + ")"}};
}

Json WriteEngineObject(const std::string& className, const void* pointer) {
    if (!pointer) return Json(nullptr);
    const auto found = Casts().find(className);
    // The pointer has lost its type, so the cast must expect exactly the pointer type that
    // className stands for. Looking up with find leaves the table unchanged for an unknown class.
    const Platform::Object* object = found != Casts().end() && found->second ? found->second(pointer) : nullptr;
    // An unknown class, or an implementation that is not an engine object: its declared class.
    if (!object) return Json{{"value", "(" + className + ")"}};
    return WriteEngineObject(object);
}

void Fail(const std::string& path, const std::string& what) {
    throw Platform::FormatException("Cannot read " + path + ": " + what);
}

std::string Describe(const Json& j) {
    std::string text = j.dump();
    // Keeps messages short: a text of 41 characters becomes its first 37 and three dots, 40 in
    // all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(j.type_name()) + " " + text;
}

// Readers of records call this first because find on a value that is not an object finds nothing:
// an array would otherwise pass as a record with all its members missing.
void RequireObject(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object, got " + Describe(j));
}

namespace {

// A finite number, or a text that holds one (the JSON reader converts those too). "NaN" and
// "Infinity" are refused: such a value would spread through the balances and could not be saved.
double Number(const Json& j, const std::string& path) {
    if (j.is_number()) {
        const double value = j.get<double>();
        // A number that is not finite falls through to Fail below.
        if (std::isfinite(value)) return value;
    } else if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        double value = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole text must be used up, so "12abc", " 12" and an empty text are refused. The
        // finite test is needed because from_chars itself accepts "inf" and "nan".
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty() && std::isfinite(value)) return value;
    }
    Fail(path, "expected a finite number, got " + Describe(j));
}

float Float(const Json& j, const std::string& path) {
    const double value = Number(j, path);
    // Tested before the cast, as converting a double beyond the float range is undefined. 1e39 is
    // refused; a value within the range is rounded to the nearest float or a neighbour.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(path, "the number " + j.dump() + " does not fit a float");
    return static_cast<float>(value);
}

std::int32_t Int32(const Json& j, const std::string& path) {
    if (j.is_number_integer()) {
        // Unsigned values are compared as unsigned: read as a signed 64-bit number,
        // 18446744073709551615 would turn into -1 and pass the range test.
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(u);
        } else {
            auto v = j.get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(v);
        }
        Fail(path, "the number " + j.dump() + " does not fit a 32-bit integer");
    }
    // Fractions and texts come here: 3.0 and "3" both give 3, while 3.5 is refused. The range is
    // tested before the cast, which would be undefined outside it.
    double d = Number(j, path);
    if (std::floor(d) != d || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
        Fail(path, "expected a 32-bit integer, got " + Describe(j));
    return static_cast<std::int32_t>(d);
}

}  // namespace

Json Write(std::int32_t v) { return Json(v); }
// The double nearest to the float's shortest text, so 0.1f is written as 0.1 and reads back as 0.1f.
// A non-finite value stays a non-finite number, which the store refuses to write.
Json Write(float v) {
    if (!std::isfinite(v)) return Json(static_cast<double>(v));
    char text[32];
    // Widening 0.1f directly would give about 0.10000000149; to_chars without a precision gives
    // the shortest text that reads back as the same float.
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    if (ec != std::errc()) return Json(static_cast<double>(v));
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return Json(shortest);
}
Json Write(double v) { return Json(v); }
Json Write(bool v) { return Json(v); }
Json Write(const std::string& v) { return Json(v); }
Json Write(const Platform::DateTime& v) { return Json(v.ToIsoString()); }
// No date is written as null, which the optional reader turns back into no date.
Json Write(const std::optional<Platform::DateTime>& v) { return v ? Write(*v) : Json(nullptr); }
// The parts go through the float overload to get its short form; the integer vectors below need no
// such step.
Json Write(const Platform::float2& v) { return Json{{"x", Write(v.x)}, {"y", Write(v.y)}}; }
Json Write(const Platform::float3& v) { return Json{{"x", Write(v.x)}, {"y", Write(v.y)}, {"z", Write(v.z)}}; }
Json Write(const Platform::int2& v) { return Json{{"x", v.x}, {"y", v.y}}; }
Json Write(const Platform::int3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
Json Write(const Bounds& v) { return Json{{"center", Write(v.center)}, {"extents", Write(v.extents)}}; }
Json Write(const MinMax& v) { return Json{{"min", Write(v.min)}, {"max", Write(v.max)}}; }
// Enums are stored by number, so renumbering the enumerators would change the meaning of data
// already written.
Json Write(Easing::EaseType v) { return Json(static_cast<std::int32_t>(v)); }
Json Write(ItemRarity v) { return Json(static_cast<std::int32_t>(v)); }

// The conversion throws before the assignment, so a refused number leaves out as it was. The same
// holds for the float, double and bool readers.
void Read(const Json& j, std::int32_t& out, const std::string& path) { out = Int32(j, path); }
void Read(const Json& j, float& out, const std::string& path) { out = Float(j, path); }
void Read(const Json& j, double& out, const std::string& path) { out = Number(j, path); }
// Stricter than the number readers: neither 1 nor the text "true" is taken.
void Read(const Json& j, bool& out, const std::string& path) {
    if (!j.is_boolean()) Fail(path, "expected true or false, got " + Describe(j));
    out = j.get<bool>();
}
// Null empties the text instead of leaving it alone. Numbers and booleans are taken as their JSON
// text, so 12 becomes "12" and true becomes "true".
void Read(const Json& j, std::string& out, const std::string& path) {
    if (j.is_null()) {
        out.clear();
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else if (j.is_number() || j.is_boolean()) {
        out = j.dump();
    } else {
        Fail(path, "expected a text, got " + Describe(j));
    }
}
// Null is refused here; only the optional overload accepts it.
void Read(const Json& j, Platform::DateTime& out, const std::string& path) {
    if (!j.is_string()) Fail(path, "expected a date text, got " + Describe(j));
    auto parsed = Platform::DateTime::TryParseIso(j.get_ref<const std::string&>());
    if (!parsed) Fail(path, "not a date text: " + Describe(j));
    out = *parsed;
}
void Read(const Json& j, std::optional<Platform::DateTime>& out, const std::string& path) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    // Read into a local first, so a bad text leaves the earlier date in place.
    Platform::DateTime value;
    Read(j, value, path);
    out = value;
}
// Members are filled one after the other, so a failure can leave a partly changed value: with
// {"x": 1, "y": "a"} at path "pos", x is already 1 when the error for "pos.y" is thrown.
void Read(const Json& j, Platform::float2& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "x", out.x, path);
    ReadMember(j, "y", out.y, path);
}
void Read(const Json& j, Platform::float3& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "x", out.x, path);
    ReadMember(j, "y", out.y, path);
    ReadMember(j, "z", out.z, path);
}
void Read(const Json& j, Platform::int2& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "x", out.x, path);
    ReadMember(j, "y", out.y, path);
}
void Read(const Json& j, Platform::int3& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "x", out.x, path);
    ReadMember(j, "y", out.y, path);
    ReadMember(j, "z", out.z, path);
}
// Each level adds to the path, so a bad number inside is reported as, for example, "box.center.x".
void Read(const Json& j, Bounds& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "center", out.center, path);
    ReadMember(j, "extents", out.extents, path);
}
void Read(const Json& j, MinMax& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "min", out.min, path);
    ReadMember(j, "max", out.max, path);
}
void Read(const Json& j, Easing::EaseType& out, const std::string& path) {
    std::int32_t v = Int32(j, path);
    // A cast accepts numbers that no enumerator has, so the range is tested first; 0 and 40
    // themselves are accepted. A curve with a higher number needs this limit raised.
    if (v < 0 || v > 40) Fail(path, "no easing curve has the number " + std::to_string(v));
    out = static_cast<Easing::EaseType>(v);
}
void Read(const Json& j, ItemRarity& out, const std::string& path) {
    // Takes a name as well as the number that Write puts out. A text is looked up as a name only
    // and never reaches Int32.
    if (j.is_string()) {
        auto r = ParseItemRarity(j.get_ref<const std::string&>());
        if (!r) Fail(path, "unknown rarity " + Describe(j));
        out = *r;
        return;
    }
    std::int32_t v = Int32(j, path);
    // Both ends, 0 and 12, are valid; the limit has to follow the enum.
    if (v < 0 || v > 12) Fail(path, "no rarity has the number " + std::to_string(v));
    out = static_cast<ItemRarity>(v);
}

// The member names, spelling included, must match those in the reader below. A name changed on one
// side raises no error: the reader takes the member as missing and keeps the current value.
Json Write(const StatsData& v) {
    return Json{{"gameIndex", v.gameIndex},
                {"lastScore", v.lastScore},
                {"numberOfWatchedIntersitialAds", v.numberOfWatchedIntersitialAds},
                {"isRateTriggered", v.isRateTriggered},
                {"isStep1Completed", v.isStep1Completed},
                {"isStep2Completed", v.isStep2Completed},
                {"isStep3Completed", v.isStep3Completed}};
}
void Read(const Json& j, StatsData& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "gameIndex", out.gameIndex, path);
    ReadMember(j, "lastScore", out.lastScore, path);
    ReadMember(j, "numberOfWatchedIntersitialAds", out.numberOfWatchedIntersitialAds, path);
    ReadMember(j, "isRateTriggered", out.isRateTriggered, path);
    ReadMember(j, "isStep1Completed", out.isStep1Completed, path);
    ReadMember(j, "isStep2Completed", out.isStep2Completed, path);
    ReadMember(j, "isStep3Completed", out.isStep3Completed, path);
}

Json Write(const PlayerMetricsData& v) {
    return Json{{"shopOpenIndex", v.shopOpenIndex},
                {"shopDuration", Write(v.shopDuration)},
                {"shopLastSelectedItem", v.shopLastSelectedItem},
                {"shopPurchasedPayloads", v.shopPurchasedPayloads},
                {"shopSource", v.shopSource},
                {"totalGoldCollected", v.totalGoldCollected},
                {"totalGoldSpent", v.totalGoldSpent}};
}
// Members of the JSON that are not asked for here are ignored without an error.
void Read(const Json& j, PlayerMetricsData& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "shopOpenIndex", out.shopOpenIndex, path);
    ReadMember(j, "shopDuration", out.shopDuration, path);
    ReadMember(j, "shopLastSelectedItem", out.shopLastSelectedItem, path);
    ReadMember(j, "shopPurchasedPayloads", out.shopPurchasedPayloads, path);
    ReadMember(j, "shopSource", out.shopSource, path);
    ReadMember(j, "totalGoldCollected", out.totalGoldCollected, path);
    ReadMember(j, "totalGoldSpent", out.totalGoldSpent, path);
}

Json Write(const TimerSkipData& v) {
    return Json{{"currencyId", v.currencyId}, {"currencyAmount", v.currencyAmount}};
}
void Read(const Json& j, TimerSkipData& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "currencyId", out.currencyId, path);
    ReadMember(j, "currencyAmount", out.currencyAmount, path);
}

// The nested skipData goes through the overload for its own type, so a change to that record needs
// no change here.
Json Write(const TimerData& v) {
    return Json{{"current", Write(v.current)},
                {"duration", Write(v.duration)},
                {"offline", v.offline},
                {"skipData", Write(v.skipData)}};
}
// A wrong value in the nested record is reported with both levels, as in
// "<path>.skipData.currencyId".
void Read(const Json& j, TimerData& out, const std::string& path) {
    RequireObject(j, path);
    ReadMember(j, "current", out.current, path);
    ReadMember(j, "duration", out.duration, path);
    ReadMember(j, "offline", out.offline, path);
    ReadMember(j, "skipData", out.skipData, path);
}

// Each KeyText has a ReadKey that takes its text back. A rarity used as a key is written by name,
// while the same rarity as a value is written by number.
std::string KeyText(const std::string& key) { return key; }
std::string KeyText(std::int32_t key) { return std::to_string(key); }
std::string KeyText(ItemRarity key) { return std::string(ToString(key)); }

// Any text is a valid key, so the path for an error message is not needed.
void ReadKey(const std::string& text, std::string& out, const std::string&) { out = text; }
void ReadKey(const std::string& text, std::int32_t& out, const std::string& path) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses an empty key, trailing characters such as "12 " and numbers beyond 32 bits. Leading
    // zeros pass, so "7" and "07" are the same key, and the map reader then reports the second as
    // a repeat.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        Fail(path, "the key \"" + text + "\" is not a 32-bit integer");
    out = value;
}
// Unlike the reader for rarity values, this has no second attempt by number.
void ReadKey(const std::string& text, ItemRarity& out, const std::string& path) {
    auto r = ParseItemRarity(text);
    if (!r) Fail(path, "unknown rarity key \"" + text + "\"");
    out = *r;
}

}  // namespace WorldJson

/*
 * Turns boxed event values into the texts handed to an SDK. Both AppendValues overloads pass each
 * entry through AdapterValueText and add it to a map the caller owns, so several sources can be
 * merged by calling them in turn. ToSdkValues then copies the finished map into the SDK's list.
 */
#include "framework/services/analytics/AdapterValueText.h"

#include <charconv>
#include <cmath>

namespace Zelt::Framework::Services::Analytics {

namespace {
std::string TwoDecimals(double value) {
    if (!std::isfinite(value)) return Platform::FormatDouble(value);
    // The largest finite double has 309 integer digits; with sign, point and two decimals that
    // makes 313 characters, so 400 is enough.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc()) return Platform::FormatDouble(value);
    return std::string(buffer, end);
}
}  // namespace

std::string AdapterValueText(const Platform::Value& value) {
    switch (value.Type()) {
        case Platform::ValueType::Float: return TwoDecimals(static_cast<double>(value.As<float>()));
        case Platform::ValueType::Double: return TwoDecimals(value.As<double>());
        default: return value.ToString();
    }
}

void AppendValues(Platform::OrderedMap<std::string, std::string>& out, const EventData& data) {
    for (const auto& [key, value] : data) out.Add(key, AdapterValueText(value));
}

void AppendValues(Platform::OrderedMap<std::string, std::string>& out, const Payload& payload) {
    // Calling an empty std::function would throw, so a default Value stands in for it.
    for (const auto& [key, value] : payload) out.Add(key, AdapterValueText(value ? value() : Platform::Value()));
}

Platform::Sdk::SdkValues ToSdkValues(const Platform::OrderedMap<std::string, std::string>& values) {
    Platform::Sdk::SdkValues out;
    for (const auto& [key, value] : values) out.emplace_back(key, value);
    return out;
}

}  // namespace Zelt::Framework::Services::Analytics

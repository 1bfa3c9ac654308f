/*
 * Reads boxed values by matching their exact stored type, so a value of another type gives an
 * empty result, zero or a null pointer rather than a conversion.
 */
#include "ui/binding/BinderValues.h"

#include <cstdint>
#include <memory>

#include "platform/engine/Prefab.h"

namespace Zelt::UI::BinderValues {

// Other integer widths, such as a boxed uint8, are not accepted. An int64 beyond 2^53 may lose its
// low digits as a double.
std::optional<double> Numeric(const Platform::Value& value) {
    switch (value.Type()) {
        case Platform::ValueType::Int32: return double(value.As<std::int32_t>());
        case Platform::ValueType::Float: return double(value.As<float>());
        case Platform::ValueType::Double: return value.As<double>();
        case Platform::ValueType::Int64: return double(value.As<std::int64_t>());
        default: return std::nullopt;
    }
}

double NumericOrZero(const Platform::Value& value) { return Numeric(value).value_or(0.0); }

std::optional<double> Fraction(const Platform::Value& value) {
    if (value.Is<double>()) return value.As<double>();
    if (value.Is<float>()) return double(value.As<float>());
    return std::nullopt;
}

const Platform::Prefab* Template(const Platform::Value& value) {
    if (value.Is<std::shared_ptr<Platform::Prefab>>()) return value.As<std::shared_ptr<Platform::Prefab>>().get();
    if (value.Is<std::shared_ptr<const Platform::Prefab*>>()) {
        // The handle itself may be null, hence the check before it is dereferenced.
        auto handle = value.As<std::shared_ptr<const Platform::Prefab*>>();
        return handle ? *handle : nullptr;
    }
    return nullptr;
}

}  // namespace Zelt::UI::BinderValues

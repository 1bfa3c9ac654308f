// Composite formatting of boxed values: "{index[,alignment][:format]}" placeholders, "{{" and
// "}}" for braces, numbers by their standard or custom numeric format (NumberFormat).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace Zelt::UI {

struct CompositeFormat {
    // FormatException for a malformed format or an index without a value.
    static std::string Format(std::string_view format, const std::vector<Platform::Value>& values);
    // One value with one format specifier ("N0", "0.00", "" for the plain text form).
    static std::string FormatValue(const Platform::Value& value, std::string_view spec);
};

}  // namespace Zelt::UI

// Numbers as text by a numeric format string, in the invariant culture ("." decimal, "," groups
// of three, "-" sign, "%" percent, "¤" currency): the standard formats (C, D, E, F, G, N, P, R and
// X, each with an optional precision) and the custom ones ("0", "#", ".", ",", "%", "‰", "E+0",
// quoted text, "\" escapes, up to three ";" sections for positive, negative and zero values).
// Halves round away from zero on the value's exact decimal digits; a custom format first keeps
// 15 significant digits of a double (7 of a float).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace Zelt::UI {

struct NumberFormat {
    // The text of a boxed integer (any width), float or double; nothing for another value.
    // FormatException for a standard letter the value's kind does not take ("D" of a float,
    // an unknown letter).
    static std::optional<std::string> Format(const Platform::Value& value, std::string_view format);
};

}  // namespace Zelt::UI

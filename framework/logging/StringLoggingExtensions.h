// Rich-text markup for log lines and texts.
#pragma once

#include <string>
#include <string_view>

namespace Zelt::Framework::Utils {

struct StringLoggingExtensions {
    // "<color=#" + colorCode + ">" + message + "</color>"
    static std::string Colored(std::string_view message, std::string_view colorCode);
    // "<size={0}>{1}</size>"
    static std::string Sized(std::string_view message, int size);
    static std::string Bold(std::string_view message);
    static std::string Italics(std::string_view message);
};

}  // namespace Zelt::Framework::Utils

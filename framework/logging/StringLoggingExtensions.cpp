/*
 * Wraps text in rich-text tags. The message goes in unchanged, so calls nest: Bold(Italics("x"))
 * gives "<b><i>x</i></b>".
 */
#include "framework/logging/StringLoggingExtensions.h"

#include <fmt/format.h>

namespace Zelt::Framework::Utils {

std::string StringLoggingExtensions::Colored(std::string_view message, std::string_view colorCode) {
    std::string out;
    // 17 is the length of the fixed parts, 8 for "<color=#", 1 for ">" and 8 for "</color>";
    // adjust it if the tag changes, to keep a single allocation.
    out.reserve(message.size() + colorCode.size() + 17);
    out.append("<color=#").append(colorCode).append(">").append(message).append("</color>");
    return out;
}

std::string StringLoggingExtensions::Sized(std::string_view message, int size) {
    return fmt::format("<size={0}>{1}</size>", size, message);
}

std::string StringLoggingExtensions::Bold(std::string_view message) {
    return "<b>" + std::string(message) + "</b>";
}

std::string StringLoggingExtensions::Italics(std::string_view message) {
    return "<i>" + std::string(message) + "</i>";
}

}  // namespace Zelt::Framework::Utils

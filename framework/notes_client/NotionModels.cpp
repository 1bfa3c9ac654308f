/*
 * Picks the readable value out of property models; an empty list gives no value, not an empty
 * string.
 */
#include "framework/notes_client/NotionModels.h"

#include <fmt/format.h>

namespace Zelt::Framework::Utils::Notion {

std::optional<std::string> TitleProperty::Value() const {
    if (title.empty() || !title.front().text) return std::nullopt;
    return title.front().text->ToString();
}

std::optional<std::string> TextPropertyDefinition::Value() const {
    if (text.empty()) return std::nullopt;
    return text.front().plain_text;
}

std::optional<std::string> TextProperty::Value() const {
    if (rich_text.empty()) return std::nullopt;
    return rich_text.front().plain_text;
}

// Gives the shortest text that reads back as the same float: 0.1f gives "0.1".
std::string NumberProperty::ToString() const { return fmt::format("{}", number); }

}  // namespace Zelt::Framework::Utils::Notion

#include "framework/script/ArgumentJson.h"

#include <string>

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Utils::ZeltScript {

namespace {

bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || u >= 0x80;
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Excerpt(std::string_view text) {
    return text.size() > 120 ? std::string(text.substr(0, 117)) + "..." : std::string(text);
}

// Rewrites relaxed JSON as strict JSON: bare member names and single-quoted strings get double
// quotes; everything else is copied for the strict parser to judge.
std::string Normalise(std::string_view in) {
    std::string out;
    out.reserve(in.size() + 16);
    std::size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '"') {
            const std::size_t start = i++;
            while (i < in.size() && in[i] != '"') i += in[i] == '\\' ? 2 : 1;
            if (i >= in.size()) throw Platform::FormatException("Unterminated string in script arguments: " + Excerpt(in));
            ++i;
            out.append(in.substr(start, i - start));
        } else if (c == '\'') {
            out += '"';
            ++i;
            while (i < in.size() && in[i] != '\'') {
                if (in[i] == '\\' && i + 1 < in.size()) {
                    if (in[i + 1] == '\'') out += '\'';
                    else out.append(in.substr(i, 2));
                    i += 2;
                    continue;
                }
                if (in[i] == '"') out += "\\\"";
                else out += in[i];
                ++i;
            }
            if (i >= in.size()) throw Platform::FormatException("Unterminated string in script arguments: " + Excerpt(in));
            ++i;
            out += '"';
        } else if (IsNameChar(c)) {
            const std::size_t start = i;
            while (i < in.size() && IsNameChar(in[i])) ++i;
            std::size_t j = i;
            while (j < in.size() && IsSpace(in[j])) ++j;
            const auto word = in.substr(start, i - start);
            const bool isName = j < in.size() && in[j] == ':';
            if (isName) {
                out += '"';
                out.append(word);
                out += '"';
            } else {
                out.append(word);
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

nlohmann::ordered_json ArgumentJson::Parse(std::string_view text) {
    const std::string strict = Normalise(text);
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(strict);
    } catch (const nlohmann::json::exception& e) {
        throw Platform::FormatException("Script arguments are not valid JSON (" + std::string(e.what()) + "): " +
                                        Excerpt(text));
    }
    if (!json.is_object()) throw Platform::FormatException("Script arguments are not a JSON object: " + Excerpt(text));
    return json;
}

}  // namespace Zelt::Framework::Utils::ZeltScript

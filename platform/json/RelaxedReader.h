// A lenient JSON reader for hand-written texts (script arguments, configuration): besides
// standard JSON it takes member names without quotes ({amount: 5}), single-quoted strings,
// comments, trailing commas and NaN / Infinity. Errors name the line and column.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/json/Json.h"

namespace Platform::Json {

class RelaxedReader {
public:
    static constexpr int MaxDepth = 512;

    explicit RelaxedReader(std::string_view text) : text_(text) {}
    // The one value the text holds; throws JsonException for anything else.
    Json ReadDocument();

private:
    Json ReadValue(int depth);
    Json ReadObject(int depth);
    Json ReadArray(int depth);
    std::string ReadString();
    std::string ReadBareName();
    Json ReadNumber();
    void SkipSpace();
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool Literal(std::string_view word);
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void Unexpected(const char* context) const;

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace Platform::Json

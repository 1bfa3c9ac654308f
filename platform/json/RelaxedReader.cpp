/*
 * A recursive-descent parser over text_, in which all methods share the cursor pos_. ReadDocument
 * skips a byte order mark, has ReadValue read one value and then insists that just blanks and
 * comments are left. ReadValue chooses a reader by the first character, and ReadObject and
 * ReadArray call it again for their contents with the nesting depth passed along. Errors leave
 * through Fail, which throws and derives the reported place from pos_, so the cursor has to stand
 * at the offending character when it is called.
 */
#include "platform/json/RelaxedReader.h"

#include <charconv>
#include <cmath>

namespace Platform::Json {

namespace {
// Also serves as the word boundary test for Literal and ReadNumber. Digits count at the start too,
// so a bare member name may begin with one.
bool IsNameChar(char ch) {
    auto u = static_cast<unsigned char>(ch);
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '$' ||
           u >= 0x80;  // letters outside ASCII, as UTF-8 bytes
}

// Puts the high bits in the lead byte and six bits in each following byte: U+20AC becomes E2 82
// AC. ReadString replaces surrogates beforehand, and a joined pair reaches at most U+10FFFF, so
// four bytes are enough.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Describe(char ch) {
    // Peek returns '\0' past the last character.
    if (ch == '\0') return "end of text";
    if (static_cast<unsigned char>(ch) < 0x20) return "control character " + std::to_string(static_cast<int>(ch));
    return std::string("'") + ch + "'";
}
}  // namespace

// Counts lines from the start of the text at the time of the error, so normal reading keeps no
// line counter. Both numbers start at 1 and columns count bytes: for an x after a line break and
// two spaces it reports column 3.
void RelaxedReader::Fail(const std::string& message) const {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw JsonException(message, {}, line, column);
}

void RelaxedReader::Unexpected(const char* context) const {
    Fail(std::string("Unexpected ") + Describe(Peek()) + " " + context);
}

Json RelaxedReader::ReadDocument() {
    // The UTF-8 byte order mark.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    SkipSpace();
    if (AtEnd()) Fail("No JSON value in the text");
    Json value = ReadValue(0);
    SkipSpace();
    if (!AtEnd()) Unexpected("after the end of the JSON value");
    return value;
}

void RelaxedReader::SkipSpace() {
    while (pos_ < text_.size()) {
        char ch = text_[pos_];
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') {
            ++pos_;
        } else if (ch == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
            while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
        } else if (ch == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
            std::size_t end = text_.find("*/", pos_ + 2);
            if (end == std::string_view::npos) Fail("Unterminated comment");
            pos_ = end + 2;
        } else {
            break;
        }
    }
}

// Moves the cursor just on a full match. The word must also end there: "nullable" is not taken as
// null followed by "able".
bool RelaxedReader::Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    std::size_t after = pos_ + word.size();
    if (after < text_.size() && IsNameChar(text_[after])) return false;
    pos_ = after;
    return true;
}

Json RelaxedReader::ReadValue(int depth) {
    // The outermost value has depth 0 and each enclosing object or array adds one, so a value
    // inside 512 of them is read and one inside 513 fails. This bounds the recursion and with it
    // the stack.
    if (depth > MaxDepth) Fail("JSON nested deeper than " + std::to_string(MaxDepth) + " levels");
    SkipSpace();
    char ch = Peek();
    switch (ch) {
        case '{': return ReadObject(depth + 1);
        case '[': return ReadArray(depth + 1);
        case '"':
        case '\'': return Json(ReadString());
        default: break;
    }
    if (ch == '-' || (ch >= '0' && ch <= '9')) {
        // Tried before ReadNumber, which demands a digit after the minus sign.
        if (Literal("-Infinity")) return Json(-INFINITY);
        return ReadNumber();
    }
    if (Literal("true")) return Json(true);
    if (Literal("false")) return Json(false);
    if (Literal("null") || Literal("undefined")) return Json(nullptr);
    if (Literal("NaN")) return Json(NAN);
    if (Literal("Infinity")) return Json(INFINITY);
    Unexpected("while reading a value");
}

Json RelaxedReader::ReadObject(int depth) {
    ++pos_;  // '{'
    Json object = Json::object();
    for (;;) {
        SkipSpace();
        char ch = Peek();
        if (ch == '}') {
            ++pos_;
            return object;
        }
        std::string name;
        if (ch == '"' || ch == '\'') name = ReadString();
        else if (IsNameChar(ch)) name = ReadBareName();
        else Unexpected("where a member name was expected");
        SkipSpace();
        if (Peek() != ':') Unexpected(("after the member name '" + name + "'; expected ':'").c_str());
        ++pos_;
        // The value is read before the member is looked up or created. A repeated name overwrites
        // the earlier value but keeps its place: {a:1, b:2, a:3} gives a:3, b:2.
        object[name] = ReadValue(depth);
        SkipSpace();
        ch = Peek();
        if (ch == ',') {
            // The next turn accepts '}' as well as a name, which is what permits a trailing comma.
            // A '}' without a comma is likewise left for that turn to consume.
            ++pos_;
        } else if (ch != '}') {
            Unexpected("in an object; expected ',' or '}'");
        }
    }
}

Json RelaxedReader::ReadArray(int depth) {
    ++pos_;  // '['
    Json array = Json::array();
    for (;;) {
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return array;
        }
        // After a comma the loop may find ']' and finish, but a second comma ends up in ReadValue
        // and fails, so [1,] is read and [1,,2] is not.
        array.push_back(ReadValue(depth));
        SkipSpace();
        char ch = Peek();
        if (ch == ',') {
            ++pos_;
        } else if (ch != ']') {
            Unexpected("in an array; expected ',' or ']'");
        }
    }
}

// The caller has checked the first character, so the name is not empty. Its bytes are taken as
// they stand, without escapes.
std::string RelaxedReader::ReadBareName() {
    std::size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
}

std::string RelaxedReader::ReadString() {
    // The opening quote decides which one closes the string; the other kind is then an ordinary
    // character.
    char quote = text_[pos_++];
    std::string out;
    // Reads four hex digits at pos_, shifting in four bits for each, and leaves the cursor behind
    // them: 00e9 gives 0xE9.
    auto hex4 = [&]() -> std::uint32_t {
        if (pos_ + 4 > text_.size()) Fail("Incomplete \\u escape");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else {
                // Steps back so that the error names the place of the wrong digit.
                --pos_;
                Fail("Invalid \\u escape");
            }
        }
        return v;
    };
    for (;;) {
        if (AtEnd()) Fail("Unterminated string");
        char ch = text_[pos_++];
        if (ch == quote) return out;
        if (ch != '\\') {
            // Line breaks and other control characters inside the quotes are kept unchanged.
            out += ch;
            continue;
        }
        if (AtEnd()) Fail("Unterminated string");
        char e = text_[pos_++];
        switch (e) {
            case '"': out += '"'; break;
            case '\'': out += '\''; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                    std::size_t save = pos_;
                    pos_ += 2;
                    std::uint32_t low = hex4();
                    if (low >= 0xDC00 && low <= 0xDFFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    else pos_ = save;
                }
                // UTF-8 has no encoding for surrogates, so the replacement character stands in.
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate
                AppendUtf8(out, cp);
                break;
            }
            default:
                --pos_;
                Fail(std::string("Bad escape \\") + e + " in a string");
        }
    }
}

// Checks the form of the number by hand and leaves the conversion to from_chars, which ignores the
// locale. Leading zeros are accepted, so 007 reads as 7.
Json RelaxedReader::ReadNumber() {
    std::size_t start = pos_;
    bool isFloat = false;
    if (Peek() == '-') ++pos_;
    if (!(Peek() >= '0' && Peek() <= '9')) Unexpected("in a number");
    while (Peek() >= '0' && Peek() <= '9') ++pos_;
    if (Peek() == '.') {
        isFloat = true;
        ++pos_;
        if (!(Peek() >= '0' && Peek() <= '9')) Unexpected("after the decimal point");
        while (Peek() >= '0' && Peek() <= '9') ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        isFloat = true;
        ++pos_;
        if (Peek() == '+' || Peek() == '-') ++pos_;
        if (!(Peek() >= '0' && Peek() <= '9')) Unexpected("in the exponent of a number");
        while (Peek() >= '0' && Peek() <= '9') ++pos_;
    }
    // Rejects text such as 12abc or 0x10 instead of stopping after the digits.
    if (IsNameChar(Peek())) Unexpected("in a number");
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    // Whole numbers stay exact where possible: int64 is tried first, then uint64, which takes
    // 9223372036854775808 up to 18446744073709551615. Anything beyond falls through to double,
    // while 5.0 goes there directly.
    if (!isFloat) {
        std::int64_t i = 0;
        auto r = std::from_chars(first, last, i);
        if (r.ec == std::errc() && r.ptr == last) return Json(i);
        std::uint64_t u = 0;
        auto ru = std::from_chars(first, last, u);
        if (ru.ec == std::errc() && ru.ptr == last) return Json(u);
    }
    double d = 0;
    auto rd = std::from_chars(first, last, d);
    if (rd.ec == std::errc::result_out_of_range) {
        // Puts the reported position at the start of the number, not behind it.
        pos_ = start;
        Fail("Number " + std::string(first, last) + " is out of range");
    }
    return Json(d);
}

}  // namespace Platform::Json

/*
 * Splits a console line into tokens and edits it token by token. Refresh rebuilds the token list
 * from text_ in the constructor and after each ReplaceToken, so pointers and references to tokens
 * are invalid after a replacement. Tokens carry byte offsets for editing the string and UTF-16
 * offsets for matching the caret.
 */
#include "devtools/console/Statement.h"

#include "platform/core/Text.h"

namespace Zelt::Dev::Console {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool HasBlank(const std::string& s) {
    for (char c : s)
        if (IsBlank(c)) return true;
    return false;
}

}  // namespace

std::string Token::Text() const {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == '"') ++b;
    while (e > b && text[e - 1] == '"') --e;
    return text.substr(b, e - b);
}

// One quote at either end is enough, so an unfinished "abc counts as quoted as well.
bool Token::IsDoubleQuoted() const { return !text.empty() && (text.front() == '"' || text.back() == '"'); }

Statement::Statement(std::string text, bool addTokenIfHasSpaceAtTheEnd)
    : text_(std::move(text)), addTokenIfHasSpaceAtTheEnd_(addTokenIfHasSpaceAtTheEnd) {
    Refresh();
}

// A hand-written scanner: a quoted run "..." with at least one character inside is one token;
// otherwise a token runs to the next blank. Linear, without recursion, for lines of any length.
void Statement::Refresh() {
    tokens_.clear();
    const std::string& s = text_;
    std::size_t i = 0;
    int unit = 0;  // UTF-16 position of byte i
    while (i < s.size()) {
        if (IsBlank(s[i])) {
            ++i;
            ++unit;
            continue;
        }
        std::size_t end = std::string::npos;
        if (s[i] == '"') {
            const std::size_t close = s.find('"', i + 1);
            // An empty pair "" fails this test and is read as an ordinary run, giving a token
            // whose Text() is empty. A closing quote ends the token even without a blank after it:
            // "a"b yields two tokens.
            if (close != std::string::npos && close > i + 1) end = close + 1;
        }
        if (end == std::string::npos) {
            end = i;
            while (end < s.size() && !IsBlank(s[end])) ++end;
        }
        Token t;
        t.text = s.substr(i, end - i);
        t.byteStart = i;
        t.byteLength = end - i;
        t.StartIndex = unit;
        t.Length = Platform::Utf16Length(t.text);
        t.TokenIndex = static_cast<int>(tokens_.size());
        // Bytes and units drift apart after non-ASCII text: in "é x" the x has byteStart 3 but
        // StartIndex 2.
        unit += t.Length;
        i = end;
        tokens_.push_back(std::move(t));
    }
    // The extra token has length 0 and sits at the end of the text, so replacing it inserts there.
    if (addTokenIfHasSpaceAtTheEnd_ && !s.empty() && IsBlank(s.back())) {
        Token t;
        t.byteStart = s.size();
        t.StartIndex = Platform::Utf16Length(s);
        t.TokenIndex = static_cast<int>(tokens_.size());
        tokens_.push_back(std::move(t));
    }
}

std::string Statement::Instruction() const { return tokens_.empty() ? std::string() : tokens_.front().Text(); }

std::vector<std::string> Statement::Arguments() const {
    std::vector<std::string> args;
    for (std::size_t i = 1; i < tokens_.size(); ++i) args.push_back(tokens_[i].Text());
    return args;
}

void Statement::ReplaceToken(int index, const std::string& newValue) {
    if (index >= 0 && index < Length()) {
        const Token& old = tokens_[static_cast<std::size_t>(index)];
        std::string value = newValue;
        // Quotes keep a value with blanks in one token: replacing token 1 of `print a` with `b c`
        // gives `print "b c" `.
        if (old.IsDoubleQuoted() || HasBlank(value)) value = "\"" + value + "\"";
        // The trailing blank lets the input line's form open the next, still empty token.
        if (index == Length() - 1) value += " ";
        text_.replace(old.byteStart, old.byteLength, value);
    } else {
        text_ += newValue + " ";
    }
    Refresh();
}

// A position on a blank between tokens, or past the end, yields the last token. That is also how
// the empty trailing token is reached, since its length of 0 matches no position.
const Token* Statement::GetTokenAt(int charIndex) const {
    if (tokens_.empty()) return nullptr;
    if (charIndex <= 0) return &tokens_.front();
    for (const Token& t : tokens_)
        if (t.StartIndex <= charIndex && charIndex < t.StartIndex + t.Length) return &t;
    return &tokens_.back();
}

}  // namespace Zelt::Dev::Console

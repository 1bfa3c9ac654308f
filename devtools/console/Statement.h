// One console line split into tokens: a double-quoted run, or else a run of non-blank
// characters. Positions count UTF-16 units, the unit of the input line's caret.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Zelt::Dev::Console {

struct Token {
    std::string text;    // as written, quotes included
    int StartIndex = 0;  // UTF-16 units into the statement's text
    int Length = 0;      // UTF-16 units
    int TokenIndex = 0;
    std::size_t byteStart = 0;
    std::size_t byteLength = 0;

    // Without the double quotes at either end.
    std::string Text() const;
    bool IsDoubleQuoted() const;
};

class Statement {
public:
    // `addTokenIfHasSpaceAtTheEnd`: the input line's form, where a trailing blank opens an empty
    // token at the end (what the caret would type next).
    explicit Statement(std::string text, bool addTokenIfHasSpaceAtTheEnd = false);

    const std::string& Text() const { return text_; }
    int Length() const { return static_cast<int>(tokens_.size()); }
    const std::vector<Token>& Tokens() const { return tokens_; }
    // Text of token 0; empty when there is none.
    std::string Instruction() const;
    std::vector<std::string> Arguments() const;
    const Token& Item(int i) const { return tokens_.at(static_cast<std::size_t>(i)); }

    void ReplaceToken(int index, const std::string& newValue);
    // Null when there are no tokens.
    const Token* GetTokenAt(int charIndex) const;

private:
    void Refresh();
    std::string text_;
    bool addTokenIfHasSpaceAtTheEnd_;
    std::vector<Token> tokens_;
};

}  // namespace Zelt::Dev::Console

// Finds script calls "#Name(args)" in a text. The argument text runs to the ')' that brings the
// count of open parentheses back to zero; every bracket counts, also inside quoted strings. A '#'
// whose parentheses never balance starts no call, and the search goes on at the next character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Zelt::Framework::Utils::ZeltScript {

struct CallMatch {
    std::size_t begin = 0;      // the '#'
    std::size_t end = 0;        // one past the closing ')'
    std::string_view name;      // the word characters after '#'
    std::string_view arguments; // between the outer parentheses
};

class CallScanner {
public:
    // The text must outlive the scanner. Searches walk the text once, keeping only the calls
    // still open at the current position, so memory follows the nesting, not the text's length.
    explicit CallScanner(std::string_view text) : text_(text) {}

    // The leftmost call that starts at or after `from`.
    std::optional<CallMatch> Find(std::size_t from = 0) const;

    // Every call from left to right; a call nested in another is never a separate result.
    // One pass, however many calls are unbalanced.
    std::vector<CallMatch> FindAll() const;

    // Where the first '#Name(' whose parentheses never balance starts; such a call is no call
    // at all, so configuration texts are checked for one.
    std::optional<std::size_t> FirstUnclosed() const;

private:
    // A '#Name(' whose parentheses have not closed yet.
    struct Open {
        std::size_t begin;   // the '#'
        std::size_t paren;   // its '('
        std::int64_t depth;  // the bracket depth before that '('
    };

    // Walks from `from`; `closed` gets each call whose parentheses balance, innermost first, and
    // the calls still open, and returns false to stop the walk. Returns the calls left open.
    template <typename Closed>
    std::vector<Open> Walk(std::size_t from, Closed&& closed) const;

    // Length of the word-character run at `pos` (UTF-8 aware), 0 when none.
    std::size_t WordLength(std::size_t pos) const;

    std::string_view text_;
};

}  // namespace Zelt::Framework::Utils::ZeltScript

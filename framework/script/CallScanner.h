// Finds script calls "#Name(args)" in a text. The argument text runs to the ')' that brings the
// count of open parentheses back to zero; every bracket counts, also inside quoted strings. A '#'
// whose parentheses never balance starts no call, and the search goes on at the next character.
#pragma once

#include <cstddef>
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
    // Indexes the text once, so each search is linear in the distance it covers even when
    // many calls are unbalanced. The text must outlive the scanner.
    explicit CallScanner(std::string_view text);

    // The leftmost call that starts at or after `from`.
    std::optional<CallMatch> Find(std::size_t from = 0) const;

    // Every call from left to right; a call nested in another is never a separate result.
    std::vector<CallMatch> FindAll() const;

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Length of the word-character run at `pos` (UTF-8 aware), 0 when none.
    std::size_t WordLength(std::size_t pos) const;

    std::string_view text_;
    // For each position p, the first ')' at or after p that closes below p's depth, or npos.
    std::vector<std::size_t> close_;
};

}  // namespace Zelt::Framework::Utils::ZeltScript

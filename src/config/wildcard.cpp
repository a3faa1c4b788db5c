// Wildcard matching as a simulation of the pattern's automaton over a bit set of pattern
// positions, so patterns full of '*' and "**" never backtrack exponentially.
#include "config/wildcard.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "config/path_text.hpp"

namespace dulko {
namespace {

// Bit set of pattern positions; small patterns stay on the stack.
class PositionSet {
public:
    // Positions run from 0 to the pattern's length, so a pattern of up to 511 bytes needs 512 bits
    // and fits the 8 inline words; one byte more needs a ninth word and moves to the heap.
    explicit PositionSet(std::size_t bits) : words_((bits + 63) / 64) {
        if (words_ > kInline) heap_.assign(words_, 0);
        data_ = words_ > kInline ? heap_.data() : inline_.data();
        clear();
    }
    // `data_` may point into this object's own `inline_`, so a memberwise copy would read and
    // write the source's words.
    PositionSet(const PositionSet&) = delete;
    PositionSet& operator=(const PositionSet&) = delete;

    void clear() {
        for (std::size_t w = 0; w < words_; ++w) data_[w] = 0;
    }
    void set(std::size_t i) { data_[i / 64] |= std::uint64_t{1} << (i % 64); }
    bool test(std::size_t i) const { return (data_[i / 64] >> (i % 64)) & 1U; }
    bool empty() const {
        for (std::size_t w = 0; w < words_; ++w)
            if (data_[w] != 0) return false;
        return true;
    }
    std::size_t words() const { return words_; }
    std::uint64_t word(std::size_t w) const { return data_[w]; }
    // Swaps only the pointers, so each set then works on storage the other one owns. Both must
    // have the same word count and live equally long, as the two sets in `wildcard_match` do.
    void swap_with(PositionSet& other) { std::swap(data_, other.data_); }

private:
    static constexpr std::size_t kInline = 8;
    std::size_t words_;
    std::array<std::uint64_t, kInline> inline_{};
    std::vector<std::uint64_t> heap_;
    std::uint64_t* data_ = nullptr;
};

bool is_globstar(std::string_view p, std::size_t i) {
    return p[i] == '*' && i + 1 < p.size() && p[i + 1] == '*';
}

// Position after the wildcard at i: "**" swallows one '/' that follows it.
std::size_t after_star(std::string_view p, std::size_t i) {
    if (!is_globstar(p, i)) return i + 1;
    return i + 2 < p.size() && p[i + 2] == '/' ? i + 3 : i + 2;
}

// Adds every position reachable by letting stars match the empty run. Targets lie after
// their source, so one ascending pass that rereads each word reaches all of them.
void close_over_stars(std::string_view p, PositionSet& set) {
    for (std::size_t w = 0; w < set.words(); ++w) {
        std::uint64_t done = 0;
        for (;;) {
            const std::uint64_t bits = set.word(w) & ~done;
            if (bits == 0) break;
            const int b = std::countr_zero(bits);
            done |= std::uint64_t{1} << b;
            const std::size_t i = w * 64 + static_cast<std::size_t>(b);
            if (i < p.size() && p[i] == '*') set.set(after_star(p, i));
        }
    }
}

}  // namespace

bool wildcard_match(std::string_view p, std::string_view s) {
    if (p.find_first_of("*?") == std::string_view::npos) return p == s;
    const std::size_t n = p.size();
    PositionSet cur(n + 1);
    PositionSet next(n + 1);
    cur.set(0);
    // Lets leading stars match nothing, so "*" accepts an empty text although the loop below never
    // runs.
    close_over_stars(p, cur);
    for (const char c : s) {
        next.clear();
        for (std::size_t w = 0; w < cur.words(); ++w) {
            std::uint64_t bits = cur.word(w);
            while (bits != 0) {
                const int b = std::countr_zero(bits);
                bits &= bits - 1;
                const std::size_t i = w * 64 + static_cast<std::size_t>(b);
                // The pattern is used up here, so a further byte of text ends this path.
                if (i == n) continue;
                const char pc = p[i];
                if (pc == '*') {
                    // The star takes the byte and stays at its position; the closure after the
                    // loop adds the position behind it again.
                    if (c != '/' || is_globstar(p, i)) next.set(i);
                } else if (pc == '?') {
                    if (c != '/') next.set(i + 1);
                } else if (pc == c) {
                    next.set(i + 1);
                }
            }
        }
        close_over_stars(p, next);
        cur.swap_with(next);
        // No later byte can revive an empty set.
        if (cur.empty()) return false;
    }
    return cur.test(n);
}

bool wildcard_match_tail(std::string_view pattern, std::string_view text) {
    if (wildcard_match(pattern, text)) return true;
    if (!pattern.empty() && pattern.front() == '/') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' && wildcard_match(pattern, text.substr(i + 1))) return true;
    }
    return false;
}

bool is_excluded_by(std::span<const std::string> patterns, const std::filesystem::path& path) {
    if (patterns.empty()) return false;
    // `candidate` is only a view, so this string has to outlive the loop.
    const std::string text = slashes_to_forward(path_to_text(path));
    std::string_view candidate = strip_leading_dot_slash(text);
    for (;;) {
        for (const std::string& pattern : patterns) {
            if (wildcard_match_tail(pattern, candidate)) return true;
        }
        // Dropping the last component tests the parent directories too: "gen" excludes
        // "src/gen/a.vhd" once the candidate is "src/gen". The walk ends before an absolute path
        // would shrink to an empty text.
        const std::size_t last = candidate.rfind('/');
        if (last == std::string_view::npos || last == 0) return false;
        candidate = candidate.substr(0, last);
    }
}

bool is_excluded(const Config& config, const std::filesystem::path& path) {
    return is_excluded_by(config.exclude, path);
}

}  // namespace dulko

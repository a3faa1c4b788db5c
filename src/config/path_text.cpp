// Lossy UTF-8 conversion of paths and the small text normalisations that path patterns use.
#include "config/path_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dulko {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `pos`, or 0 with `bad` set to the length of
// the maximal ill-formed subpart (at least 1) that a replacement character stands for.
std::size_t utf8_sequence(std::string_view s, std::size_t pos, std::size_t& bad) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    bad = 1;
    if (b0 < 0x80) return 1;
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i <= need; ++i) {
        if (pos + i >= s.size()) {
            bad = i;
            return 0;
        }
        const auto b = static_cast<unsigned char>(s[pos + i]);
        const unsigned char l = i == 1 ? lo : 0x80;
        const unsigned char h = i == 1 ? hi : 0xBF;
        if (b < l || b > h) {
            bad = i;
            return 0;
        }
    }
    return need + 1;
}

}  // namespace

bool is_well_formed_utf8(std::string_view text) {
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while (pos < n) {
        // Runs of ASCII, which is most of any source, eight bytes at a time.
        while (pos + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, sizeof word);
            if ((word & 0x8080808080808080ull) != 0) break;
            pos += 8;
        }
        if (pos >= n) break;
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        std::size_t bad = 0;
        const std::size_t n = utf8_sequence(text, pos, bad);
        if (n == 0) return false;
        pos += n;
    }
    return true;
}

std::string utf8_lossy(std::string_view text) {
    if (is_well_formed_utf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t bad = 0;
        const std::size_t n = utf8_sequence(text, pos, bad);
        if (n == 0) {
            out += kReplacement;
            pos += bad;
        } else {
            out.append(text.substr(pos, n));
            pos += n;
        }
    }
    return out;
}

std::string path_to_text(const std::filesystem::path& path) {
#ifdef _WIN32
    // Native paths are UTF-16; an unpaired surrogate becomes U+FFFD.
    const std::wstring& w = path.native();
    std::string out;
    out.reserve(w.size());
    auto put = [&out](std::uint32_t cp) {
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
    };
    for (std::size_t i = 0; i < w.size(); ++i) {
        const auto u = static_cast<std::uint32_t>(w[i]);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < w.size()) {
            const auto v = static_cast<std::uint32_t>(w[i + 1]);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++i;
                continue;
            }
        }
        put(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    return out;
#else
    return utf8_lossy(path.native());
#endif
}

std::string slashes_to_forward(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string_view strip_leading_dot_slash(std::string_view text) {
    while (text.size() >= 2 && text[0] == '.' && text[1] == '/') text.remove_prefix(2);
    return text;
}

}  // namespace dulko

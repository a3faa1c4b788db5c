// Paths as UTF-8 text and the small text normalisations that path patterns use.
#include "config/path_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "util/utf8.hpp"

namespace dulko {

// Converts platform paths to UTF-8 text and applies the two small rewrites used on that text. The
// steps are separate, so a caller matching paths converts first and then turns backslashes into
// slashes; strip_leading_dot_slash recognises only the forward form.
std::string path_to_text(const std::filesystem::path& path) {
#ifdef _WIN32
    // Native paths are UTF-16; an unpaired surrogate becomes U+FFFD.
    const std::wstring& w = path.native();
    std::string out;
    out.reserve(w.size());
    auto put = [&out](std::uint32_t cp) { append_utf8(out, cp); };
    for (std::size_t i = 0; i < w.size(); ++i) {
        const auto u = static_cast<std::uint32_t>(w[i]);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < w.size()) {
            const auto v = static_cast<std::uint32_t>(w[i + 1]);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                // The extra ++i then skips the second half.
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

// Expansion of configuration path values. The reference pattern is compiled once per process
// with Unicode word characters, so names in any script are found.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "config/file_patterns.hpp"

#include <pcre2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>

#include "config/discovery.hpp"
#include "config/path_text.hpp"
#include "config/wildcard.hpp"

#ifdef _WIN32
#include <cwchar>
#endif

namespace dulko {

namespace fs = std::filesystem;

namespace {

// Lets a unique_ptr release the compiled pattern through the library's own function instead of
// delete.
struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

// The local static is initialised on the first call, and the language makes that initialisation
// thread-safe. Callers borrow the pointer and must not free it.
const pcre2_code* env_reference_pattern() {
    static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
        // Group 1 captures a braced name and group 2 a bare one. "${A-B}" matches neither form,
        // because '-' is not a word character and '{' cannot begin a bare name, so it is left as
        // text.
        static constexpr char kPattern[] = R"(\$(?:\{(\w+)\}|(\w+)))";
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* compiled =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                          PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
        // The pattern is a constant, so a failure here cannot come from user input; the process
        // stops because no reference could be expanded.
        if (compiled == nullptr) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(error, message, sizeof message);
            std::fprintf(stderr, "valid regex: %s\n", reinterpret_cast<const char*>(message));
            std::abort();
        }
        return std::unique_ptr<pcre2_code, CodeDeleter>(compiled);
    }();
    return code.get();
}

// The value of an environment variable when it is set and valid Unicode.
std::optional<std::string> env_text(const std::string& name) {
#ifdef _WIN32
    // The name arrives as UTF-8 and goes through a path to become the wide string that the wide
    // lookup takes.
    const std::wstring wide = fs::path(std::u8string(name.begin(), name.end())).native();
    const wchar_t* value = _wgetenv(wide.c_str());
    if (value == nullptr) return std::nullopt;
    const std::wstring w(value);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const wchar_t c = w[i];
        // A high surrogate must be followed by a low one, and the pair is then skipped as a unit.
        // A lone half makes the value count as unset.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= w.size() || w[i + 1] < 0xDC00 || w[i + 1] > 0xDFFF) return std::nullopt;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        }
    }
    return path_to_text(fs::path(w));
#else
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    // An ill-formed value is treated like a missing variable, so the caller keeps the reference as
    // written and its output stays valid UTF-8.
    if (!is_well_formed_utf8(text)) return std::nullopt;
    return text;
#endif
}

}  // namespace

std::string expand_env_vars(std::string_view text) {
    // Besides saving work when there is no '$', this returns ill-formed text unchanged. The UTF-8
    // check here is what permits PCRE2_NO_UTF_CHECK in the loop.
    if (text.find('$') == std::string_view::npos || !is_well_formed_utf8(text)) return std::string(text);
    const pcre2_code* code = env_reference_pattern();
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::string out;
    out.reserve(text.size());
    PCRE2_SIZE pos = 0;
    while (pos < text.size()) {
        const int rc = pcre2_match(code, subject, text.size(), pos, PCRE2_NO_UTF_CHECK,
                                   match.get(), nullptr);
        // No match and a matching error both end the loop; the unread rest is then copied after
        // it.
        if (rc < 0) break;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(match.get());
        const PCRE2_SIZE start = ov[0];
        const PCRE2_SIZE end = ov[1];
        // The return code is the highest group set plus one. "${HOME}" gives 2 with the name in
        // ov[2] and ov[3]; "$HOME" gives 3 with group 1 unset and the name in ov[4] and ov[5].
        const bool braced = rc >= 2 && ov[2] != PCRE2_UNSET;
        const PCRE2_SIZE name_start = braced ? ov[2] : ov[4];
        const PCRE2_SIZE name_end = braced ? ov[3] : ov[5];
        out.append(text.substr(pos, start - pos));
        const std::string name(text.substr(name_start, name_end - name_start));
        if (const std::optional<std::string> value = env_text(name)) {
            out += *value;
        } else {
            out.append(text.substr(start, end - start));
        }
        pos = end;  // a match is never empty: it holds at least '$' and one character
    }
    if (pos < text.size()) out.append(text.substr(pos));
    return out;
}

fs::path expand_config_path(std::string_view text) {
    // Variables come first, so a "~/" produced by a variable's value is replaced too.
    const std::string expanded = expand_env_vars(text);
    if (expanded.starts_with("~/")) {
        if (const char* home = std::getenv("HOME")) {
            // Both characters of "~/" are skipped, since joining a path that begins with '/' would
            // replace the home directory instead of extending it.
            return fs::path(home) / fs::path(std::u8string(expanded.begin() + 2, expanded.end()));
        }
    }
    return fs::path(std::u8string(expanded.begin(), expanded.end()));
}

namespace {

// Leading pieces of the pattern (split at '/') before the first one with a wildcard.
fs::path pattern_base(std::string_view pattern) {
    std::string base;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t slash = pattern.find('/', start);
        const std::string_view piece =
            pattern.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (piece.find_first_of("*?") != std::string_view::npos) break;
        if (!first) base += '/';
        base.append(piece);
        first = false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // The very first piece holds a wildcard, as in "*.vhd", so the search starts in the current
    // directory.
    if (first) return fs::path(".");
    // "/*.vhd": the root itself is the base, not the empty path.
    if (base.empty()) return fs::path("/");
    return fs::path(std::u8string(base.begin(), base.end()));
}

}  // namespace

std::vector<fs::path> expand_file_pattern(std::string_view pattern) {
    const std::string expanded = expand_env_vars(pattern);
    std::vector<fs::path> result;
    if (expanded.find_first_of("*?") == std::string::npos) {
        const fs::path path(std::u8string(expanded.begin(), expanded.end()));
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        std::error_code ec;
        if (fs::exists(path, ec)) result.push_back(path);
        return result;
    }
    for (fs::path& candidate : list_files_recursive(pattern_base(expanded))) {
        // A listing that starts at "." yields "./a.vhd", so that prefix is removed before
        // comparing with a pattern such as "*.vhd".
        const std::string text = slashes_to_forward(path_to_text(candidate));
        if (!wildcard_match(expanded, strip_leading_dot_slash(text))) continue;
        auto first = candidate.begin();
        if (first != candidate.end() && *first == ".") {
            fs::path rest;
            // Rebuilds the path from the components after ".", giving "a/b.vhd" for "./a/b.vhd".
            for (auto it = std::next(first); it != candidate.end(); ++it) rest /= *it;
            result.push_back(std::move(rest));
        } else {
            result.push_back(std::move(candidate));
        }
    }
    return result;
}

}  // namespace dulko

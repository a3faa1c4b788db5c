// File-system side of configuration: the upward search for the project file and the
// recursive listings behind --recursive and file-list patterns.
#include "config/discovery.hpp"

#include <algorithm>
#include <system_error>

#include "config/path_text.hpp"

namespace dulko {

namespace fs = std::filesystem;

std::optional<fs::path> textual_parent(const fs::path& path) {
    fs::path p = path;
    // "a/b/" has the parent "a", as "a/b" has: drop empty trailing components first.
    while (!p.empty() && p.has_relative_path() && !p.has_filename()) {
        const fs::path up = p.parent_path();
        if (up == p) break;
        p = up;
    }
    if (p.empty() || !p.has_relative_path()) return std::nullopt;
    return p.parent_path();
}

std::optional<fs::path> find_config_file(const fs::path& start) {
    std::optional<fs::path> dir = start;
    while (dir) {
        for (const std::string_view name : kConfigFileNames) {
            const fs::path candidate = *dir / fs::path(name);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
        dir = textual_parent(*dir);
    }
    return std::nullopt;
}

std::vector<fs::path> list_files_recursive(const fs::path& dir) {
    std::vector<fs::path> result;
    std::vector<fs::path> stack{dir};
    while (!stack.empty()) {
        const fs::path current = std::move(stack.back());
        stack.pop_back();
        std::error_code ec;
        fs::directory_iterator it(current, ec);
        if (ec) continue;
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) break;
            const fs::directory_entry& entry = *it;
            const fs::path name = entry.path().filename();
            // A leading dot is the same byte in the native name and in its text.
            if (!name.native().empty() && name.native().front() == '.') continue;
            // The listing usually tells each entry's type, so asking for it costs no
            // call; a symbolic link is never followed.
            std::error_code sec;
            const bool is_link = entry.is_symlink(sec);
            if (sec) continue;
            const bool is_dir = !is_link && entry.is_directory(sec);
            if (sec) continue;
            fs::path joined = current / name;
            if (is_dir) {
                stack.push_back(std::move(joined));
            } else {
                result.push_back(std::move(joined));
            }
        }
    }
    // path::compare orders by components, each by its characters: "a/b" before "a-b".
    std::sort(result.begin(), result.end(),
              [](const fs::path& a, const fs::path& b) { return a.compare(b) < 0; });
    return result;
}

namespace {

bool has_vhdl_extension(const fs::path& path) {
    const std::string name = path_to_text(path.filename());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return ext == "vhd" || ext == "vhdl";
}

}  // namespace

std::vector<fs::path> find_vhdl_files(const fs::path& dir) {
    std::vector<fs::path> files = list_files_recursive(dir);
    std::erase_if(files, [](const fs::path& p) { return !has_vhdl_extension(p); });
    return files;
}

}  // namespace dulko

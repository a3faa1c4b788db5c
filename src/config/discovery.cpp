// File-system side of configuration: the upward search for the project file and the
// recursive listings behind --recursive and file-list patterns.
#include "config/discovery.hpp"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include "util/os.hpp"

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

namespace {

struct Entry {
    std::string name;
    bool is_dir = false;
    bool is_link = false;
};

bool has_vhdl_extension(std::string_view name) {
    // A byte that is not UTF-8 is never part of "vhd" or "vhdl", so the raw name decides as
    // its text would.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view ext = name.substr(dot + 1);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto equals = [&](std::string_view word) {
        if (ext.size() != word.size()) return false;
        for (std::size_t i = 0; i < ext.size(); ++i) {
            if (lower(ext[i]) != word[i]) return false;
        }
        return true;
    };
    return equals("vhd") || equals("vhdl");
}

// The path text of `name` in the directory `dir`, as `dir / name` joins them.
std::string joined_text(const std::string& dir, std::string_view name) {
    std::string out;
    out.reserve(dir.size() + 1 + name.size());
    out += dir;
    if (!dir.empty() && dir.back() != '/') out += '/';
    out += name;
    return out;
}

// Entries of each directory in name order, subdirectories entered where they fall: the
// files come out ordered component by component without comparing whole paths. The
// listing usually tells each entry's type, so asking for it costs no call; a symbolic
// link is never followed.
template <class Keep>
void list_below(const std::string& dir, std::vector<ListedFile>& out, const Keep& keep) {
    std::vector<Entry> entries;
    {
        const bool listed = os::list_directory(dir, [&](const char* native, os::EntryKind kind) {
            const std::string_view name(native);
            // A leading dot is the same byte in the native name and in its text.
            if (name.empty() || name.front() == '.') return;
            const bool is_dir = kind == os::EntryKind::Directory;
            if (!is_dir && !keep(name)) return;
            entries.push_back(Entry{std::string(name), is_dir, kind == os::EntryKind::Link});
        });
        if (!listed) return;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& entry : entries) {
        std::string joined = joined_text(dir, entry.name);
        if (entry.is_dir) {
            list_below(joined, out, keep);
        } else {
            out.push_back(ListedFile{fs::path(std::move(joined)), entry.is_link});
        }
    }
}

std::vector<fs::path> paths_of(std::vector<ListedFile> listed) {
    std::vector<fs::path> out;
    out.reserve(listed.size());
    for (ListedFile& file : listed) out.push_back(std::move(file.path));
    return out;
}

}  // namespace

std::vector<fs::path> list_files_recursive(const fs::path& dir) {
    std::vector<ListedFile> listed;
    list_below(dir.native(), listed, [](std::string_view) { return true; });
    return paths_of(std::move(listed));
}

std::vector<ListedFile> list_vhdl_files(const fs::path& dir) {
    std::vector<ListedFile> listed;
    list_below(dir.native(), listed, [](std::string_view name) { return has_vhdl_extension(name); });
    return listed;
}

std::vector<fs::path> find_vhdl_files(const fs::path& dir) { return paths_of(list_vhdl_files(dir)); }

}  // namespace dulko

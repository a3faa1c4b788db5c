// One left-to-right pass that copies the text between edits and each replacement once.
#include "document/apply_edits.hpp"

#include <cstdio>
#include <cstdlib>

namespace dulko {

std::string apply_edits(std::string_view text, std::span<const TextEdit> edits) {
  // The exact size up front: a text that grows past its first room doubles it, and a
  // fixed text of a large file is held through the next parse.
  std::size_t size = text.size();
  for (const TextEdit& edit : edits) {
    if (edit.end >= edit.start && edit.end - edit.start <= size) size -= edit.end - edit.start;
    size += edit.replacement.size();
  }
  std::string out;
  out.reserve(size);
  std::uint64_t cursor = 0;
  for (const TextEdit& edit : edits) {
    if (edit.start < cursor || edit.end < edit.start || edit.end > text.size()) {
      std::fputs("internal invariant broken: text edits out of order or outside the text\n", stderr);
      std::abort();
    }
    out.append(text.substr(cursor, edit.start - cursor));
    out += edit.replacement;
    cursor = edit.end;
  }
  out.append(text.substr(cursor));
  return out;
}

}  // namespace dulko

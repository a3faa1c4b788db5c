// Finding formatter-off markers and putting tool directives back after formatting.
#include "document/format_toggles.hpp"

#include <algorithm>
#include <optional>

#include "document/directive_comments.hpp"
#include "tokens/token_table.hpp"

namespace dulko {

std::vector<FormatToggle> formatter_off_regions(const treelex::TokenList& tokens) {
  std::vector<FormatToggle> toggles;
  // Comments are rare among the trivia: the whole run's items are read as one array and
  // a marker's token is looked up only when one is found.
  const std::span<const treelex::Trivia> items = tokens.all_trivia();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const treelex::Trivia& item = items[i];
    if (item.kind() != treelex::TriviaKind::LineComment) continue;
    const std::optional<FormatSwitch> marker = read_format_switch_comment(item.text());
    if (!marker) continue;
    toggles.push_back({tokens.text_start(tokens.trivia_owner(i)), *marker == FormatSwitch::On});
  }
  return toggles;
}

std::vector<FormatToggle> formatter_off_regions(const treelex::TreeView& view) {
  std::vector<FormatToggle> toggles;
  const std::size_t count = view.is_none() ? 0 : view.token_count();
  for (std::uint32_t t = 0; t < count; ++t) {
    for (const treelex::Trivia& item : view.token_trivia(t)) {
      if (item.kind() != treelex::TriviaKind::LineComment) continue;
      const std::optional<FormatSwitch> marker = read_format_switch_comment(item.text());
      if (!marker) continue;
      toggles.push_back({view.token_text_start(t), *marker == FormatSwitch::On});
    }
  }
  return toggles;
}

bool offset_in_off_region(std::span<const FormatToggle> toggles, std::uint64_t offset) {
  // Toggles are in document order; the last one at or before the offset decides.
  const auto it = std::upper_bound(toggles.begin(), toggles.end(), offset,
                                   [](std::uint64_t value, const FormatToggle& t) { return value < t.position; });
  if (it == toggles.begin()) return false;
  return !std::prev(it)->enabled;
}

std::string restore_tool_directives(std::string_view text, std::span<const DirectivePatch> patches) {
  if (patches.empty()) return std::string(text);
  struct Comment {
    std::uint64_t start;
    std::uint64_t length;
  };
  std::vector<Comment> comments;
  {
    // The comments are where the tokens put them; no parse is needed to find them. The
    // formatter's output holds no directive of its own, so none is patched here either.
    const treelex::TokenTable table = treelex::token_table_from_text(text);
    for (std::size_t t = 0; t < table.size(); ++t) {
      std::uint64_t offset = table.records.offset(t);
      for (std::size_t i = table.records[t].trivia_begin; i < table.trivia_end(t); ++i) {
        const treelex::Trivia& item = table.trivia[i];
        if (item.kind() == treelex::TriviaKind::LineComment) comments.push_back({offset, item.byte_length()});
        offset += item.byte_length();
      }
    }
  }
  std::string out(text);
  std::vector<std::uint64_t> restored;
  // Each patch looks for its own comment from where the previous match stopped; a patch
  // without a match is skipped alone, so the directives after it are still restored.
  std::size_t next_comment = 0;
  for (const DirectivePatch& patch : patches) {
    for (std::size_t c = next_comment; c < comments.size(); ++c) {
      std::uint64_t length = comments[c].length;
      const std::uint64_t start = comments[c].start;
      while (length > 0) {
        const char ch = text[start + length - 1];
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\f' && ch != '\r') break;
        --length;
      }
      if (length == patch.text.size() && text.substr(start, length) == patch.text && length >= 2) {
        out[start] = static_cast<char>(patch.replaced_bytes[0]);
        out[start + 1] = static_cast<char>(patch.replaced_bytes[1]);
        restored.push_back(start);
        next_comment = c + 1;
        break;
      }
    }
  }
  std::string result;
  result.reserve(out.size());
  std::uint64_t cursor = 0;
  for (const std::uint64_t start : restored) {
    std::uint64_t line_start = start;
    while (line_start > 0 && (out[line_start - 1] == ' ' || out[line_start - 1] == '\t')) --line_start;
    const bool alone = line_start == 0 || out[line_start - 1] == '\n' || out[line_start - 1] == '\r';
    if (alone && line_start >= cursor) {
      result.append(out, cursor, line_start - cursor);
      cursor = start;
    }
  }
  result.append(out, cursor, std::string::npos);
  return result;
}

}  // namespace dulko

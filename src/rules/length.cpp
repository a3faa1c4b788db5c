// The line-length rule. Tokens of the source and of the formatted text are matched by
// their index alone: the formatter keeps the same tokens in the same order.
#include "rules/length.hpp"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "rules/option_readers.hpp"
#include "rules/rule_context.hpp"

namespace dulko {

std::vector<LongLine> overlong_lines(std::string_view text, bool is_utf8, std::uint64_t limit) {
  std::vector<LongLine> lines;
  // Without tabs no line is wider than its bytes, so only lines longer than the limit in
  // bytes need their columns counted.
  const bool has_tab = text.find('\t') != std::string_view::npos;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t feed = text.find('\n', start);
    const bool last = feed == std::string_view::npos;
    std::size_t end = last ? text.size() : feed;
    const std::size_t next = last ? text.size() : feed + 1;
    // A carriage return before the line feed, or ending the text, is part of the line end.
    if (end > start && text[end - 1] == '\r') --end;
    if (end - start <= limit && (!has_tab || text.substr(start, end - start).find('\t') == std::string_view::npos)) {
      start = next;
      continue;
    }
    std::uint64_t width = 0;
    for (std::size_t i = start; i < end; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte == '\t') {
        width = width / 4 * 4 + 4;
      } else if (!(is_utf8 && byte >= 0x80 && byte <= 0xBF)) {
        ++width;
      }
    }
    if (end > start && width > limit) lines.push_back(LongLine{start, end, width});
    start = next;
  }
  return lines;
}

namespace {

constexpr std::string_view reason_comment = "only a comment is too long; comments are not wrapped";
constexpr std::string_view reason_unfoldable = "it cannot be folded automatically (unbreakable tokens or comments)";
constexpr std::string_view reason_folds = "`dulko --fix` folds it";

// The number of tokens whose text starts before `offset`: a search of the token list, so
// a file with a few long lines does not list the starts of all its tokens.
std::size_t count_below(const treelex::TokenList& tokens, std::uint64_t offset) { return tokens.lower_bound(offset); }

// Indexes of the formatted tokens that still begin on an overlong line of the formatted text.
std::unordered_set<std::size_t> unfoldable_indexes(const Document& formatted, std::uint64_t limit) {
  std::unordered_set<std::size_t> indexes;
  const auto lines = overlong_lines(formatted.text, formatted.is_utf8, limit);
  if (lines.empty()) return indexes;
  // A formatted document may come without its token list; its tree holds the same tokens.
  const treelex::TokenList tokens =
      formatted.tokens.empty() ? treelex::TokenList::whole_tree(formatted.root) : formatted.tokens;
  for (const LongLine& line : lines) {
    for (std::size_t i = count_below(tokens, line.start), past = count_below(tokens, line.end); i < past; ++i) {
      indexes.insert(i);
    }
  }
  return indexes;
}

// The tokens of the document that begin on one of its overlong lines: [first, past).
struct LineTokens {
  std::size_t first = 0;
  std::size_t past = 0;
};

}  // namespace

void check_length_001(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  const Document& document = ctx.document();
  const std::uint64_t limit =
      option_uint(settings.options, "length").value_or(ctx.config().format_settings.line_length);
  const auto lines = overlong_lines(document.text, document.is_utf8, limit);
  // Without an overlong line the formatted text is never requested.
  if (lines.empty()) return;
  // Read before the formatted text is requested: the document's tree may go with it.
  std::vector<LineTokens> line_tokens;
  line_tokens.reserve(lines.size());
  for (const LongLine& line : lines) {
    line_tokens.push_back(LineTokens{count_below(document.tokens, line.start), count_below(document.tokens, line.end)});
  }

  // When the document's tree goes to make the formatted document, the findings so far wait
  // through the formatter: without the slack their list grew with, and room for these,
  // which would otherwise double the list.
  const std::size_t needed = out.size() + lines.size();
  if (ctx.spendable() && ctx.mode() != RuleRunMode::Fix && out.capacity() > needed) {
    Violations fitted;
    fitted.reserve(needed);
    std::move(out.begin(), out.end(), std::back_inserter(fitted));
    out.swap(fitted);
  } else if (ctx.spendable() && ctx.mode() != RuleRunMode::Fix) {
    out.reserve(needed);
  }

  const Document* formatted = &document;
  if (ctx.mode() != RuleRunMode::Fix) {
    formatted = std::get_if<Document>(&ctx.formatted_document());
  }
  std::unordered_set<std::size_t> unfoldable;
  if (formatted != nullptr) unfoldable = unfoldable_indexes(*formatted, limit);

  const std::optional<std::uint64_t> error_length = option_uint(settings.options, "error_length");
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const LongLine& line = lines[n];
    const std::size_t first = line_tokens[n].first;
    const std::size_t past = line_tokens[n].past;
    std::string_view reason = reason_folds;
    if (past == first) {
      reason = reason_comment;
    } else if (formatted == nullptr) {
      reason = reason_unfoldable;
    } else {
      for (std::size_t i = first; i < past; ++i) {
        if (unfoldable.count(i) != 0) {
          reason = reason_unfoldable;
          break;
        }
      }
    }
    Violation v;
    v.message = "Reduce line to less than " + std::to_string(limit) + " characters (" + std::to_string(line.width) +
                "; " + std::string(reason) + ")";
    v.rule_id = "length_001";
    v.start = line.start;
    v.end = line.end;
    v.severity_error = (error_length && line.width > *error_length) || settings.severity_error;
    out.push_back(std::move(v));
  }
}

}  // namespace dulko

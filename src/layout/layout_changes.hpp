// The differences between a text and its formatted form, token by token, each named by the
// formatter decision behind it, and the rule id and message a finding shows for one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.hpp"
#include "document/token_text_starts.hpp"

namespace dulko {

/// What one layout difference changed.
enum class LayoutChangeKind : std::uint8_t {
  Indent = 0,
  Spacing = 1,
  LineBreak = 2,
  Join = 3,
  BlankLines = 4,
  TrailingWhitespace = 5,
  KeywordCase = 6,
  CommentColumn = 7,
};

/// One formatting difference, found on the input's line `line` (from 1).
struct LayoutChange {
  /// The decision key, such as "Indent:PortClause:port".
  std::string key;
  /// The token's text in the formatted and in the input document (invalid UTF-8 replaced).
  std::string formatted_text;
  std::string input_text;
  std::uint64_t line = 0;
  /// A rule the attribution decided itself.
  std::optional<std::string_view> rule;
  /// The number the kind concerns, measured in the formatted text.
  std::uint64_t value = 0;
  /// Blank lines in the input; only for `BlankLines`.
  std::uint64_t input_value = 0;
  LayoutChangeKind kind = LayoutChangeKind::Indent;
  friend bool operator==(const LayoutChange&, const LayoutChange&) = default;
};

/// One formatting difference as a finding reads it, made without copying a text: the rule
/// it is reported under (decided: "format" when no rule covers it) and what its message is
/// made of. The token texts are named by their interned symbols, which stay valid for the
/// process, so a caller may keep the parts and word the message later.
struct LayoutChangeView {
  std::string_view rule;
  std::uint64_t line = 0;
  std::uint64_t value = 0;
  std::uint64_t input_value = 0;
  treelex::Symbol formatted_symbol = 0;
  treelex::Symbol input_symbol = 0;
  LayoutChangeKind kind = LayoutChangeKind::Indent;
};

/// What attribution reads of an input document, taken ahead so that its tree can go before
/// the formatted text is parsed: where each token's text starts. The rest is read from the
/// formatted document, which must hold the same tokens (as the formatter verified them):
/// each token's kind, holder and rules are its own, and its text differs at most in a
/// keyword's case. The input document itself must stay (its text and line index are
/// read); its tree may go.
class InputLayoutFacts {
 public:
  explicit InputLayoutFacts(const Document& input);

  const Document& document() const { return *document_; }
  std::size_t size() const { return count_; }
  std::uint64_t text_start(std::size_t i) const { return text_starts_[i]; }
  /// Where the first token's leading trivia begin.
  std::uint64_t first_offset() const { return first_offset_; }

 private:
  const Document* document_;
  TokenTextStarts text_starts_;
  std::size_t count_ = 0;
  std::uint64_t first_offset_ = 0;
};

/// `visit_format_changes` on what was taken of the input and the formatted document (with
/// or without a token list): the same changes in the same order.
void visit_format_changes(const InputLayoutFacts& input, const Document& formatted,
                          const std::function<void(LayoutChange&&)>& sink);

/// Every difference between `input` and `formatted`, in token order; empty when the token
/// counts differ.
std::vector<LayoutChange> attribute_format_changes(const Document& input, const Document& formatted);

/// The same differences handed to `sink` one at a time, in the same order, so a caller
/// that keeps only a few of them never holds them all.
void visit_format_changes(const Document& input, const Document& formatted,
                          const std::function<void(LayoutChange&&)>& sink);

/// The changes of `visit_format_changes`, in the same order, as views whose rule is what
/// `format_change_rule` gives for the full record.
void visit_format_findings(const Document& input, const Document& formatted,
                           const std::function<void(const LayoutChangeView&)>& sink);
void visit_format_findings(const InputLayoutFacts& input, const Document& formatted,
                           const std::function<void(const LayoutChangeView&)>& sink);

/// The name of a token in decision keys: a keyword's lower-case spelling, else its kind name.
std::string token_key_name(const treelex::SyntaxToken& token);

/// The indexes of the lines of `gap` that end in a space or tab (the part after the last
/// line feed excluded; one CR before a line feed ignored).
std::vector<std::uint64_t> trailing_whitespace_lines(std::string_view gap);

/// The rule id a change is reported under ("format" when no rule covers it).
std::string_view format_change_rule(const LayoutChange& change);

/// The parts of a change that its message reads, the others zero: changes with equal
/// keys word equal messages (under one indent size).
struct FormatMessageKey {
  std::uint64_t value = 0;
  std::uint64_t input_value = 0;
  treelex::Symbol formatted_symbol = 0;
  treelex::Symbol input_symbol = 0;
  LayoutChangeKind kind = LayoutChangeKind::Indent;
  friend bool operator==(const FormatMessageKey&, const FormatMessageKey&) = default;
};
FormatMessageKey format_message_key(LayoutChangeKind kind, std::uint64_t value, std::uint64_t input_value,
                                    treelex::Symbol formatted_symbol, treelex::Symbol input_symbol);

/// The message of a change; `indent_size` converts indentation widths to levels.
std::string describe_format_change(const LayoutChange& change, std::uint64_t indent_size);
/// The same message for a view (its texts made valid UTF-8 as the full record's are).
std::string describe_format_change(const LayoutChangeView& change, std::uint64_t indent_size);
/// The same from the parts of a view.
std::string describe_format_change(LayoutChangeKind kind, std::uint64_t value, std::uint64_t input_value,
                                   treelex::Symbol formatted_symbol, treelex::Symbol input_symbol,
                                   std::uint64_t indent_size);
/// The same message appended to `out`, for callers that word many into one buffer.
void describe_format_change_into(std::string& out, LayoutChangeKind kind, std::uint64_t value,
                                 std::uint64_t input_value, treelex::Symbol formatted_symbol,
                                 treelex::Symbol input_symbol, std::uint64_t indent_size);

}  // namespace dulko

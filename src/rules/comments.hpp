// The comment rules: block comment banners and middle lines (block_comment_001 to 003),
// comments after code (comment_011, the only one with a fix) and marker words in
// comments (comment_012). All read the line comments of the document's tokens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/line_comments.hpp"
#include "rules/violation.hpp"

namespace dulko {

class RuleContext;
struct ResolvedRuleSettings;

/// Which line of a block comment a block comment rule checks.
enum class BlockCommentVariant : std::uint8_t { Header, Lines, Footer };

/// The shared check of the three block comment rules.
void check_block_comment(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                         BlockCommentVariant variant);

/// Whether a run of whole-line comments is a block comment: at least `min_height` lines,
/// and a first line of "--" followed by two characters that are neither letters, digits
/// nor white space.
bool is_block_comment(std::uint64_t min_height, const std::vector<LineComment>& block);

/// The option "{banner}_{key}" when it is a string; null otherwise.
const std::string* prefixed_option(const ResolvedRuleSettings& settings, std::string_view banner, std::string_view key);

/// Whether a header or footer line (`banner` "header" or "footer") fails its pattern.
bool check_comment_banner_line(const ResolvedRuleSettings& settings, std::string_view banner, std::string_view text);

/// The banner line that the header or footer options describe.
std::string expected_comment_banner(const ResolvedRuleSettings& settings, std::string_view banner);

/// block_comment_001: the first line of each block comment matches the header pattern.
void check_block_comment_001(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);
/// block_comment_002: the lines between first and last begin with "--" and `comment_left`.
void check_block_comment_002(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);
/// block_comment_003: the last line of each block comment matches the footer pattern.
void check_block_comment_003(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);

/// comment_011: a comment after code moves to a line of its own above, with the line's
/// indentation.
///   a <= b;  -- note      becomes      -- note
///                                      a <= b;
void check_comment_011(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);

/// comment_012: a line comment holding one of `keywords` (default "TODO", "FIXME";
/// case-sensitive substrings) is reported once, naming the first keyword found in list order.
void check_comment_012(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);

}  // namespace dulko

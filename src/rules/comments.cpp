// The comment rules. Comment texts are decoded for matching and messages; every range and
// every fix is measured on the document's own bytes, so a comment that is not valid UTF-8
// is moved byte for byte and U+FFFD is never written into the file.
#include "rules/comments.hpp"

#include <algorithm>

#include "rules/option_readers.hpp"
#include "rules/rule_context.hpp"
#include "util/utf8.hpp"

namespace dulko {

namespace {

// The code points of a valid UTF-8 text (comment texts are decoded already).
std::u32string code_points(std::string_view text) {
  // No code point takes less than one byte, so the byte count is an upper bound on the result's
  // size and the loop never reallocates.
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t cp = b;
    std::size_t n = 1;
    // The lead byte fixes the sequence length and how many of its own low bits belong to the code
    // point: 3 bits of four bytes, 4 of three, 5 of two. The largest threshold must be tested
    // first, since a byte from 0xF0 up also passes the smaller ones.
    if (b >= 0xF0) {
      cp = b & 0x07;
      n = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0F;
      n = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1F;
      n = 2;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 =
    // 0xE9. The bound on `text.size()` stops a cut-off sequence from reading past the end.
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

// The inverse of `code_points`, needed because banners are put together by character but messages
// are bytes. U+2500, for example, takes the three-byte branch and gives E2 94 80.
std::string to_utf8(std::u32string_view cps) {
  std::string out;
  for (const char32_t cp : cps) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Letters and digits. Outside ASCII only the punctuation, symbol and line-drawing blocks
// that banners are drawn with count as neither; everything else counts as a letter.
bool is_unicode_alnum(char32_t cp) {
  if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
  // In this Latin-1 range only the ordinal signs, superscript digits, micro sign and fractions
  // count as letters or digits; the rest, such as the section sign or the middle dot, can draw a
  // banner.
  if (cp >= 0xA0 && cp <= 0xBF) {
    return cp == 0xAA || cp == 0xB2 || cp == 0xB3 || cp == 0xB5 || cp == 0xB9 || cp == 0xBA ||
           (cp >= 0xBC && cp <= 0xBE);
  }
  // The multiplication and division signs sit among accented letters, so they are singled out
  // here.
  if (cp == 0xD7 || cp == 0xF7) return false;
  if (cp >= 0x2010 && cp <= 0x205E) return false;
  // The range stops before U+2460, where the circled digits begin; those count as alphanumeric.
  // The gap between U+2775 and U+2794 below keeps the dingbat digits on the same side.
  if (cp >= 0x2190 && cp <= 0x245F) return false;
  if (cp >= 0x2500 && cp <= 0x2775) return false;
  if (cp >= 0x2794 && cp <= 0x2BFF) return false;
  if (cp >= 0x3001 && cp <= 0x3003) return false;
  // U+FFFD stands for bytes that could not be decoded, so it is not taken as evidence of a word.
  if (cp == 0xFFFD) return false;
  return true;
}

bool is_blank(char32_t cp) { return cp == ' ' || cp == '\t'; }

// Where a line comment's trimmed text ends in the document's bytes.
std::uint64_t comment_end(std::string_view text, const LineComment& comment) {
  // Decoding can change the length: a lone byte FF becomes the three bytes of U+FFFD, so "-- "
  // plus FF is four bytes in the document but six decoded. The decoded length is therefore used
  // only if the document holds exactly those bytes at the offset; the bound is tested first
  // because `substr` throws on an offset past the end.
  const std::uint64_t decoded_end = comment.offset + comment.text.size();
  if (decoded_end <= text.size() && text.substr(comment.offset, comment.text.size()) == comment.text) {
    return decoded_end;
  }
  // Not valid UTF-8: find the raw end of the line, then drop trailing blanks.
  std::uint64_t end = comment.offset;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r' && text[end] != '\v' && text[end] != '\f') {
    ++end;
  }
  while (end > comment.offset && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return end;
}

// Builds a finding that spans the comment from its offset to its trimmed raw end. It carries no
// fix; `check_comment_011` adds its own and reuses this range to copy and delete the comment.
Violation comment_violation(std::string message, std::string_view rule_id, std::string_view text,
                            const LineComment& comment, const ResolvedRuleSettings& settings) {
  Violation v;
  v.message = std::move(message);
  v.rule_id = rule_id;
  v.start = comment.offset;
  v.end = comment_end(text, comment);
  v.severity_error = settings.severity_error;
  return v;
}

std::uint64_t min_height_option(const ResolvedRuleSettings& settings) {
  const auto n = option_uint(settings.options, "min_height");
  // A configured height of 0 or 1 is raised to 2, so the first and last line of an accepted block
  // are two different comments. Without the option the height is 3.
  return n ? std::max<std::uint64_t>(*n, 2) : 3;
}

// The texts are held as code points so that their sizes count characters, as the column limit
// needs. `alignment` is only a view of the option's string, so a value of this type must not
// outlive the settings it was read from.
struct BannerOptions {
  std::u32string left;
  std::u32string left_repeat;
  std::u32string right_repeat;
  std::u32string string;
  std::string_view alignment;
  std::uint64_t max_column = 120;
};

BannerOptions banner_options(const ResolvedRuleSettings& settings, std::string_view banner) {
  BannerOptions o;
  const std::string* left = prefixed_option(settings, banner, "left");
  const std::string* left_repeat = prefixed_option(settings, banner, "left_repeat");
  const std::string* right_repeat = prefixed_option(settings, banner, "right_repeat");
  const std::string* string = prefixed_option(settings, banner, "string");
  const std::string* alignment = prefixed_option(settings, banner, "alignment");
  if (left) o.left = code_points(*left);
  o.left_repeat = left_repeat ? code_points(*left_repeat) : std::u32string(U"-");
  // Without a fill of its own the right side follows the left one, so setting only `left_repeat`
  // to "=" gives "=" on both sides.
  o.right_repeat = right_repeat ? code_points(*right_repeat) : o.left_repeat;
  if (string) o.string = code_points(*string);
  if (alignment) o.alignment = *alignment;
  // The banner name stands in the middle of this key, as in "max_header_column", so
  // `prefixed_option` cannot build it.
  const std::string max_key = "max_" + std::string(banner) + "_column";
  o.max_column = option_uint(settings.options, max_key).value_or(120);
  return o;
}

// Checks membership only, not order or count: with "=-" allowed, "--==" passes as well as "=-=-".
// Blanks are accepted whatever the option says, and an empty part passes.
bool all_allowed(std::u32string_view part, std::u32string_view allowed) {
  return std::all_of(part.begin(), part.end(),
                     [&](char32_t cp) { return is_blank(cp) || allowed.find(cp) != std::u32string_view::npos; });
}

// `count` characters taken from `repeat` over and over.
void append_repeated(std::u32string& out, std::u32string_view repeat, std::uint64_t count) {
  // An empty fill would make the modulo below divide by zero. Otherwise the pattern may be cut
  // short: "=-" with a count of 5 gives "=-=-=".
  if (repeat.empty()) return;
  for (std::uint64_t i = 0; i < count; ++i) out.push_back(repeat[i % repeat.size()]);
}

// Runs of whole-line comments on consecutive lines within one token's trivia.
std::vector<std::vector<LineComment>> comment_blocks(const Document& document) {
  std::vector<std::vector<LineComment>> blocks;
  std::vector<LineComment> current;
  const std::string_view text = document.text;
  for (LineComment& comment : collect_line_comments(document.tokens)) {
    // A comment after code neither joins nor closes a run; the next whole-line comment is still
    // compared with the last one kept.
    if (comment.after_code) continue;
    bool joins = false;
    if (!current.empty()) {
      const LineComment& prev = current.back();
      // Equal token indexes mean that no token lies between the two comments.
      if (prev.token_index == comment.token_index && prev.offset < comment.offset) {
        // The previous comment itself holds no line feed, so this counts the gap's.
        const auto gap = text.substr(prev.offset, comment.offset - prev.offset);
        // One line feed means the very next line; a blank line between the comments makes two and
        // starts a new block.
        joins = std::count(gap.begin(), gap.end(), '\n') == 1;
      }
    }
    // The finished run is moved out before `clear`, which also brings the moved-from vector back
    // to a known empty state for the next run.
    if (!joins && !current.empty()) blocks.push_back(std::move(current));
    if (!joins) current.clear();
    current.push_back(std::move(comment));
  }
  // The loop stores a run only when a later comment breaks it, so the last one is stored here.
  if (!current.empty()) blocks.push_back(std::move(current));
  return blocks;
}

}  // namespace

const std::string* prefixed_option(const ResolvedRuleSettings& settings, std::string_view banner, std::string_view key) {
  return option_string(settings.options, std::string(banner) + "_" + std::string(key));
}

bool is_block_comment(std::uint64_t min_height, const std::vector<LineComment>& block) {
  if (block.size() < min_height) return false;
  const std::string_view first = block.front().text;
  if (first.substr(0, 2) != "--") return false;
  // Decoding first makes the test below look at two characters, not at two bytes of one
  // box-drawing character. "-----" passes, while "-- text" fails on the space and "---" on its
  // length.
  const std::u32string rest = code_points(first.substr(2));
  if (rest.size() < 2) return false;
  for (std::size_t i = 0; i < 2; ++i) {
    if (is_unicode_alnum(rest[i]) || is_unicode_space(rest[i])) return false;
  }
  return true;
}

// True means a mismatch. The line must start with "--" and the `left` text, and the rest is
// checked against the fill characters and the optional title. Where the title sits is not checked:
// `alignment` affects only the line that `expected_comment_banner` proposes.
bool check_comment_banner_line(const ResolvedRuleSettings& settings, std::string_view banner, std::string_view text) {
  const BannerOptions o = banner_options(settings, banner);
  const std::u32string line = code_points(text);
  std::u32string head = U"--";
  head += o.left;
  if (line.compare(0, head.size(), head) != 0 || line.size() < head.size()) return true;
  const std::u32string_view rest = std::u32string_view(line).substr(head.size());
  if (!o.string.empty()) {
    // The first occurrence of the title splits the rest, and each side is held to its own fill
    // set. A second occurrence falls in the right part and passes only if its characters are
    // allowed there.
    const std::size_t at = rest.find(o.string);
    if (at == std::u32string_view::npos) return true;
    if (!all_allowed(rest.substr(0, at), o.left_repeat)) return true;
    if (!all_allowed(rest.substr(at + o.string.size()), o.right_repeat)) return true;
  } else if (!all_allowed(rest, o.left_repeat)) {
    return true;
  }
  // The limit is an upper bound in characters: a line of exactly `max_column` passes, and so does
  // a shorter one.
  return line.size() > o.max_column;
}

std::string expected_comment_banner(const ResolvedRuleSettings& settings, std::string_view banner) {
  const BannerOptions o = banner_options(settings, banner);
  const std::uint64_t used = 2 + o.left.size() + o.string.size();
  // The counts are unsigned, so a title wider than the limit must give a fill of 0 instead of
  // wrapping to a huge number.
  const std::uint64_t fill = o.max_column > used ? o.max_column - used : 0;
  std::u32string line = U"--";
  line += o.left;
  if (o.string.empty()) {
    append_repeated(line, o.left_repeat, fill);
  } else {
    // Centring is the default and puts an odd character on the right. With a limit of 20 and a
    // title of 5, `used` is 7 and `fill` 13, so 6 go left and 7 right, 20 columns in all.
    std::uint64_t left_count = fill / 2;
    if (o.alignment == "left") left_count = 0;
    if (o.alignment == "right") left_count = fill;
    append_repeated(line, o.left_repeat, left_count);
    line += o.string;
    append_repeated(line, o.right_repeat, fill - left_count);
  }
  return to_utf8(line);
}

void check_block_comment(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                         BlockCommentVariant variant) {
  const std::uint64_t min_height = min_height_option(settings);
  const std::string_view text = ctx.document().text;
  const std::string* comment_left = option_string(settings.options, "comment_left");
  // Middle lines have no default pattern, so without `comment_left` this variant reports nothing.
  // The return also guards the dereference of the pointer in the `Lines` case.
  if (variant == BlockCommentVariant::Lines && comment_left == nullptr) return;
  for (const auto& block : comment_blocks(ctx.document())) {
    if (!is_block_comment(min_height, block)) continue;
    switch (variant) {
      case BlockCommentVariant::Header:
        if (check_comment_banner_line(settings, "header", block.front().text)) {
          out.push_back(comment_violation("Change block comment header to : " + expected_comment_banner(settings, "header"),
                                          "block_comment_001", text, block.front(), settings));
        }
        break;
      case BlockCommentVariant::Footer:
        if (check_comment_banner_line(settings, "footer", block.back().text)) {
          out.push_back(comment_violation("Change block comment footer to : " + expected_comment_banner(settings, "footer"),
                                          "block_comment_003", text, block.back(), settings));
        }
        break;
      case BlockCommentVariant::Lines: {
        const std::string prefix = "--" + *comment_left;
        // The first and last line belong to the header and footer rules. Writing the bound as `i +
        // 1 < size` leaves a block of two lines with nothing to check.
        for (std::size_t i = 1; i + 1 < block.size(); ++i) {
          if (block[i].text.compare(0, prefix.size(), prefix) == 0 && block[i].text.size() >= prefix.size()) continue;
          out.push_back(comment_violation("Comment must start with " + prefix, "block_comment_002", text, block[i],
                                          settings));
        }
        break;
      }
    }
  }
}

void check_block_comment_001(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  check_block_comment(ctx, settings, out, BlockCommentVariant::Header);
}

void check_block_comment_002(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  check_block_comment(ctx, settings, out, BlockCommentVariant::Lines);
}

void check_block_comment_003(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  check_block_comment(ctx, settings, out, BlockCommentVariant::Footer);
}

void check_comment_011(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  const std::string_view text = ctx.document().text;
  // The first line feed decides the line ending for every inserted line; a text without one gets
  // "\n".
  const std::size_t first_feed = text.find('\n');
  const std::string_view line_ending =
      (first_feed != std::string_view::npos && first_feed > 0 && text[first_feed - 1] == '\r') ? "\r\n" : "\n";
  for (const LineComment& comment : collect_line_comments(ctx.document().tokens)) {
    if (!comment.after_code) continue;
    // At offset 0 the subtraction would wrap around, so that case is treated as having no line
    // feed before it.
    const std::size_t feed = comment.offset == 0 ? std::string_view::npos : text.rfind('\n', comment.offset - 1);
    const std::uint64_t line_start = feed == std::string_view::npos ? 0 : feed + 1;
    std::uint64_t indent_end = line_start;
    while (indent_end < comment.offset && (text[indent_end] == ' ' || text[indent_end] == '\t')) ++indent_end;
    // The blanks between code and comment go with the comment, so the code line is not left with
    // trailing white space.
    std::uint64_t code_end = comment.offset;
    while (code_end > line_start && (text[code_end - 1] == ' ' || text[code_end - 1] == '\t')) --code_end;
    Violation v = comment_violation("Move inline comment to previous line.", "comment_011", text, comment, settings);
    // The comment is copied from the source bytes, never from its decoded text.
    std::string moved(text.substr(line_start, indent_end - line_start));
    moved.append(text.substr(v.start, v.end - v.start));
    moved.append(line_ending);
    // Both edits use offsets of the unchanged text. For "  a <= b;  -- note" at offset 0, the
    // first inserts "  -- note" and a line ending at 0, and the second deletes bytes 9 to 18, from
    // the end of the code to the end of the comment.
    v.fix.emplace();
    v.fix->push_back(FixEdit{std::move(moved), line_start, line_start});
    v.fix->push_back(FixEdit{std::string(), code_end, v.end});
    out.push_back(std::move(v));
  }
}

void check_comment_012(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out) {
  std::vector<std::string_view> keywords = rule_option_list(settings.options, "keywords");
  // An absent option means the default words, while one that is present but yields no words
  // switches the rule off at the next line.
  if (keywords.empty() && !option_present(settings.options, "keywords")) keywords = {"TODO", "FIXME"};
  if (keywords.empty()) return;
  const std::string_view text = ctx.document().text;
  for (const LineComment& comment : collect_line_comments(ctx.document().tokens)) {
    for (const std::string_view keyword : keywords) {
      if (comment.text.find(keyword) == std::string::npos) continue;
      out.push_back(comment_violation("Comment keyword " + std::string(keyword) + " detected.", "comment_012", text,
                                      comment, settings));
      break;
    }
  }
}

}  // namespace dulko

// Splitting a token's leading trivia into comments.
#include "document/leading_comments.hpp"

#include <algorithm>

namespace dulko {

using treelex::SyntaxToken;
using treelex::TriviaKind;

// A block comment is not in the list even when it spans several lines, so the breaks inside it are
// never counted.
bool trivia_breaks_line(TriviaKind kind) {
  switch (kind) {
    case TriviaKind::VerticalTabs:
    case TriviaKind::CarriageReturns:
    case TriviaKind::CrLfs:
    case TriviaKind::LineFeeds:
    case TriviaKind::FormFeeds: return true;
    default: return false;
  }
}

// A forward pass collects the comments with a provisional `trailing`; a backward pass then
// corrects it, since that depends on what follows. `owned` must outlive the result, whose views
// may point into it.
LeadingComments split_leading_comments(const SyntaxToken& token, bool has_previous, std::deque<std::string>& owned) {
  LeadingComments out;
  std::uint64_t breaks = 0;
  bool any_break = false;
  const auto trivia = token.trivia();
  // One allocation instead of a list grown comment by comment, and none without comments.
  const std::size_t comment_count = static_cast<std::size_t>(std::count_if(
      trivia.begin(), trivia.end(), [](const treelex::Trivia& t) { return treelex::is_comment(t.kind()); }));
  if (comment_count != 0) out.comments.reserve(comment_count);
  for (const treelex::Trivia& item : trivia) {
    if (trivia_breaks_line(item.kind())) {
      // One item can hold several breaks: a run of three line feeds adds 3.
      breaks += item.count();
      // Unlike `breaks`, this is never reset: after the first break no later comment can trail the
      // previous token.
      any_break = true;
      continue;
    }
    switch (item.kind()) {
      case TriviaKind::LineComment: {
        std::string_view t = item.text();
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
        out.comments.push_back({t, breaks, false, has_previous && !any_break});
        breaks = 0;
        break;
      }
      case TriviaKind::BlockComment: {
        std::string_view t = item.text();
        if (t.find('\r') != std::string_view::npos) {
          // A deque keeps earlier strings in place as it grows; a vector could move them and leave
          // earlier views dangling.
          owned.push_back(normalize_line_breaks(t));
          t = owned.back();
        }
        out.comments.push_back({t, breaks, true, has_previous && !any_break});
        breaks = 0;
        break;
      }
      default: break;
    }
  }
  out.breaks_after_last = breaks;
  // A trailing block comment that the token follows on the same line stays before it.
  bool line_ends = out.breaks_after_last > 0;
  for (std::size_t i = out.comments.size(); i-- > 0;) {
    CommentPiece& c = out.comments[i];
    if (c.is_block && c.trailing && !line_ends) c.trailing = false;
    // Updated after the test, because `breaks_before` lies ahead of this comment and so matters
    // only to earlier ones.
    if (c.breaks_before > 0 || !c.is_block) line_ends = true;
  }
  return out;
}

std::string normalize_line_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skipping the LF makes a pair one break: CR LF CR gives two LFs, not three.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace dulko

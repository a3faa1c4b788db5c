// The whole per-file style run with fixes on nesting up to the parser's limit, on a thread
// with a small stack: every such text is fixed, or refused with the formatter's own
// message for nesting, never with an internal error.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../deep_nesting_texts.hpp"
#include "format/format_document.hpp"
#include "parser/parser.hpp"
#include "service/document_service.hpp"
#include "../small_stack.hpp"

namespace dulko {
namespace {

using testing::constant_of;
using testing::nested_ifs;
using testing::repeat_text;

FileResult fix_on_small_stack(const std::string& text) {
  const Config config;
  StyleRequest request;
  request.action = StyleAction::Fix;
  std::optional<FileResult> result;
  EXPECT_TRUE(testing::run_on_small_stack([&] { result = check_text_style("f.vhd", text, config, request); }));
  return result.value_or(FileResult{});
}

TEST(DeepNestingRun, NestingUpToTheParsersLimitIsFixed) {
  const int one = static_cast<int>(treelex::Parser::max_nesting_depth) - 10;
  const std::string texts[] = {
      constant_of(repeat_text("(", one) + "1" + repeat_text(")", one)),
      constant_of(repeat_text("(1 + ", one / 2) + "1" + repeat_text(")", one / 2)),
      // The fixes put brackets around every condition.
      nested_ifs(one, "b <= c;"),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 120));
    const FileResult result = fix_on_small_stack(text);
    EXPECT_FALSE(result.error.has_value()) << *result.error;
    ASSERT_TRUE(result.output.has_value());
    EXPECT_TRUE(build_document(*result.output).parse_messages.empty());
  }
}

TEST(DeepNestingRun, FixesThatWouldPassTheLimitAreRefusedClearly) {
  // The innermost condition is the deepest point; bracketing it adds a level.
  std::optional<int> refused_at;
  const int limit = static_cast<int>(treelex::Parser::max_nesting_depth);
  for (int n = limit - 8; n < limit; ++n) {
    const std::string text = nested_ifs(n, "null;");
    if (!build_document(text).parse_messages.empty()) break;
    const FileResult result = fix_on_small_stack(text);
    if (!result.error) continue;
    EXPECT_NE(result.error->find("cannot format: nesting too deep"), std::string::npos) << *result.error;
    EXPECT_EQ(result.error->find("please report"), std::string::npos) << *result.error;
    // The run drops the input's tree before a round's text is parsed; the refusal still
    // names the place a fix that keeps the tree names.
    std::optional<std::string> kept_tree_error;
    EXPECT_TRUE(testing::run_on_small_stack([&] {
      const Document document = build_document(text);
      auto fixed = fix_document(document, Config{}, FixOptions{});
      if (const auto* error = std::get_if<FormatError>(&fixed)) kept_tree_error = format_failure_text(document, *error);
    }));
    EXPECT_EQ(kept_tree_error, result.error);
    refused_at = n;
  }
  EXPECT_TRUE(refused_at.has_value());
}

}  // namespace
}  // namespace dulko

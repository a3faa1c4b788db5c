// Keyword recognition, revision gating and the names and display forms of token kinds.
#include "tokens/keywords.hpp"
#include "tokens/token_kind.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace treelex {
namespace {

// Goes through the enum by value and maps each spelling back with keyword_from_text, so a spelling
// that does not resolve to its own keyword fails here.
TEST(KeywordTable, SpellingsAreDistinctLowerCaseAndNamedAfterThemselves) {
  std::set<std::string> seen;
  for (std::size_t k = 0; k < keyword_count; ++k) {
    auto keyword = static_cast<Keyword>(k);
    std::string spelling(keyword_spelling(keyword));
    SCOPED_TRACE(spelling);
    // insert reports false in second when the spelling is already there, so two keywords sharing
    // one spelling fail at the later of them.
    EXPECT_TRUE(seen.insert(spelling).second);
    for (char c : spelling) EXPECT_TRUE(c >= 'a' && c <= 'z');
    std::string name(keyword_name(keyword));
    ASSERT_EQ(name.size(), spelling.size());
    // In ASCII a capital lies 0x20 below its small letter: 'a' is 97, and 97 - 32 is 65, 'A'. Only
    // the first letter differs between name and spelling.
    EXPECT_EQ(name[0], spelling[0] - 0x20);
    EXPECT_EQ(name.substr(1), spelling.substr(1));
    EXPECT_EQ(keyword_from_text(spelling), keyword);
  }
  // Pins the number of keywords, which the token kind test below relies on when it splits kinds at
  // 116.
  EXPECT_EQ(seen.size(), 116u);
}

// The order is not purely alphabetical: "signal" is 88 and "shared" 89, "protected" 71 and
// "private" 72. A keyword added or moved in the middle shifts the values after it, and since token
// kinds share these numbers, they would shift too.
TEST(KeywordTable, ValuesFollowTheFixedOrder) {
  const struct {
    int value;
    const char* spelling;
  } rows[] = {{0, "abs"},       {4, "all"},     {27, "end"},       {71, "protected"},
              {72, "private"},  {88, "signal"}, {89, "shared"},    {105, "view"},
              {106, "vpkg"},    {107, "vmode"}, {108, "vprop"},    {115, "xor"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.spelling);
    EXPECT_EQ(keyword_spelling(static_cast<Keyword>(row.value)), row.spelling);
  }
}

// Near misses matter as much as hits: a keyword with something after it ("ends", "end "), a cut
// one ("en"), an empty text, and bytes above 0x7F, which must not fold into letters.
TEST(KeywordFromText, IgnoresCaseAndNeedsTheWholeText) {
  const struct {
    const char* text;
    std::optional<Keyword> expected;
  } rows[] = {
      {"ENTITY", Keyword::Entity},  {"Entity", Keyword::Entity},   {"eNtItY", Keyword::Entity},
      {"configuration", Keyword::Configuration}, {"CONFIGURATION", Keyword::Configuration},
      {"abs_x", std::nullopt},      {"ends", std::nullopt},        {"en", std::nullopt},
      {"", std::nullopt},           {"configurations", std::nullopt},
      {"end ", std::nullopt},       {"\xC9ND", std::nullopt},      {"e\xD7nd", std::nullopt},
      {"or", Keyword::Or},          {"To", Keyword::To},           {"_or", std::nullopt},
      {"private", Keyword::Private}, {"vpkg", Keyword::Vpkg},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(keyword_from_text(row.text), row.expected);
  }
}

TEST(KeywordFromText, StopsAtNoEmbeddedNul) {
  // The explicit length keeps the NUL in the view. Built from the pointer alone, the view would
  // end at "and" and match a keyword.
  EXPECT_EQ(keyword_from_text(std::string_view("and\0", 4)), std::nullopt);
  EXPECT_EQ(keyword_from_text(std::string_view("\0and", 4)), std::nullopt);
}

TEST(KeywordRevision, GatesReservedWords) {
  const struct {
    const char* spelling;
    VhdlRevision first;
  } rows[] = {
      {"abs", VhdlRevision::Vhdl1987},       {"xnor", VhdlRevision::Vhdl1993},
      {"shared", VhdlRevision::Vhdl1993},    {"protected", VhdlRevision::Vhdl2000},
      {"context", VhdlRevision::Vhdl2008},   {"force", VhdlRevision::Vhdl2008},
      {"default", VhdlRevision::Vhdl2008},   {"vunit", VhdlRevision::Vhdl2008},
      {"private", VhdlRevision::Vhdl2019},   {"view", VhdlRevision::Vhdl2019},
      {"vpkg", VhdlRevision::Vhdl2019},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.spelling);
    // The lookup result is dereferenced unchecked, so a row may only hold a spelling that is a
    // keyword.
    EXPECT_EQ(keyword_first_revision(*keyword_from_text(row.spelling)), row.first);
  }
  // Indexed by the revision's enum value, so the six slots need revisions numbered 0 to 5. The
  // expected counts add up to all keywords: 81 + 16 + 1 + 0 + 15 + 3 = 116.
  int per_revision[6] = {};
  for (std::size_t k = 0; k < keyword_count; ++k) {
    ++per_revision[static_cast<int>(keyword_first_revision(static_cast<Keyword>(k)))];
  }
  EXPECT_EQ(per_revision[0], 81);
  EXPECT_EQ(per_revision[1], 16);
  EXPECT_EQ(per_revision[2], 1);
  EXPECT_EQ(per_revision[3], 0);
  EXPECT_EQ(per_revision[4], 15);
  EXPECT_EQ(per_revision[5], 3);
  // A word is reserved from its first revision on, that one included: "context" starts in 2008, so
  // 2008 says yes and 2002 no.
  EXPECT_TRUE(keyword_reserved_in(Keyword::Context, VhdlRevision::Vhdl2008));
  EXPECT_FALSE(keyword_reserved_in(Keyword::Context, VhdlRevision::Vhdl2002));
  EXPECT_FALSE(keyword_reserved_in(Keyword::Xnor, VhdlRevision::Vhdl1987));
  EXPECT_TRUE(keyword_reserved_in(Keyword::Protected, VhdlRevision::Vhdl2000));
}

TEST(TokenKindForms, NamesTextsAndDisplayForms) {
  const struct {
    TokenKind kind;
    const char* name;
    std::optional<std::string_view> text;
    const char* display;
  } rows[] = {
      {TokenKind::Abs, "Keyword(Abs)", "abs", "'abs'"},
      {TokenKind::End, "Keyword(End)", "end", "'end'"},
      {TokenKind::Xor, "Keyword(Xor)", "xor", "'xor'"},
      {TokenKind::Plus, "Plus", "+", "'+'"},
      {TokenKind::NE, "NE", "/=", "'/='"},
      {TokenKind::QueNE, "QueNE", "?/=", "'?/='"},
      {TokenKind::QueQue, "QueQue", "??", "'?\?'"},
      {TokenKind::Tick, "Tick", "'", "'''"},
      {TokenKind::SemiColon, "SemiColon", ";", "';'"},
      {TokenKind::Bar, "Bar", "|", "'|'"},
      {TokenKind::BOX, "BOX", "<>", "'<>'"},
      {TokenKind::LTE, "LTE", "<=", "'<='"},
      {TokenKind::RightArrow, "RightArrow", "=>", "'=>'"},
      {TokenKind::Identifier, "Identifier", std::nullopt, "Identifier"},
      {TokenKind::StringLiteral, "StringLiteral", std::nullopt, "StringLiteral"},
      {TokenKind::ToolDirective, "ToolDirective", std::nullopt, "ToolDirective"},
      {TokenKind::Unknown, "Unknown", std::nullopt, "Unknown"},
      {TokenKind::Eof, "Eof", "", "Eof"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(token_kind_name(row.kind), row.name);
    EXPECT_EQ(token_kind_text(row.kind), row.text);
    EXPECT_EQ(format_token_kind(row.kind), row.display);
  }
  EXPECT_EQ(static_cast<int>(TokenKind::BOX), 144);
}

TEST(TokenKindForms, EveryKindIsNamedAndDisplayedConsistently) {
  std::set<std::string> names;
  for (std::size_t v = 0; v < token_kind_count; ++v) {
    auto kind = static_cast<TokenKind>(v);
    std::string name(token_kind_name(kind));
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(name).second);
    std::optional<std::string_view> text = token_kind_text(kind);
    EXPECT_EQ(text.has_value(), v <= 152 || v == 160);
    // Empty text takes the other branch, because quoting it would display Eof as a bare pair of
    // quotes.
    if (text && !text->empty()) {
      std::string quoted(1, '\'');
      quoted.append(*text).push_back('\'');
      EXPECT_EQ(format_token_kind(kind), quoted);
    } else {
      EXPECT_EQ(format_token_kind(kind), name);
    }
    EXPECT_EQ(is_keyword(kind), v < 116);
    // The first 116 token kinds are the keywords under the same numbers, so one value casts to
    // either enum. For v = 0 that gives "Keyword(Abs)", the text "abs", and conversions that lead
    // back to the same value.
    if (v < 116) {
      std::string expected = "Keyword(";
      expected.append(keyword_name(static_cast<Keyword>(v))).push_back(')');
      EXPECT_EQ(name, expected);
      EXPECT_EQ(*text, keyword_spelling(static_cast<Keyword>(v)));
      EXPECT_EQ(token_keyword(kind), static_cast<Keyword>(v));
      EXPECT_EQ(keyword_kind(static_cast<Keyword>(v)), kind);
    } else {
      EXPECT_EQ(token_keyword(kind), std::nullopt);
    }
  }
}

}  // namespace
}  // namespace treelex

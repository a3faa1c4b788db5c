// The layout whose design units and list items are built as the printer reaches them
// prints the text of the whole file's layout built at once, also where a decision reads
// beyond a unit or an item: a trailing comment held over its end, off regions that span
// units, blank-line rules between them, alignment over a list, groups that only just fit
// before the next item's line break.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "doc/printer.hpp"
#include "format/format_document.hpp"
#include "format/formatter_state.hpp"
#include "format/nesting_stack.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// The whole file's layout in one arena, printed at once.
std::string printed_whole(const Document& document, const FormatSettings& settings) {
  FormatterState state;
  prepare_formatter_state(state, document, settings);
  state.doc.root = format_node(state, document.root);
  propagate_breaks(state.doc);
  return print_doc(state.doc, settings, state.next_group_id);
}

struct Streamed {
  std::string text;
  std::size_t parts = 0;
  // The most pieces the arena held at once.
  std::size_t largest_arena = 0;
};

// Counts the parts built and how large the arena grows.
class CountingSource final : public DeferredSource {
 public:
  CountingSource(FormatterState& state, Streamed& out) : inner_(state), out_(out) {}
  DocId expand(Doc& doc, std::uint32_t key) override {
    const DocId root = inner_.expand(doc, key);
    ++out_.parts;
    out_.largest_arena = std::max(out_.largest_arena, doc.nodes.size());
    return root;
  }
  std::uint64_t group_count() const override { return inner_.group_count(); }

 private:
  FormatterLayoutSource inner_;
  Streamed& out_;
};

// Design units and items built as the printer reaches them.
Streamed printed_in_parts(const Document& document, const FormatSettings& settings) {
  FormatterState state;
  prepare_formatter_state(state, document, settings);
  state.defer_units = true;
  state.defer_items = true;
  Streamed out;
  CountingSource source(state, out);
  state.doc.root = format_node(state, document.root);
  propagate_breaks(state.doc);
  out.text = print_doc(state.doc, print_options(settings), state.next_group_id, source, 0);
  return out;
}

void expect_same_print(const std::string& text, const FormatSettings& settings) {
  const Document document = build_document(text);
  // A text of no design unit (only the end of the file) is formatted despite its error.
  ASSERT_TRUE(document.parse_messages.empty() || document.tokens.size() <= 1) << document.parse_messages.front().message;
  EXPECT_EQ(printed_in_parts(document, settings).text, printed_whole(document, settings));
}

FormatSettings narrow(std::uint64_t line_length) {
  FormatSettings s = default_format_settings();
  s.line_length = line_length;
  return s;
}

struct Case {
  const char* name;
  const char* text;
  FormatSettings settings;
};

TEST(FormatPartsTest, PartsPrintAsTheWholeFile) {
  const std::vector<Case> cases = {
      {"empty file", "", default_format_settings()},
      {"comments only", "-- a comment\n\n-- another\n", default_format_settings()},
      {"trailing comment after a unit's last token",
       "entity a is end entity a; -- ends a\narchitecture r of a is begin end architecture r;  -- ends r\n",
       default_format_settings()},
      {"block comment between units on one line",
       "entity a is end; /* between */ entity b is end;\n", default_format_settings()},
      {"off region across units",
       "entity a is\n-- dulko: fmt off\nport(x:in bit);end;\n\n\n\nentity   b is end;\n-- dulko: fmt on\n"
       "entity c is port(y:in bit);end;\n",
       default_format_settings()},
      {"off region up to the end of the file",
       "entity a is end;\n-- kdr_off\nentity   b   is end;\n", default_format_settings()},
      {"blank lines between units and context clauses",
       "library ieee;use ieee.std_logic_1164.all;\n\n\n\nentity a is end;\n\n\n\n\nlibrary ieee;\n"
       "use ieee.std_logic_1164.all;\npackage p is end package;",
       default_format_settings()},
      {"a group that only just fits before the next unit",
       "package p is constant c : integer := 1 + 2 + 3 + 4; end package;\n"
       "package q is constant d : integer := 5 + 6 + 7 + 8 + 9; end package;\n",
       narrow(40)},
      {"aligned ports and a port map in separate units",
       "entity a is port(clk:in bit;data_in:in bit_vector(7 downto 0);q:out bit);end;\n"
       "architecture r of a is\n  signal s : bit;\nbegin\n  u : entity work.b port map(x=>clk,longer_name=>s, q => q);\n"
       "  s <= clk when data_in = x\"00\" else '0';\nend;\n",
       narrow(50)},
      {"off region inside a statement list",
       "architecture r of a is\nbegin\n  x <= y;\n  -- dulko: fmt off\n  p :   process begin wait; end process;\n"
       "      z<=w;\n  -- dulko: fmt on\n  v<=u;\nend;\n",
       default_format_settings()},
      {"aligned declarations, records and trailing comments in a declarative part",
       "package p is\n  type r_t is record\n    a : bit; -- first\n    longer_name : bit_vector(3 downto 0);\n  end record;\n"
       "  signal s : bit := '0';  -- s\n  signal long_signal_name : integer := 3;\n\n\n\n  constant c : bit := '1';\n"
       "end package;\n",
       default_format_settings()},
      {"nested statement lists with blank lines and comments before end",
       "architecture r of a is begin\n  p : process (clk) begin\n    if rising_edge(clk) then\n      case s is\n"
       "        when '0' => q <= '1';\n\n\n        when others => q <= '0'; -- other\n      end case;\n"
       "      -- before end if\n    end if;\n  end process;\nend architecture;\n",
       narrow(30)},
      {"no final line feed and a trailing comment at the end",
       "entity a is end;  -- last", default_format_settings()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_same_print(c.text, c.settings);
  }
}

TEST(FormatPartsTest, UnitsAndItemsAreBuiltOneAtATime) {
  // Twenty units, each an architecture of fifty statements: the arena holds one unit's
  // frame and one statement at a time.
  std::string text;
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i);
    text += "entity e" + n + " is port(a, b : in bit; c : out bit); end entity;\n";
    text += "architecture r of e" + n + " is\nbegin\n";
    for (int k = 0; k < 50; ++k) text += "  c <= a and b when a = '1' else b or a;  -- s" + std::to_string(k) + "\n";
    text += "end architecture;\n";
  }
  const Document document = build_document(text);
  const Streamed streamed = printed_in_parts(document, default_format_settings());
  EXPECT_EQ(streamed.text, printed_whole(document, default_format_settings()));
  EXPECT_GE(streamed.parts, 20u * 2 + 20u * 50);
  FormatterState whole;
  prepare_formatter_state(whole, document, default_format_settings());
  whole.doc.root = format_node(whole, document.root);
  EXPECT_LT(streamed.largest_arena * 20, whole.doc.nodes.size());
}

TEST(FormatPartsTest, RepositoryFilesPrintAsTheWholeFile) {
  const fs::path format_dir = fs::path(DULKO_FIXTURES) / "format";
  std::vector<FormatSettings> settings{default_format_settings(), narrow(40)};
  for (const char* name : {"configs.indent4", "configs.upper", "configs.align_off"}) {
    const std::vector<fs::path> files{format_dir / (std::string(name) + ".yaml")};
    ConfigResult loaded = load_config_files(files);
    ASSERT_TRUE(std::holds_alternative<Config>(loaded)) << name;
    settings.push_back(std::get<Config>(loaded).format_settings);
  }
  for (const fs::path& path : testing::repository_vhdl_files()) {
    const Document document = build_document(dulko::testing::read_file(path));
    // Files that do not parse are refused before any layout is built.
    if (!document.parse_messages.empty()) continue;
    SCOPED_TRACE(path.string());
    for (const FormatSettings& s : settings) {
      std::string streamed, whole;
      const bool ran = run_with_nesting_stack(tree_nesting(document.root).levels, [&] {
        streamed = printed_in_parts(document, s).text;
        whole = printed_whole(document, s);
      });
      ASSERT_TRUE(ran);
      EXPECT_EQ(streamed, whole);
    }
  }
}

}  // namespace
}  // namespace dulko

// The MCP tools called directly: how arguments are read, the lint answer's shapes, the
// library map and configuration lookups, format with and without writing, and explain_rule.
#include "mcp/tool_calls.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>


namespace dulko {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh directory of its own, which is the current directory.
class McpTools : public ::testing::Test {
 protected:
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
  // The tests run one level down, in work, so that the parent directory also belongs to the test:
  // files placed in root_ lie outside the current directory and are still removed at the end.
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "dulko_mcp_XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    fs::create_directories(root_ / "work");
    fs::current_path(root_ / "work");
  }
  // The old directory is restored before the tree is removed, because the current directory would
  // otherwise be one that no longer exists and the next SetUp could not read it. The error_code
  // overload keeps a failed removal from throwing.
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // Relative paths land in work, the current directory. A bare name has no parent path and skips
  // the directory step. Binary mode keeps line ends and bytes such as \xE9 exactly as given, and a
  // file that already exists is replaced.
  static void write(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, so a comparison with non-empty text
  // also shows that the file is there.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  const fs::path& root() const { return root_; }

  // One tool call taken apart. On an error, text holds the plain message and answer stays
  // default-constructed; on success, text is the JSON source that answer was parsed from, which is
  // why failed checks print text.
  struct Outcome {
    bool is_error = false;
    std::string text;
    McpJson answer;
  };

  // One service serves every call of a test, as one server serves its session.
  Outcome call(std::string_view tool, const McpJson& arguments) {
    // The lookups use at(), so a result that lacks isError or the first content item fails the
    // test here instead of reading as a default.
    const McpJson result = mcp_call_tool(service_, tool, arguments);
    Outcome outcome;
    outcome.is_error = result.at("isError").get<bool>();
    outcome.text = result.at("content").at(0).at("text").get<std::string>();
    // An error text is plain words and not JSON, so parsing it would throw before the test could
    // look at the message.
    if (!outcome.is_error) outcome.answer = McpJson::parse(outcome.text);
    return outcome;
  }

  // Tests also reach into it for project_setups() and with_projects(). GoogleTest builds a new
  // fixture for each test, so cached projects carry over between the calls of one test but not
  // into the next test.
  WorkspaceService service_;

 private:
  fs::path previous_;
  fs::path root_;
};

// This is the exact text that format yields for messy_entity, which differs from it only in the
// case of the keywords. It serves both as input that needs no change and as the expected output.
constexpr const char* clean_entity = "entity e is\nend entity e;\n";
constexpr const char* messy_entity = "ENTITY e IS\nEND ENTITY e;\n";
constexpr const char* short_end = "entity e is\nend;\n";
// Compared as a whole in several tests, so the tool's wording and this constant have to change
// together.
constexpr const char* missing_source = "give me either the source to work on or the path of a file";

// The key list and the dumped text hold the order of the keys as well as their values. The
// expected order is not alphabetical, so McpJson has to keep keys in the order they were inserted.
TEST_F(McpTools, ResultsCarryTheAnswerAsJsonTextOrThePlainError) {
  const McpJson ok = mcp_call_tool(service_, "explain_rule", McpJson{{"rule", "entity_019"}});
  std::vector<std::string> keys;
  for (const auto& item : ok.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"content", "isError", "resultType", "cacheScope", "ttlMs"}));
  EXPECT_EQ(ok["isError"], false);
  EXPECT_TRUE(McpJson::parse(ok["content"][0]["text"].get<std::string>()).is_object());
  // Tool names are matched exactly, so 'Lint' is unknown although 'lint' exists. The failure has
  // the same five keys as a success; only isError and the kind of text differ.
  EXPECT_EQ(mcp_call_tool(service_, "Lint", McpJson::object()).dump(),
            R"({"content":[{"type":"text","text":"no tool called 'Lint'"}],"isError":true,)"
            R"("resultType":"complete","cacheScope":"private","ttlMs":0})");
}

TEST_F(McpTools, SourceArgumentCases) {
  write("file.vhd", "-- from disk\n");
  // The byte \xE9 opens a three-byte sequence in UTF-8, but a line end follows it, so the file
  // cannot be decoded.
  write("latin1.vhd", "-- caf\xE9\n");
  // An empty file_name marks a row that expects an error. This works because a source that is
  // found has a name in each row, buffer.vhd when the caller gave none.
  struct Row {
    const char* name;
    McpJson arguments;
    std::string text;  // or the error
    std::string file_name;
  };
  // A string source wins over the path, which then only names the text; a source of another type
  // counts as absent, and the path is read from disk. The lengths 10 and 28 are needed because a
  // plain literal would end at the NUL byte: "file.vhd" is 8 bytes, the NUL and x make 10, and ":
  // Invalid argument" adds 18.
  const std::vector<Row> rows = {
      {"source alone", McpJson{{"source", "x"}}, "x", "buffer.vhd"},
      {"source names itself by path", McpJson{{"source", "x"}, {"path", "file.vhd"}}, "x", "file.vhd"},
      {"an empty path names nothing", McpJson{{"source", "x"}, {"path", ""}}, "x", "buffer.vhd"},
      {"an empty source is a source", McpJson{{"source", ""}}, "", "buffer.vhd"},
      {"path alone reads the file", McpJson{{"path", "file.vhd"}}, "-- from disk\n", "file.vhd"},
      {"a source of another type", McpJson{{"source", 1}, {"path", "file.vhd"}}, "-- from disk\n", "file.vhd"},
      {"nothing", McpJson::object(), missing_source, ""},
      {"not an object", McpJson::array({"file.vhd"}), missing_source, ""},
      {"a path of another type", McpJson{{"path", true}}, missing_source, ""},
      {"a missing file", McpJson{{"path", "gone.vhd"}}, "gone.vhd: No such file or directory", ""},
      {"a directory", McpJson{{"path", "."}}, ".: Is a directory", ""},
      {"not UTF-8", McpJson{{"path", "latin1.vhd"}}, "latin1.vhd: stream did not contain valid UTF-8", ""},
      {"a NUL byte in the name", McpJson{{"path", std::string("file.vhd\0x", 10)}},
       std::string("file.vhd\0x: Invalid argument", 28), ""},
  };
  // The alternative held by the variant is asserted before std::get, which would throw on the
  // wrong one. The trace carries the row's name into the failure message.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto got = mcp_source_argument(row.arguments);
    if (row.file_name.empty()) {
      ASSERT_TRUE(std::holds_alternative<std::string>(got));
      EXPECT_EQ(std::get<std::string>(got), row.text);
    } else {
      ASSERT_TRUE(std::holds_alternative<ToolSource>(got));
      EXPECT_EQ(std::get<ToolSource>(got).text, row.text);
      EXPECT_EQ(std::get<ToolSource>(got).name, row.file_name);
    }
  }
  // Every tool that works on a text fails the same way without one.
  EXPECT_EQ(call("lint", 7).text, missing_source);
  EXPECT_EQ(call("format", nullptr).text, missing_source);
}

// The text holds, by byte offset: 0 tab, 1 x, 2 line end, 3 and 4 the two bytes of one accented
// letter, 5 y. The tab fills columns 1 to 4, so x is in column 5. The accented letter takes one
// column although it has two bytes, so y is in column 2. Offset 99 lies past the end and is
// answered as the end of the text, just after y in column 3.
TEST_F(McpTools, PositionsCountTabsToTheNextStopOfFour) {
  const Document document = build_document("\tx\n\xC3\xA9y");
  EXPECT_EQ(mcp_position(document, 1).dump(), R"({"line":1,"column":5})");
  EXPECT_EQ(mcp_position(document, 5).dump(), R"({"line":2,"column":2})");
  EXPECT_EQ(mcp_position(document, 99).dump(), R"({"line":2,"column":3})");
}

TEST_F(McpTools, LintOfSyntaxErrorsReportsTheFirstOfNeighbouringLines) {
  // Two errors on neighbouring lines and one further down; no style rule runs.
  const Outcome got = call("lint", McpJson{{"source", "ENTITY e IS\n  port (a : in bit\n  b : ;\n\n\n\nend;\nx\n"}});
  ASSERT_FALSE(got.is_error) << got.text;
  EXPECT_EQ(got.answer["parsed"], false);
  // A text that does not parse gets no library_map key at all, while a parsed one has the key even
  // when its value is null.
  std::vector<std::string> keys;
  for (const auto& item : got.answer.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"findings", "parsed"}));
  ASSERT_GE(got.answer["findings"].size(), 1U);
  std::uint64_t previous = 0;
  for (const McpJson& finding : got.answer["findings"]) {
    EXPECT_EQ(finding["rule"], "syntax");
    const std::uint64_t line = finding["at"]["line"].get<std::uint64_t>();
    EXPECT_GT(line, previous + 1) << got.text;
    previous = line;
  }
}

// These comparisons take the whole dumped answer, so an added key, a changed order or a reworded
// message fails them. The library map is null because the fresh directory holds none.
TEST_F(McpTools, LintAnswerShapes) {
  // White space and comments alone parse as nothing; an empty text is checked too.
  for (const char* text : {"", "  -- only a comment\n"}) {
    SCOPED_TRACE(text);
    const Outcome got = call("lint", McpJson{{"source", text}});
    ASSERT_FALSE(got.is_error) << got.text;
    EXPECT_EQ(got.answer.dump(), R"({"findings":[],"parsed":true,"library_map":null})");
  }
  // A bare `end;` misses two parts the entity rules want; the configuration makes one of
  // them a warning.
  write("dulko.yaml", "rule:\n  entity_019:\n    severity: warning\n");
  const Outcome got = call("lint", McpJson{{"source", short_end}});
  ASSERT_FALSE(got.is_error) << got.text;
  EXPECT_EQ(got.answer.dump(),
            R"({"findings":[{"rule":"entity_015","at":{"line":2,"column":1},"message":"Add *entity* keyword",)"
            R"("severity":"error"},{"rule":"entity_019","at":{"line":2,"column":4},"message":"Add entity simple )"
            R"(name","severity":"warning"}],"parsed":true,"library_map":null})");
}

// The map is searched from the directory of the path, or from the current directory for a bare
// buffer, and the answer reports it relative to the current directory. A map given as an argument
// replaces the search and is reported with the caller's own spelling.
TEST_F(McpTools, LintLibraryMapChoice) {
  write("libmap.toml", "[libraries]\nlib.files = ['*.vhd']\n");
  write("sub/libmap.toml", "[libraries]\nlib.files = ['*.vhd']\n");
  // The table header is never closed, so this is not valid TOML. The file still counts as the
  // nearest map for bad/a.vhd: the search does not pass over it to the sound map one directory up.
  write("bad/libmap.toml", "[libraries\n");
  // This directory holds no map, so a path inside it makes the search go on to the parent.
  fs::create_directories("plain");
  // When is_error is set, library_map holds the complete error text instead of a map's path. Rows
  // that expect success leave the flag out.
  struct Row {
    const char* name;
    McpJson arguments;
    McpJson library_map;  // or the error text
    bool is_error = false;
  };
  // Neither sub/a.vhd nor plain/a.vhd is on disk: the source is given, so the path only says where
  // to look. In the NUL row libmap.toml does exist, so a name cut at the byte would be found. Its
  // lengths are 11 + 1 + 1 = 13 for the argument and 13 + 21 = 34 for the message.
  const std::vector<Row> rows = {
      {"a buffer finds the current directory's map", McpJson{{"source", clean_entity}}, "libmap.toml"},
      {"a file finds its own directory's map", McpJson{{"source", clean_entity}, {"path", "sub/a.vhd"}},
       "sub/libmap.toml"},
      {"or a parent's", McpJson{{"source", clean_entity}, {"path", "plain/a.vhd"}}, "libmap.toml"},
      {"the argument wins, as given", McpJson{{"source", clean_entity}, {"libmap_toml", "./sub/libmap.toml"}},
       "./sub/libmap.toml"},
      {"a map argument of another type is absent", McpJson{{"source", clean_entity}, {"libmap_toml", 3}},
       "libmap.toml"},
      {"a directory is no map", McpJson{{"source", clean_entity}, {"libmap_toml", "sub"}},
       "sub: no such library map", true},
      {"nor is a name cut by a NUL byte",
       McpJson{{"source", clean_entity}, {"libmap_toml", std::string("libmap.toml\0x", 13)}},
       std::string("libmap.toml\0x: no such library map", 34), true},
      {"nor is a missing file, even for broken VHDL", McpJson{{"source", "entity"}, {"libmap_toml", "no.toml"}},
       "no.toml: no such library map", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome got = call("lint", row.arguments);
    ASSERT_EQ(got.is_error, row.is_error) << got.text;
    if (row.is_error) {
      EXPECT_EQ(got.text, row.library_map.get<std::string>());
    } else {
      EXPECT_EQ(got.answer["library_map"], row.library_map);
      // The warning key belongs to a map that could not be read; other answers leave it out
      // instead of setting it to null.
      EXPECT_FALSE(got.answer.contains("warning")) << got.text;
    }
  }
  // A map that cannot be read keeps the other findings and says why the rest did not run.
  const Outcome bad = call("lint", McpJson{{"source", short_end}, {"path", "bad/a.vhd"}});
  // An unreadable map that was found by the search does not fail the call, whereas a broken
  // configuration does, as ABrokenConfigurationFailsTheCallNamingItsFile shows.
  ASSERT_FALSE(bad.is_error) << bad.text;
  EXPECT_EQ(bad.answer["library_map"], "bad/libmap.toml");
  EXPECT_FALSE(bad.answer["findings"].empty());
  // Only the fixed opening is compared; the text after it gives the reason and is left open.
  EXPECT_TRUE(bad.answer["warning"].get<std::string>().starts_with(
      "The rules that resolve names across files did not run: the project's library map could not be read. "))
      << bad.text;
  std::vector<std::string> keys;
  for (const auto& item : bad.answer.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"findings", "parsed", "library_map", "warning"}));
}

TEST_F(McpTools, LintReportsTheAnalysisFindingsOfTheBuffer) {
  const std::string doubled =
      "entity c is\nend entity c;\n\narchitecture rtl of c is\n  signal s : bit;\n  signal s : bit;\nbegin\n"
      "end architecture rtl;\n";
  write("libmap.toml", "[libraries]\nlib.files = ['*.vhd']\n");
  write("c.vhd", doubled);
  const Outcome found = call("lint", McpJson{{"path", "c.vhd"}});
  ASSERT_FALSE(found.is_error) << found.text;
  // A finding of the analysis carries a certainty where a style finding carries a severity. The
  // middle piece uses the delimiter json because its text contains a closing parenthesis followed
  // by a quote, which would end a plain raw string early.
  EXPECT_EQ(found.answer.dump(),
            R"({"findings":[{"rule":"lint_101","at":{"line":6,"column":10},"message":"Duplicate declaration of 's' )"
            R"json((Previously defined here at line 5)","certainty":"definite error"}],"parsed":true,)json"
            R"("library_map":"libmap.toml"})");
  // The buffer takes the place of the file the map names: no second copy of its units.
  const Outcome replaced = call("lint", McpJson{{"path", "./c.vhd"}, {"source", "entity c is\nend entity c;\n"}});
  // The path ./c.vhd and the map's c.vhd are two spellings of one file. If they were taken as
  // different files, the copy on disk would stay in the project next to the buffer. The map's
  // reported path keeps the caller's leading ./ as well.
  EXPECT_EQ(replaced.answer.dump(), R"({"findings":[],"parsed":true,"library_map":"./libmap.toml"})");
  // Without a map only the sensitivity-list rules of the analysis are kept.
  fs::remove("libmap.toml");
  // The file on disk still declares s twice, so the empty list shows that lint_101 is left out
  // without a map, not that the duplicate is gone.
  EXPECT_EQ(call("lint", McpJson{{"path", "c.vhd"}}).answer.dump(),
            R"({"findings":[],"parsed":true,"library_map":null})");
}

// Calls share the server's analysis projects, yet each answers as a call on a fresh server
// would: a call's text leaves the project with its answer, and files the map gains or
// loses between calls are seen.
TEST_F(McpTools, LintCallsShareTheProjectAndLeaveNothingBehind) {
  // The texts depend on each other: user needs the constant k from package p, and uses_q needs r
  // from a package q that is not on disk at the start. Anything a call leaves behind in the shared
  // project therefore shows as a finding too many or too few.
  const std::string package = "package p is\n  constant k : bit := '0';\nend package p;\n";
  const std::string user =
      "use work.p.all;\n\nentity u is\nend entity u;\n\narchitecture a of u is\n  signal s : bit := k;\nbegin\nend "
      "architecture a;\n";
  const std::string doubled = "package p is\n  constant k : bit := '0';\n  constant k : bit := '1';\nend package p;\n";
  const std::string uses_q =
      "use work.q.all;\n\nentity v is\nend entity v;\n\narchitecture a of v is\n  signal s : bit := r;\nbegin\nend "
      "architecture a;\n";
  // Only m has a map. The files plain.vhd and own.vhd lie above it, in the current directory, so
  // calls on them use the project that serves files without a map.
  write("m/libmap.toml", "[libraries]\ndesign.files = ['*.vhd']\n");
  write("m/pkg.vhd", package);
  write("m/user.vhd", user);
  write("plain.vhd", doubled);
  // Without a map a file is in library "defaultlib", as its own project would hold it: the
  // process then reads the package's signal, missing from its sensitivity list.
  write("own.vhd",
        "package o is\n  signal t : bit;\nend package o;\n\nlibrary defaultlib;\nuse defaultlib.o.all;\n\n"
        "entity e is\n  port (a : in bit; y : out bit);\nend entity e;\n\narchitecture rtl of e is\nbegin\n"
        "  process (a)\n  begin\n    y <= a and t;\n  end process;\nend architecture rtl;\n");
  // lint_001 is off by default, so without this entry own.vhd would give no analysis finding and
  // the step on it would prove nothing.
  write("dulko.yaml", "rule:\n  lint_001:\n    disable: false\n");
  // Lists the rule names of the analysis findings in the order they come, repeats included. Style
  // findings are dropped, so the expectations below do not depend on how these texts are laid out.
  const auto rules = [](const Outcome& got) {
    std::vector<std::string> out;
    for (const McpJson& finding : got.answer["findings"]) {
      std::string rule = finding["rule"].get<std::string>();
      if (rule.starts_with("lint_")) out.push_back(std::move(rule));
    }
    return out;
  };
  // The function before runs just ahead of the call and changes files on disk between two steps.
  // Its default is an empty function, which tests as false and is skipped.
  struct Step {
    const char* name;
    McpJson arguments;
    std::function<void()> before = {};
  };
  // The order is part of the test, since a step can only go wrong through what earlier steps left
  // in the shared service. For example, the user file comes back after three buffers stood in for
  // pkg.vhd, the last of them without k, and must find k from disk again.
  const std::vector<Step> steps = {
      {"a file of the map from disk", McpJson{{"path", "m/user.vhd"}}},
      {"its package with the constant twice", McpJson{{"path", "m/pkg.vhd"}, {"source", doubled}}},
      {"the same path with another text", McpJson{{"path", "m/pkg.vhd"}, {"source", package}}},
      {"the package without the constant", McpJson{{"path", "m/pkg.vhd"}, {"source", "package p is\nend package p;\n"}}},
      {"the user again: the package is back to its disk text", McpJson{{"path", "m/user.vhd"}}},
      {"a buffer the map does not name declares q",
       McpJson{{"path", "m/loose.vhd"}, {"source", "package q is\n  constant r : bit := '1';\nend package q;\n"}}},
      {"a later call does not see q", McpJson{{"path", "m/v.vhd"}, {"source", uses_q}}},
      {"until a new file of the map declares it", McpJson{{"path", "m/w.vhd"}},
       [&] {
         // Both files are new to the map: q.vhd declares the constant and w.vhd uses it. The later
         // step removes q.vhd alone, so w.vhd has to fall back to an unresolved name.
         write("m/q.vhd", "package q is\n  constant r : bit := '1';\nend package q;\n");
         write("m/w.vhd", uses_q);
       }},
      {"and not after it is gone", McpJson{{"path", "m/w.vhd"}}, [&] { fs::remove("m/q.vhd"); }},
      {"without a map, a file on disk", McpJson{{"path", "plain.vhd"}}},
      {"its other text", McpJson{{"path", "plain.vhd"}, {"source", "entity w is\nend entity w;\n"}}},
      {"another file names its library", McpJson{{"path", "own.vhd"}}},
      {"a buffer of no file", McpJson{{"source", doubled}}},
      {"the map again after all that", McpJson{{"path", "m/user.vhd"}}},
  };
  // Keyed by the step's name, so names must be unique and the lookups below must repeat them
  // exactly. A misspelt name would insert an empty list, which looks the same as a step without
  // findings.
  std::map<std::string, std::vector<std::string>> found;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.before) step.before();
    const Outcome shared = call("lint", step.arguments);
    // A new service for each step has no cached project to draw on. It is called after the step's
    // file changes, so both calls see the same disk, and the whole texts are compared, with
    // messages, positions and style findings.
    WorkspaceService fresh_service;
    const McpJson fresh = mcp_call_tool(fresh_service, "lint", step.arguments);
    ASSERT_FALSE(shared.is_error) << shared.text;
    EXPECT_EQ(shared.text, fresh.at("content").at(0).at("text").get<std::string>());
    found[step.name] = rules(shared);
  }
  EXPECT_EQ(found["a file of the map from disk"], std::vector<std::string>{});
  EXPECT_EQ(found["its package with the constant twice"], std::vector<std::string>{"lint_101"});
  EXPECT_EQ(found["the same path with another text"], std::vector<std::string>{});
  EXPECT_EQ(found["the user again: the package is back to its disk text"], std::vector<std::string>{});
  // The number of findings for an unresolved q is left open here; the step after q.vhd is removed
  // must give the same list.
  EXPECT_FALSE(found["a later call does not see q"].empty());
  EXPECT_EQ(found["until a new file of the map declares it"], std::vector<std::string>{});
  EXPECT_EQ(found["and not after it is gone"], found["a later call does not see q"]);
  EXPECT_EQ(found["another file names its library"], std::vector<std::string>{"lint_001"});
  // The project of no map was set up once, that of the map once and again whenever its
  // files changed.
  EXPECT_EQ(service_.project_setups(), 4u);
}

// A session that names many maps keeps only the projects it used last; a map whose
// project went is set up again and answers the same.
TEST_F(McpTools, LintCallsKeepAFewProjects) {
  const std::string doubled = "package p is\n  constant k : bit := '0';\n  constant k : bit := '1';\nend package p;\n";
  std::vector<std::string> first;
  // Ten maps are visited in the same order twice while at most eight projects are kept. With eight
  // held, m2 to m9 remain after the first round; bringing m0 back drops m2, m1 drops m3, and so
  // on, so each map finds its project gone when its turn comes.
  for (int round = 0; round < 2; ++round) {
    for (int n = 0; n < 10; ++n) {
      const std::string folder = "maps/m" + std::to_string(n);
      // The maps are written in the first round only, so a setup in the second round cannot come
      // from a changed file. The p.vhd files are never on disk; the buffer stands for them.
      if (round == 0) write(folder + "/libmap.toml", "[libraries]\ndesign.files = ['*.vhd']\n");
      const Outcome got = call("lint", McpJson{{"path", folder + "/p.vhd"}, {"source", doubled}});
      ASSERT_FALSE(got.is_error) << got.text;
      if (round == 0) first.push_back(got.text);
      if (round == 1) EXPECT_EQ(got.text, first[static_cast<std::size_t>(n)]);
      // Checked after each call, so the limit has to hold all the way through and not just at the
      // end.
      EXPECT_LE(service_.with_projects([](ProjectCache& cache) { return cache.entries.size(); }), 8u);
    }
  }
  // The second round is compared with these texts, so at least the first must hold a real finding;
  // equal but empty answers would show little.
  EXPECT_NE(first.front().find("lint_101"), std::string::npos) << first.front();
  // Ten setups in each of two rounds. A project that lasted until its second use would make the
  // count smaller.
  EXPECT_EQ(service_.project_setups(), 20u);
}

TEST_F(McpTools, ABrokenConfigurationFailsTheCallNamingItsFile) {
  // The bracket is never closed, so this is not valid YAML. The file is found through the
  // directory of the path cfg/a.vhd, which itself is not on disk.
  write("cfg/dulko.yaml", "rule: [\n");
  for (const char* tool : {"lint", "format"}) {
    SCOPED_TRACE(tool);
    // The source is sound VHDL, so the error can only come from the configuration. Both tools give
    // up on it instead of going on with default settings.
    const Outcome got = call(tool, McpJson{{"source", clean_entity}, {"path", "cfg/a.vhd"}});
    ASSERT_TRUE(got.is_error);
    EXPECT_TRUE(got.text.starts_with("cfg/dulko.yaml: cfg/dulko.yaml: ")) << got.text;
  }
  // Nothing above the current directory is searched for a bare name.
  write(root() / "dulko.yaml", "rule: [\n");
  EXPECT_FALSE(call("lint", McpJson{{"source", clean_entity}}).is_error);
}

TEST_F(McpTools, FormatReturnsTheFixedText) {
  const Outcome messy = call("format", McpJson{{"source", messy_entity}});
  ASSERT_FALSE(messy.is_error) << messy.text;
  // Comparing the dumps also shows that an answer without a write has no other keys, such as
  // written or path.
  EXPECT_EQ(messy.answer.dump(), McpJson({{"source", clean_entity}, {"changed", true}}).dump());
  const Outcome clean = call("format", McpJson{{"source", clean_entity}});
  EXPECT_EQ(clean.answer.dump(), McpJson({{"source", clean_entity}, {"changed", false}}).dump());
  // Only the JSON value true asks for a write.
  for (const McpJson& write_value : {McpJson("true"), McpJson(1), McpJson(nullptr)}) {
    SCOPED_TRACE(write_value.dump());
    const Outcome got = call("format", McpJson{{"source", messy_entity}, {"write", write_value}});
    // The key source marks an answer that was not written. The file buffer.vhd is where a source
    // without a path would go, so its absence confirms that nothing reached the disk.
    EXPECT_TRUE(got.answer.contains("source")) << got.text;
    EXPECT_FALSE(fs::exists("buffer.vhd"));
  }
  // Text that does not parse comes back as it was, with the reason, and is not written.
  write("broken.vhd", "entity e is\n  port (a : in bit\nend;\n");
  const Outcome broken = call("format", McpJson{{"path", "broken.vhd"}, {"write", true}});
  // Text that cannot be formatted still makes a successful call: the reason stands under the
  // answer's error key, and isError stays false.
  ASSERT_FALSE(broken.is_error) << broken.text;
  EXPECT_EQ(broken.answer["source"], read("broken.vhd"));
  EXPECT_EQ(broken.answer["changed"], false);
  EXPECT_TRUE(broken.answer["error"].get<std::string>().starts_with("cannot format: ")) << broken.text;
  EXPECT_FALSE(broken.answer.contains("written"));
}

TEST_F(McpTools, FormatWritesOnlyChangedTextInsideTheCurrentDirectory) {
  write("a.vhd", messy_entity);
  const Outcome first = call("format", McpJson{{"path", "a.vhd"}, {"write", true}});
  // With a write the answer gives the path and leaves out the source, as the text is now in the
  // file.
  EXPECT_EQ(first.answer.dump(), R"({"changed":true,"written":true,"path":"a.vhd"})") << first.text;
  EXPECT_EQ(read("a.vhd"), clean_entity);
  // The file already holds the formatted text, so changed is false and no write is reported,
  // although one was asked for.
  const Outcome again = call("format", McpJson{{"path", "a.vhd"}, {"write", true}});
  EXPECT_EQ(again.answer.dump(), R"({"changed":false,"written":false,"path":"a.vhd"})") << again.text;

  // A source with a path is written to that path; without one to buffer.vhd.
  const Outcome named = call("format", McpJson{{"source", messy_entity}, {"path", "new/b.vhd"}, {"write", true}});
  // The tool does not create missing directories; the same call goes through once new exists. The
  // fixture's own write() does create them, which is why the directory is made by hand here.
  EXPECT_TRUE(named.is_error) << "its directory does not exist: " << named.text;
  fs::create_directories("new");
  EXPECT_EQ(call("format", McpJson{{"source", messy_entity}, {"path", "new/b.vhd"}, {"write", true}}).answer["path"],
            "new/b.vhd");
  EXPECT_EQ(read("new/b.vhd"), clean_entity);
  EXPECT_EQ(call("format", McpJson{{"source", messy_entity}, {"write", true}}).answer["written"], true);
  EXPECT_EQ(read("buffer.vhd"), clean_entity);

  // Paths that leave the current directory are refused, and nothing outside changes.
  write(root() / "outside.vhd", messy_entity);
  // Both links lie inside work by name but lead out of it. A path such as up/outside.vhd is
  // relative and has no dot-dot, so a check on its spelling alone would let it pass.
  fs::create_symlink(root() / "outside.vhd", "link.vhd");
  fs::create_directory_symlink(root(), "up");
  struct Row {
    const char* name;
    std::string path;
  };
  // The path new/../../outside.vhd enters a directory that exists, returns to work and then climbs
  // to root. No file up/fresh.vhd exists yet, so its place can only be judged by following the
  // directory it would be created in.
  const std::vector<Row> rows = {
      {"dot-dot", "../outside.vhd"},
      {"dot-dot inside the path", "new/../../outside.vhd"},
      {"absolute", (root() / "outside.vhd").string()},
      {"a linked file", "link.vhd"},
      {"a linked directory", "up/outside.vhd"},
      {"a new file through a linked directory", "up/fresh.vhd"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome got = call("format", McpJson{{"source", messy_entity}, {"path", row.path}, {"write", true}});
    ASSERT_TRUE(got.is_error);
    EXPECT_EQ(got.text, row.path + ": outside the current directory; not written");
  }
  // Past a NUL byte the name reads as inside, but the system would stop at the byte.
  const std::string cut = "../fresh.vhd" + std::string(1, '\0') + "/../../work/a.vhd";
  const Outcome nul = call("format", McpJson{{"source", messy_entity}, {"path", cut}, {"write", true}});
  ASSERT_TRUE(nul.is_error);
  EXPECT_EQ(nul.text, cut + ": Invalid argument");
  // The rows send text that formatting would change, so a single write that got through would show
  // here as clean text.
  EXPECT_EQ(read(root() / "outside.vhd"), messy_entity);
  // Cut at the NUL byte, the name is ../fresh.vhd, which is this file. The row up/fresh.vhd would
  // create the same one.
  EXPECT_FALSE(fs::exists(root() / "fresh.vhd"));
  EXPECT_TRUE(fs::is_symlink("link.vhd"));

  // A link that stays inside is followed: the file it names is replaced, the link stays.
  write("real.vhd", messy_entity);
  fs::create_symlink("real.vhd", "alias.vhd");
  EXPECT_EQ(call("format", McpJson{{"path", "alias.vhd"}, {"write", true}}).answer["written"], true);
  EXPECT_EQ(read("real.vhd"), clean_entity);
  // Putting a new file in the place of alias.vhd would turn the link into a plain file and leave
  // real.vhd as it was, so both are checked.
  EXPECT_TRUE(fs::is_symlink("alias.vhd"));
}

TEST_F(McpTools, FormatNeverWritesAnExcludedPath) {
  write("dulko.yaml", "dulko:\n  exclude:\n    - 'vendor/*'\n");
  write("vendor/v.vhd", messy_entity);
  // Formatting an excluded file is answered; writing it is refused.
  EXPECT_EQ(call("format", McpJson{{"path", "vendor/v.vhd"}}).answer["source"], clean_entity);
  // The path lies inside the current directory and its text would change, so the exclusion is the
  // one thing that refuses this write.
  const Outcome got = call("format", McpJson{{"path", "vendor/v.vhd"}, {"write", true}});
  ASSERT_TRUE(got.is_error);
  EXPECT_EQ(got.text, "vendor/v.vhd: excluded by the configuration; not written");
  EXPECT_EQ(read("vendor/v.vhd"), messy_entity);
}

TEST_F(McpTools, ExplainRuleCards) {
  // certainty and by_default are JSON values and not strings, because a style rule has null for
  // both.
  struct Row {
    std::string rule;
    McpJson certainty;
    McpJson by_default;
    const char* layer;
  };
  const std::vector<Row> rows = {
      {"lint_740", "definite error", "on", "lint"},
      {"lint_001", "advisory", "off", "lint"},
      {"lint_600", "experimental", "off", "lint"},
      {"lint_602", "policy", "off", "lint"},
      {"lint_100", "definite error", "on", "lint"},
      {"entity_019", nullptr, nullptr, "style"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    const Outcome got = call("explain_rule", McpJson{{"rule", row.rule}});
    ASSERT_FALSE(got.is_error) << got.text;
    std::vector<std::string> keys;
    for (const auto& item : got.answer.items()) keys.push_back(item.key());
    // The same five keys come for both layers; a value that a rule does not have is null and its
    // key stays.
    EXPECT_EQ(keys, (std::vector<std::string>{"rule", "description", "certainty", "default", "layer"}));
    EXPECT_EQ(got.answer["rule"], row.rule);
    EXPECT_FALSE(got.answer["description"].get<std::string>().empty());
    EXPECT_EQ(got.answer["certainty"], row.certainty);
    EXPECT_EQ(got.answer["default"], row.by_default);
    EXPECT_EQ(got.answer["layer"], row.layer);
  }
  EXPECT_EQ(call("explain_rule", McpJson{{"rule", "lint_100"}}).answer["description"],
            "A name cannot be resolved to any declaration.");
  for (const McpJson& arguments : {McpJson{{"rule", "lint_999"}}, McpJson{{"rule", "LINT_740"}},
                                   McpJson{{"rule", "format"}}, McpJson{{"rule", 740}}, McpJson("lint_740")}) {
    SCOPED_TRACE(arguments.dump());
    const Outcome got = call("explain_rule", arguments);
    ASSERT_TRUE(got.is_error);
    // The message quotes the rule only if it was given as a string, so the number 740 is quoted as
    // nothing. The is_object test has to come first, because looking up a key in the bare string
    // "lint_740" would throw.
    const std::string rule = arguments.is_object() && arguments["rule"].is_string() ? arguments["rule"] : "";
    EXPECT_EQ(got.text, "no rule called '" + rule + "'");
  }
}

}  // namespace
}  // namespace dulko

// Loading configuration files: every failure text and warning, merging across files, JSON
// beside YAML, and inputs that must never crash the loader.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/rule_settings.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// Each test writes its files into a directory of its own.
class ConfigLoadingTest : public ::testing::Test {
 protected:
  // The counter starts again at 0 in each new process, so a run that was cut short can leave a
  // directory of the same name behind. Removing it before creating it keeps old files out of the
  // test.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(DULKO_BINARY_DIR) / "test_tmp" / "config_loading" /
           (std::string(info->name()) + "_" + std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode writes the bytes unchanged, which the tests with NUL bytes and invalid UTF-8
  // depend on. The stream closes when the function returns, so the file is complete before the
  // loader opens it. Writing the same name twice in one test replaces the earlier file.
  fs::path write(const std::string& name, std::string_view text) {
    fs::path p = dir_ / name;
    std::ofstream out(p, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return p;
  }

  // The order of the paths is the order of merging: what a later file sets is laid over the
  // earlier ones.
  static ConfigResult load(std::initializer_list<fs::path> paths) {
    std::vector<fs::path> list(paths);
    return load_config_files(list);
  }

  // A load error is recorded as a test failure, but the test runs on with a default Config, so
  // further failures after the first message may only be its consequences. Each call writes the
  // same file name, so a test can call this repeatedly but cannot merge two of these texts.
  Config load_ok(std::string_view yaml) {
    ConfigResult r = load({write("c.yaml", yaml)});
    if (auto* e = std::get_if<ConfigError>(&r)) {
      ADD_FAILURE() << e->message;
      return Config{};
    }
    return std::get<Config>(std::move(r));
  }

  // Returns just the message, after checking that the error names the file that was written. The
  // name can be chosen so that a test can try another extension. An empty result means that the
  // text loaded, and that is already recorded as a failure.
  std::string load_error(std::string_view yaml, const std::string& name = "c.yaml") {
    ConfigResult r = load({write(name, yaml)});
    auto* e = std::get_if<ConfigError>(&r);
    if (e == nullptr) {
      ADD_FAILURE() << "loaded without an error";
      return {};
    }
    EXPECT_EQ(e->path, dir_ / name);
    return e->message;
  }

  fs::path dir_;
  // GoogleTest builds a new fixture object for each test, so an ordinary member would be 0 every
  // time; a static one keeps counting within the process.
  static inline int counter_ = 0;
};

// Each row is a complete document with its exact message. The whole text is compared, so a change
// of wording in the loader must be repeated here.
TEST_F(ConfigLoadingTest, FailureTexts) {
  struct Row {
    const char* yaml;
    const char* message;
  };
  // A key without a value is null, so "rule:" fails just like "rule: 3", and "linesep:" reports
  // Null. The plain word yes is a string in the YAML core schema and therefore no valid boolean.
  // Paths are shown after their backslashes were turned round: the key rtl\x.vhd appears in the
  // message as rtl/x.vhd.
  const Row rows[] = {
      {"[1, 2]", "expected a mapping at the top level"},
      {"just text", "expected a mapping at the top level"},
      {"rule: 3", "`rule` must be a mapping"},
      {"rule:", "`rule` must be a mapping"},
      {"dulko:", "`dulko` must be a mapping"},
      {"dulko: [x]", "`dulko` must be a mapping"},
      {"dulko: {testbench_files: x}", "`testbench_files` must be a list of patterns"},
      {"dulko: {testbench_libraries: {}}", "`testbench_libraries` must be a list of library names"},
      {"dulko: {synchronizers: 1}", "`synchronizers` must be a list of entity names"},
      {"dulko: {exclude: build}", "`exclude` must be a list of patterns"},
      {"dulko: {reflow_comments: yes}", "`reflow_comments` must be true or false"},
      {"dulko: {testbench: {}}", "`dulko: testbench` needs a `rule` block"},
      {"dulko: {rtl: [rule]}", "`dulko: rtl` needs a `rule` block"},
      {"dulko: {rtl: {rule: {global: 1}}}", "settings of `global` must be a mapping"},
      {"pragma: {patterns: {open: \"x\"}}", "`pragma.patterns.open` must be a list"},
      {"pragma: {patterns: {open: [], close: 5}}", "`pragma.patterns.close` must be a list"},
      {"pragma: {patterns: {open: [1]}}", "pragma patterns must be strings"},
      {"pragma: {patterns: {open: [\"(\"]}}",
       "pragma pattern (: missing closing parenthesis at offset 1"},
      {"linesep: \"crlf\"", "linesep: unsupported value String(\"crlf\")"},
      {"linesep: 1", "linesep: unsupported value Number(1)"},
      {"linesep:", "linesep: unsupported value Null"},
      {"file_list: a.vhd", "`file_list` must be a list of files"},
      {"file_list: [1]", "`file_list` entries must be paths"},
      {"file_list: [{[a]: x}]", "`file_list` entries must be paths"},
      {"file_list: [{a.vhd: {rule: {port_007: {disable: 2}}}}]",
       "`port_007.disable` has an invalid value Number(2)"},
      {"file_rules: [3]", "`file_rules` entries must map a path to settings"},
      {"file_rules: [{7: {rule: {}}}]", "`file_rules` keys must be paths"},
      {"file_rules: [{\"a.vhd\": {}}]", "`file_rules.a.vhd` must contain `rule`"},
      {"file_rules: {\"rtl\\\\x.vhd\": 1}", "`file_rules.rtl/x.vhd` must contain `rule`"},
      {"file_rules: [{a.vhd: {rule: {group: 1}}}]", "`rule.group` must be a mapping"},
      {"local_rules: [x]", "`local_rules` must be a directory"},
      {"rule: {port_007: {severity: info}}",
       "`port_007.severity` has an invalid value String(\"info\")"},
  };
  // The trace adds the row's YAML to a failure; without it one could not tell which row broke, as
  // they share the same check.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.yaml);
    EXPECT_EQ(load_error(row.yaml), row.message);
  }
}

// Unknown keys do not stop the load: the rule settings between them still take effect. A key that
// is not a string, here the list [k], is reported with an empty name. The known key `exclude`
// raises no warning even though its list is empty.
TEST_F(ConfigLoadingTest, Warnings) {
  Config config = load_ok(
      "foo: 1\nrule: {port_007: {disable: true}}\ndulko: {bar: 2, exclude: []}\n"
      "? [k]\n: v\n");
  EXPECT_EQ(config.warnings,
            (std::vector<std::string>{"unknown top-level key `foo` ignored",
                                      "unknown `dulko` key `bar` ignored",
                                      "unknown top-level key `` ignored"}));
  EXPECT_EQ(config.rule_layers.at("port_007").disable, true);
}

// Of the two ids only port_07 is reported; lint_999 passes without a warning.
TEST_F(ConfigLoadingTest, UnknownRuleIdsWarnAfterCompilationUnlessLocalRules) {
  Config config = load_ok("rule: {port_07: {disable: true}, lint_999: {disable: false}}\n");
  EXPECT_EQ(config.warnings, (std::vector<std::string>{
                                 "rule `port_07` is not implemented by dulko; its settings are ignored"}));
  // After loading, the list of unknown ids is empty although one was found; callers learn of it
  // through the warnings alone.
  EXPECT_TRUE(config.unknown_rule_ids.empty());
  // The same unknown id is accepted silently once `local_rules` is set. The directory need not
  // exist for the load to succeed, as nothing here creates it.
  Config local = load_ok("local_rules: rules_dir\nrule: {port_07: {disable: true}}\n");
  EXPECT_TRUE(local.warnings.empty());
  EXPECT_EQ(local.local_rules, fs::path("rules_dir"));
}

TEST_F(ConfigLoadingTest, EmptyInputsGiveTheDefaults) {
  // Loading no files at all is a success, not an error, and gives a Config with nothing set.
  ConfigResult none = load({});
  ASSERT_TRUE(std::holds_alternative<Config>(none));
  const Config& config = std::get<Config>(none);
  EXPECT_TRUE(config.warnings.empty());
  EXPECT_TRUE(config.rule_layers.empty());
  EXPECT_TRUE(config.group_layers.empty());
  EXPECT_FALSE(config.global_layer.disable.has_value());
  // This number is tied to the built-in defaults: adding a style rule, or switching one on or off
  // by default, changes it.
  EXPECT_EQ(count_enabled_style_rules(config), 889u);
  // All of these texts parse to null. Null is accepted at the top level as an empty configuration,
  // whereas a list or a plain text there is refused.
  for (const char* text : {"", "# only a comment\n", "---\n", "~\n", "\n\n  \n"}) {
    SCOPED_TRACE(text);
    Config c = load_ok(text);
    EXPECT_TRUE(c.warnings.empty());
    EXPECT_TRUE(c.rule_layers.empty());
  }
}

TEST_F(ConfigLoadingTest, DulkoSection) {
  Config config = load_ok(
      "dulko:\n"
      "  synchronizers: [\"Sync_FF\", 3, \" Sync_* \", \"\"]\n"
      "  testbench_libraries: [TB_Lib]\n"
      "  testbench_files: [\".\\\\tb\\\\*.vhd\", \"././x\", 4]\n"
      "  exclude: [\"./build/\", \"\\\\\", \"gen\\\\\"]\n"
      "  reflow_comments: true\n"
      "  rtl: {rule: {global: {disable: true}}}\n");
  // Names are trimmed and put in lower case, and the number 3 is dropped. The empty string stays
  // in the list, in contrast to the exclude patterns below.
  EXPECT_EQ(config.synchronizers, (std::vector<std::string>{"sync_ff", "sync_*", ""}));
  EXPECT_EQ(config.testbench_libraries, (std::vector<std::string>{"tb_lib"}));
  EXPECT_EQ(config.testbench_files, (std::vector<std::string>{"tb/*.vhd", "x"}));
  // The second item is a single backslash in YAML. It turns into "/", loses that as a trailing
  // slash and is dropped as empty, which leaves two patterns out of three.
  EXPECT_EQ(config.exclude, (std::vector<std::string>{"build", "gen"}));
  EXPECT_TRUE(config.format_settings.reflow_comments);
  // The section stores what stands inside its `rule` block, so the printed value starts at
  // `global` and not at `rule`.
  ASSERT_EQ(config.sections.count("rtl"), 1u);
  EXPECT_EQ(config.sections.at("rtl").debug_string(),
            "Mapping {\"global\": Mapping {\"disable\": Bool(true)}}");
  // The section's rule block is not applied to the configuration itself.
  EXPECT_FALSE(config.global_layer.disable.has_value());
}

// The two kinds of list merge differently. With exclude lists [one] and [two] only "two" remains,
// but the file lists of both files are joined in load order.
TEST_F(ConfigLoadingTest, LaterFilesReplaceListsButAppendFileLists) {
  fs::path a = write("a.yaml", "dulko: {exclude: [one], synchronizers: [s1]}\nfile_list: [\"src\\\\a.vhd\"]\n");
  fs::path b = write("b.yaml", "dulko: {exclude: [two], synchronizers: [s2]}\nfile_list: [b.vhd]\n");
  ConfigResult r = load({a, b});
  ASSERT_TRUE(std::holds_alternative<Config>(r));
  const Config& config = std::get<Config>(r);
  EXPECT_EQ(config.exclude, (std::vector<std::string>{"two"}));
  EXPECT_EQ(config.synchronizers, (std::vector<std::string>{"s2"}));
  ASSERT_EQ(config.file_list.size(), 2u);
  EXPECT_EQ(config.file_list[0].path, "src/a.vhd");
  // Each entry remembers the configuration file it came from, so entries of a merged list can
  // still be told apart by origin.
  EXPECT_EQ(config.file_list[0].source, a);
  EXPECT_EQ(config.file_list[1].path, "b.vhd");
  EXPECT_EQ(config.file_list[1].source, b);
  // An empty list empties it.
  fs::path c = write("c2.yaml", "dulko: {exclude: [], synchronizers: []}\n");
  // An empty list counts as a setting of its own, different from a missing key: c2.yaml clears
  // what a.yaml had set.
  ConfigResult r2 = load({a, c});
  EXPECT_TRUE(std::get<Config>(r2).exclude.empty());
  EXPECT_TRUE(std::get<Config>(r2).synchronizers.empty());
}

// Settings of one rule merge key by key. The second file names only spaces_before, so spaces_after
// and disable from the first file stay in force.
TEST_F(ConfigLoadingTest, RuleLayersMergeAcrossFiles) {
  fs::path a = write("a.yaml", "rule: {port_007: {spaces_after: 2, disable: true}}\n");
  fs::path b = write("b.yaml", "rule: {port_007: {spaces_before: 3}}\n");
  ConfigResult r = load({a, b});
  // The reference points into r, so r has to stay alive and unchanged while config is used. If the
  // load failed, std::get throws and the test ends there.
  const Config& config = std::get<Config>(r);
  auto resolved = resolve_rule_settings(config, "port_007");
  ASSERT_TRUE(resolved);
  EXPECT_FALSE(resolved->enabled);
  EXPECT_EQ(resolved->options.at("spaces_after").debug_string(), "Number(2)");
  EXPECT_EQ(resolved->options.at("spaces_before").debug_string(), "Number(3)");
}

// The first file merely causes a warning, so the load reaches the second one. The result holds
// either a Config or an error, which means that the first file's warning is not returned here.
TEST_F(ConfigLoadingTest, FailureInASecondFileNamesIt) {
  fs::path a = write("a.yaml", "foo: 1\n");
  fs::path b = write("b.yaml", "rule: 1\n");
  ConfigResult r = load({a, b});
  ASSERT_TRUE(std::holds_alternative<ConfigError>(r));
  EXPECT_EQ(std::get<ConfigError>(r).path, b);
  EXPECT_EQ(std::get<ConfigError>(r).message, "`rule` must be a mapping");
}

TEST_F(ConfigLoadingTest, PragmaPatterns) {
  fs::path a = write("a.yaml", "pragma: {patterns: {open: [\"^a\"], close: [\"^b\"]}}\n");
  fs::path keep = write("keep.yaml", "pragma: {patterns: {open: [], close: []}}\n");
  // The backslashes pass through two levels of escaping: four in the C++ literal are two in the
  // YAML text, and YAML's double quotes reduce these to one, giving the expression ^\s*--\s*begin.
  fs::path open_only = write("open.yaml", "pragma: {patterns: {open: [\"^\\\\s*--\\\\s*begin\"]}}\n");
  // When a later file gives both lists empty, the patterns of the earlier file stay. Here an empty
  // list does not clear anything, unlike `exclude`.
  Config kept = std::get<Config>(load({a, keep}));
  ASSERT_TRUE(kept.pragma_patterns);
  EXPECT_EQ(kept.pragma_patterns->open, (std::vector<std::string>{"^a"}));
  EXPECT_EQ(kept.pragma_patterns->close, (std::vector<std::string>{"^b"}));
  // One non-empty list is enough to replace the pair as a whole. Since open.yaml has no `close`,
  // that list ends up empty and "^b" does not carry over.
  Config replaced = std::get<Config>(load({a, open_only}));
  ASSERT_TRUE(replaced.pragma_patterns);
  EXPECT_EQ(replaced.pragma_patterns->open, (std::vector<std::string>{"^\\s*--\\s*begin"}));
  EXPECT_TRUE(replaced.pragma_patterns->close.empty());
  // The raw value is merged key by key; arrays are replaced whole.
  ASSERT_TRUE(replaced.raw_pragma);
  EXPECT_EQ(replaced.raw_pragma->dump(),
            R"({"patterns":{"open":["^\\s*--\\s*begin"],"close":["^b"]}})");
  EXPECT_FALSE(load_ok("pragma: {}\n").pragma_patterns.has_value());
}

TEST_F(ConfigLoadingTest, IndentSectionsMergeInFileOrder) {
  fs::path a = write("a.yaml", "indent: {tokens: {if_statement: {if_keyword: {after: \"+1\"}}}}\n");
  fs::path b = write("b.yaml", "indent: {tokens: {if_statement: {else_keyword: {token: 0}}}, x: [1]}\n");
  Config config = std::get<Config>(load({a, b}));
  ASSERT_TRUE(config.raw_indent);
  // The merge goes down through nested mappings: both files add to `if_statement`, and the keys of
  // the first file come first. Value types survive as well, so "+1" stays a string and 0 a number.
  EXPECT_EQ(config.raw_indent->dump(),
            R"({"tokens":{"if_statement":{"if_keyword":{"after":"+1"},"else_keyword":{"token":0}}},"x":[1]})");
  // A value JSON cannot hold is dropped without a message.
  Config dropped = load_ok("indent: {? [1] : 2}\n");
  // JSON objects need keys that can be written as strings, and a list cannot. The one bad key
  // costs the whole section, not just its own entry.
  EXPECT_FALSE(dropped.raw_indent.has_value());
  EXPECT_TRUE(dropped.warnings.empty());
}

TEST_F(ConfigLoadingTest, LineSeparator) {
  // The YAML text holds a backslash and an n within double quotes, which YAML turns into a real
  // line feed. The setting is thus compared with the character itself, not with a name such as
  // "crlf", which is refused above.
  EXPECT_EQ(load_ok("linesep: \"\\n\"\n").format_settings.line_separator, LineSeparator::Lf);
  EXPECT_EQ(load_ok("linesep: \"\\r\\n\"\n").format_settings.line_separator, LineSeparator::Crlf);
  // Unset is a state of its own and is not filled with a default while loading.
  EXPECT_FALSE(load_ok("{}\n").format_settings.line_separator.has_value());
}

TEST_F(ConfigLoadingTest, FileRulesAndFileListRules) {
  Config one = load_ok("file_rules: {\"rtl\\\\*.vhd\": {rule: {port_007: {disable: true}}}}\n");
  ASSERT_EQ(one.file_rules.size(), 1u);
  // The backslash is turned round in the pattern too, so rules written with either separator match
  // the same paths.
  EXPECT_EQ(one.file_rules[0].pattern, "rtl/*.vhd");
  EXPECT_EQ(one.file_rules[0].rule.debug_string(),
            "Mapping {\"port_007\": Mapping {\"disable\": Bool(true)}}");
  // The block is only checked, not applied to the configuration.
  EXPECT_TRUE(one.rule_layers.empty());

  Config list = load_ok(
      "file_list: [\"src\\\\top.vhd\", {\"tb/tb.vhd\": {rule: {global: {disable: true}}}, "
      "\"c.vhd\": {other: 1}}]\n");
  // Two list entries give three files, because a mapping adds one file for each of its keys.
  ASSERT_EQ(list.file_list.size(), 3u);
  EXPECT_EQ(list.file_list[0].path, "src/top.vhd");
  EXPECT_EQ(list.file_list[1].path, "tb/tb.vhd");
  EXPECT_EQ(list.file_list[2].path, "c.vhd");
  // Only tb/tb.vhd has a `rule` block and thus becomes a file rule as well. The entry with `other`
  // is still listed as a file, and its unknown key is ignored without a warning.
  ASSERT_EQ(list.file_rules.size(), 1u);
  EXPECT_EQ(list.file_rules[0].pattern, "tb/tb.vhd");
  EXPECT_TRUE(list.warnings.empty());
}

TEST_F(ConfigLoadingTest, LocalRulesPathIsExpanded) {
  ::setenv("DULKO_TEST_RULES_DIR", "/opt/rules", 1);
  // The variable is expanded during the load, so it must be set beforehand. It stays set for the
  // rest of the process, which its unusual name keeps from disturbing other tests.
  Config config = load_ok("local_rules: \"$DULKO_TEST_RULES_DIR/extra\"\n");
  ASSERT_TRUE(config.local_rules);
  EXPECT_EQ(*config.local_rules, fs::path("/opt/rules/extra"));
}

// The same settings are written in both notations and compared field by field. Anything added to
// one text has to be added to the other, or the comparison fails for a reason that has nothing to
// do with the readers.
TEST_F(ConfigLoadingTest, JsonAndYamlFilesLoadEqually) {
  const std::string yaml =
      "rule:\n  global: {indent_size: 4}\n  group: {case: {case: upper}}\n"
      "  port_007: {spaces_after: 2, severity: warning}\n"
      "dulko: {exclude: [build], synchronizers: [Sync]}\n"
      "file_list: [a.vhd, {b.vhd: {rule: {port_007: {disable: true}}}}]\n"
      "pragma: {patterns: {open: [\"^x\"]}}\nlinesep: \"\\n\"\nextra: 1\n";
  const std::string json =
      "{\"rule\": {\"global\": {\"indent_size\": 4}, \"group\": {\"case\": {\"case\": \"upper\"}},"
      " \"port_007\": {\"spaces_after\": 2, \"severity\": \"warning\"}},"
      " \"dulko\": {\"exclude\": [\"build\"], \"synchronizers\": [\"Sync\"]},"
      " \"file_list\": [\"a.vhd\", {\"b.vhd\": {\"rule\": {\"port_007\": {\"disable\": true}}}}],"
      " \"pragma\": {\"patterns\": {\"open\": [\"^x\"]}}, \"linesep\": \"\\n\", \"extra\": 1}";
  Config from_yaml = std::get<Config>(load({write("dulko.yaml", yaml)}));
  Config from_json = std::get<Config>(load({write("dulko.json", json)}));
  // Turns a layer into text so that one comparison covers all of it and a failure shows both
  // sides. An unset flag is written differently from false: a layer with disable true and no
  // severity ends in "d1e-".
  auto layer_text = [](const RuleSettings& l) {
    std::string out;
    for (const auto& [k, v] : l.options) out += k + "=" + v.debug_string() + ";";
    out += l.disable ? (*l.disable ? "d1" : "d0") : "d-";
    out += l.severity_error ? (*l.severity_error ? "e1" : "e0") : "e-";
    return out;
  };
  EXPECT_EQ(layer_text(from_yaml.global_layer), layer_text(from_json.global_layer));
  EXPECT_EQ(layer_text(from_yaml.group_layers.at("case")), layer_text(from_json.group_layers.at("case")));
  EXPECT_EQ(layer_text(from_yaml.rule_layers.at("port_007")),
            layer_text(from_json.rule_layers.at("port_007")));
  EXPECT_EQ(from_yaml.exclude, from_json.exclude);
  EXPECT_EQ(from_yaml.synchronizers, from_json.synchronizers);
  // The size is checked with ASSERT because the next lines index into the lists; reading past the
  // end would be undefined behaviour and not a clean failure.
  ASSERT_EQ(from_json.file_list.size(), 2u);
  EXPECT_EQ(from_yaml.file_list[1].path, from_json.file_list[1].path);
  EXPECT_EQ(from_yaml.file_rules[0].rule, from_json.file_rules[0].rule);
  EXPECT_EQ(from_yaml.pragma_patterns->open, from_json.pragma_patterns->open);
  EXPECT_EQ(from_yaml.raw_pragma, from_json.raw_pragma);
  EXPECT_EQ(from_yaml.format_settings.line_separator, from_json.format_settings.line_separator);
  EXPECT_EQ(from_yaml.warnings, from_json.warnings);
  // Comparing the two lists with each other would also pass if both were empty, so one of them is
  // pinned to its exact content.
  EXPECT_EQ(from_json.warnings, (std::vector<std::string>{"unknown top-level key `extra` ignored"}));
  // A JSON array at the top level, and YAML text in a file named .json.
  EXPECT_EQ(load_error("[{\"rule\": {}}]", "x.json"), "expected a mapping at the top level");
  // The extension does not force the JSON reader: text that is not JSON is still read as YAML.
  ConfigResult yaml_in_json = load({write("y.json", "rule: {port_007: {disable: true}}\n")});
  EXPECT_TRUE(std::holds_alternative<Config>(yaml_in_json));
}

TEST_F(ConfigLoadingTest, BadInputsGiveClearErrors) {
  // A file that does not exist, a directory, bytes that are not UTF-8.
  ConfigResult missing = load({dir_ / "missing.yaml"});
  ASSERT_TRUE(std::holds_alternative<ConfigError>(missing));
  // This text and "Is a directory" below are the usual POSIX wordings for these errors.
  EXPECT_EQ(std::get<ConfigError>(missing).message, "No such file or directory");
  ConfigResult directory = load({dir_});
  ASSERT_TRUE(std::holds_alternative<ConfigError>(directory));
  EXPECT_EQ(std::get<ConfigError>(directory).message, "Is a directory");
  std::string binary;
  // 37 is odd, so the product runs through all 256 byte values before it repeats. The fifth byte
  // is already 4 * 37 = 148, or 0x94, a UTF-8 continuation byte with no lead byte before it.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 37) & 0xFF));
  EXPECT_EQ(load_error(binary, "bin.yaml"), "stream did not contain valid UTF-8");
  // Valid UTF-8 that is still no YAML: control characters and NUL bytes.
  std::string controls("a: \x01\x02\x00\x03\n", 9);
  // The length is passed explicitly because the text contains a NUL, at which a plain C string
  // would end. The ninth byte is the literal's own terminator, so the file also ends in a NUL.
  std::string message = load_error(controls, "ctl.yaml");
  EXPECT_FALSE(message.empty());
  // The message must not repeat control bytes from the input, since it is meant to be printed. The
  // cast matters where char is signed: bytes from 0x80 up would otherwise be negative and fail the
  // check.
  for (char c : message) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << message;
  EXPECT_FALSE(load_error("rule: {port_007: [1, 2}\n").empty());
  EXPECT_NE(load_error(std::string(5000, '[') + std::string(5000, ']')).find("nesting"),
            std::string::npos);
  std::string deep_block;
  // Each line is indented one space more than the one before, so every dash opens a list inside
  // the previous one and the text reaches 400 levels without a single bracket.
  for (int i = 0; i < 400; ++i) deep_block += std::string(static_cast<std::size_t>(i), ' ') + "- \n";
  EXPECT_FALSE(load_error(deep_block, "deep.yaml").empty());
}

TEST_F(ConfigLoadingTest, LargeFileLoads) {
  // About 10 MB: a long file list under a rule block.
  std::string text = "rule: {port_007: {disable: true}}\nfile_list:\n";
  // The reserve is larger than the loop's limit because the last line added may pass it; so the
  // text grows without being copied.
  text.reserve(10'500'000);
  while (text.size() < 10'000'000) text += "  - src/some/deeper/directory/file_name.vhd\n";
  Config config = load_ok(text);
  // One line has 44 bytes, so 10,000,000 bytes hold about 227,000 entries. The bound lies a little
  // below that, and a shorter limit or a longer line would need a new one.
  EXPECT_GT(config.file_list.size(), 200'000u);
  EXPECT_EQ(config.rule_layers.at("port_007").disable, true);
}

}  // namespace
}  // namespace dulko

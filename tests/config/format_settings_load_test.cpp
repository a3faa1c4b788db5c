// Formatter settings as loading leaves them: the empty configuration, and a project file that
// sets every family of formatter settings and one file rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "config/config.hpp"
#include "config/format_settings.hpp"
#include "config/per_file.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

// A load error is reported with its path and message, and a default Config is returned so that the
// calling test can go on to its own checks.
Config load(std::vector<std::filesystem::path> paths) {
    ConfigResult result = load_config_files(paths);
    if (auto* error = std::get_if<ConfigError>(&result)) {
        ADD_FAILURE() << error->path << ": " << error->message;
        return Config{};
    }
    return std::get<Config>(std::move(result));
}

// An empty path list is valid input and not an error: the result equals the built-in defaults,
// with no warnings.
TEST(FormatSettingsLoaded, NoFilesGiveTheDefaultsWithoutWarnings) {
    const Config config = load({});
    EXPECT_TRUE(config.warnings.empty());
    EXPECT_EQ(config.format_settings, default_format_settings());
}

TEST(FormatSettingsLoaded, AProjectFileReachesEveryFamily) {
    const Config config = load({std::filesystem::path(DULKO_FIXTURES) / "config/formatter.yaml"});
    const FormatSettings& fs = config.format_settings;
    EXPECT_EQ(fs.indent_size, 4U);
    EXPECT_TRUE(fs.smart_tabs);
    EXPECT_EQ(fs.line_length, 100U);
    EXPECT_EQ(fs.line_separator, LineSeparator::Lf);
    // The count is asserted before the first element is read, since indexing an empty vector is
    // undefined. The same is done for the region patterns below.
    ASSERT_EQ(fs.spacing_overrides.size(), 1U);
    EXPECT_EQ(fs.spacing_overrides[0].kind, SpacingKind::AtLeast);
    EXPECT_EQ(fs.spacing_overrides[0].spaces, 2U);
    EXPECT_EQ(fs.keyword_case_by_construct.at("entity"),
              (std::vector<ConstructKeywordCase>{{NodeKind::EntityDeclaration, KeywordCase::Upper}}));
    EXPECT_EQ(fs.same_line_close_kinds, std::vector<NodeKind>{NodeKind::GenericClause});
    EXPECT_FALSE(fs.alignment[9].enabled);
    EXPECT_TRUE(fs.blank_lines.allow_library_clause);
    ASSERT_TRUE(fs.blank_lines.region_patterns.has_value());
    ASSERT_EQ(fs.blank_lines.region_patterns->open.size(), 1U);
    EXPECT_TRUE(fs.blank_lines.region_patterns->open[0].is_match("-- pragma off"));
    // Levels are held per node kind and slot, so the body of a process can sit at 2 while its end
    // keyword sits at 1.
    EXPECT_EQ(fs.indent_table.level(NodeKind::ProcessStatement, IndentSlot::Body), 2);
    EXPECT_EQ(fs.indent_table.level(NodeKind::ProcessStatement, IndentSlot::EndKeyword), 1);
    // A setting that cannot be honoured does not fail the load. It leaves exactly one warning, and
    // the other settings in the file still take effect.
    EXPECT_EQ(config.warnings, std::vector<std::string>{
                                   "indent.tokens: settings for if_statement.else_keyword are not supported and are ignored"});

    // A path matched by the file rule gets a configuration of its own, which owned() reports. It
    // starts from the project's values, so indent_size stays 4 while the allowed blank lines
    // become 255. The path rtl/top.vhd matches no rule and owns nothing.
    const ConfigRef tb = config_for_file(config, "tb/top_tb.vhd");
    ASSERT_TRUE(tb.owned());
    EXPECT_EQ(tb->format_settings.line_length, 100U);  // length_001 still decides over global
    EXPECT_EQ(tb->format_settings.blank_lines.blank_lines_allowed, 255U);
    EXPECT_EQ(tb->format_settings.indent_size, 4U);
    EXPECT_FALSE(config_for_file(config, "rtl/top.vhd").owned());
}

}  // namespace
}  // namespace dulko

// The design index: ports by direction, architectures, instances, the store rules across
// files, and that merging per-file indexes in order equals indexing all files at once.

#include "lint/design_index.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "../cli/cli_runner.hpp"
#include "document/document.hpp"

namespace dulko {
namespace {

// Texts are added in argument order, since which file comes first decides some of the store rules.
// Each document is a temporary that ends with its add call, so the design must not point into it.
Design index_of(std::initializer_list<std::string> texts) {
  Design design;
  for (const std::string& text : texts) add_to_design_index(design, build_document(text));
  return design;
}

TEST(DesignIndex, PortModesAndOrder) {
  const Design design = index_of({
      "entity e is port (a, b : inout bit; c : out bit; d : bit; e : buffer bit; f : linkage bit;"
      " g : in bit := '0'); end;\n"});
  ASSERT_TRUE(design.entities.contains("e"));
  const Ports& ports = design.entities.at("e");
  EXPECT_EQ(ports.order, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
  // An inout port stands in both sets, so a and b appear here and among the reading ports, while
  // out and buffer count as driving only.
  EXPECT_EQ(ports.driving, (std::set<std::string>{"a", "b", "c", "e"}));
  // d is written without a mode, which VHDL takes as in. The linkage port f is indexed as reading.
  EXPECT_EQ(ports.reading, (std::set<std::string>{"a", "b", "d", "f", "g"}));
  EXPECT_TRUE(ports.from_entity);
}

TEST(DesignIndex, GenericsAreNotPorts) {
  const Design design = index_of({"entity e is generic (w : natural := 4); port (x : out bit); end;\n"});
  // The generic w must not appear, or it would shift the positions that a positional port map
  // relies on.
  EXPECT_EQ(design.entities.at("e").order, std::vector<std::string>{"x"});
}

TEST(DesignIndex, EntityWinsOverComponentInEitherOrder) {
  const std::string component =
      "package p is component Foo is port (z : in bit); end component; end package;\n";
  const std::string entity = "entity FOO is port (q : out bit); end;\n";
  // Component first, the entity has to replace what is stored; entity first, the later component
  // must leave it alone. Foo and FOO both land under the key foo, as names are folded to lower
  // case.
  for (const Design& design : {index_of({component, entity}), index_of({entity, component})}) {
    ASSERT_TRUE(design.entities.contains("foo"));
    EXPECT_TRUE(design.entities.at("foo").from_entity);
    EXPECT_EQ(design.entities.at("foo").order, std::vector<std::string>{"q"});
  }
  // Of two entities of one name the first stays.
  const Design twice = index_of({entity, "entity foo is port (r : in bit); end;\n"});
  // Port r here would mean that the second entity had overwritten the first.
  EXPECT_EQ(twice.entities.at("foo").order, std::vector<std::string>{"q"});
  // Only components: the first one.
  const Design components = index_of({component, "package p2 is component foo port (y : bit); end component; end;\n"});
  EXPECT_FALSE(components.entities.at("foo").from_entity);
  EXPECT_EQ(components.entities.at("foo").order, std::vector<std::string>{"z"});
}

// The architecture rtl of fifo is given twice in different case, so its labels must gather in one
// map. The label u3 names two different units and u4 the same unit twice. The merge test uses this
// text as well.
constexpr const char* instances_text = R"(architecture RTL of Fifo is
begin
  u1 : entity work.ram(rtl) port map (a => s);
  u2 : component ram port map (s);
  g : if true generate
    u3 : ram port map (a => s);
  else generate
    u3 : rom port map (a => s);
  end generate;
  u4 : ram port map (a => s);
  u4 : ram port map (a => t);
end;
architecture rtl of fifo is
begin
  u9 : configuration work.cfg port map (a => s);
end;
architecture empty of fifo is begin end;
)";

TEST(DesignIndex, ArchitecturesAndInstances) {
  const Design design = index_of({instances_text});
  EXPECT_EQ(design.architectures.at("fifo"), (std::set<std::string>{"empty", "rtl"}));
  ASSERT_TRUE(design.instances.contains("fifo.rtl"));
  const InstanceMap& rtl = design.instances.at("fifo.rtl");
  // The library prefix and the architecture in parentheses are dropped: work.ram(rtl) is stored as
  // ram.
  EXPECT_EQ(rtl.at("u1"), std::optional<std::string>("ram"));
  EXPECT_EQ(rtl.at("u2"), std::optional<std::string>("ram"));
  // u3 is ram in one generate branch and rom in the other, so the label stays in the map without a
  // unit. Were it erased, at() would throw.
  EXPECT_EQ(rtl.at("u3"), std::nullopt);
  // Repeating a label with the same unit is no conflict, so u4 keeps ram.
  EXPECT_EQ(rtl.at("u4"), std::optional<std::string>("ram"));
  // u9 comes from the second body of rtl, and a configuration instance is stored under the
  // configuration's own name.
  EXPECT_EQ(rtl.at("u9"), std::optional<std::string>("cfg"));
  // An architecture without instances still gets an entry, an empty map.
  EXPECT_TRUE(design.instances.at("fifo.empty").empty());
  EXPECT_EQ(design.instances.size(), 2u);
}

TEST(DesignIndex, FilesWithSyntaxErrorsAndUnreadableFilesAddNothing) {
  // The port list lacks its closing parenthesis, and the file then adds nothing, not even the
  // entity's name.
  EXPECT_EQ(index_of({"entity broken is port (a : in bit; end;\n"}), Design{});
  // A device would never end: it is passed over unread.
  const std::vector<std::filesystem::path> paths = {"/nonexistent/dulko/a.vhd", "/dev/zero"};
  EXPECT_EQ(build_design_index(paths), Design{});
  EXPECT_EQ(build_design_index({}), Design{});
  // A regular file whose read fails (this process's memory at address 0) is passed over;
  // the files around it are indexed.
  testing::TempDir dir;
  const std::vector<std::filesystem::path> mixed = {
      "/proc/self/mem", dir.write("a.vhd", "entity a is port (x : in bit); end;\n"), "/proc/self/mem"};
  const Design design = build_design_index(mixed);
  EXPECT_EQ(design.entities.size(), 1u);
  EXPECT_TRUE(design.entities.contains("a"));
}

TEST(DesignIndex, MergingPerFileIndexesEqualsOneIndex) {
  // The order matters: a component comes before its entity, a second entity foo comes too late to
  // count, and architecture a is spread over two files that disagree about u1.
  const std::vector<std::string> files = {
      "package p is component foo port (z : in bit); end component; end;\n",
      "entity foo is port (q : out bit); end;\narchitecture a of foo is begin u1 : entity work.x port map (q); end;\n",
      "architecture a of foo is begin u1 : y port map (q); u2 : y port map (q); end;\n",
      "architecture b of foo is begin u1 : y port map (q); end;\nentity foo is port (r : in bit); end;\n",
      instances_text};
  Design all;
  for (const std::string& text : files) add_to_design_index(all, build_document(text));
  Design merged;
  for (const std::string& text : files) {
    Design part;
    add_to_design_index(part, build_document(text));
    // Parts are merged in file order, as the first entity of a name stays.
    merge_design_index(merged, std::move(part));
  }
  EXPECT_EQ(merged, all);
  // u1 is x in the second file and y in the third, so a merge has to turn two settled labels into
  // an undecided one.
  EXPECT_EQ(all.instances.at("foo.a").at("u1"), std::nullopt);
  EXPECT_EQ(all.instances.at("foo.a").at("u2"), std::optional<std::string>("y"));

  testing::TempDir dir;
  std::vector<std::filesystem::path> paths;
  for (std::size_t i = 0; i < files.size(); ++i) paths.push_back(dir.write("f" + std::to_string(i) + ".vhd", files[i]));
  // The same texts read from disk, in the same order, must give the same index.
  EXPECT_EQ(build_design_index(paths), all);
}

}  // namespace
}  // namespace dulko

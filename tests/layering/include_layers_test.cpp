// Every quoted include of the program's sources, the tree library's and the analysis
// library's is read and must stay in its own layer or reach one that its layer links,
// directly or through others. The layers and their links are the build's own, which it
// writes to layer_graph.txt when it is configured.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../build_facts.hpp"
#include "../cli/cli_runner.hpp"
#include "../test_files.hpp"

namespace include_layers {
namespace {

namespace fs = std::filesystem;

struct Layer {
  std::string name;
  // The folder (or the one file) the layer's sources are in, from the source root.
  fs::path path;
  // Where its includes are named from.
  fs::path root;
  std::vector<std::string> links;
};

// One layer a line: "name path include-root linked-layer...".
std::vector<Layer> read_layer_graph(const std::string& text) {
  std::vector<Layer> layers;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    Layer layer;
    std::string path;
    std::string root;
    if (!(fields >> layer.name >> path >> root)) continue;
    layer.path = path;
    layer.root = root;
    for (std::string link; fields >> link;) layer.links.push_back(link);
    layers.push_back(std::move(layer));
  }
  return layers;
}

bool within(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// The layer whose path holds `file` (a path from the source root), or none; a layer's
// path inside another's wins.
const Layer* layer_of(const std::vector<Layer>& layers, const fs::path& file) {
  const Layer* found = nullptr;
  for (const Layer& layer : layers) {
    const bool holds = file == layer.path || within(file, layer.path);
    if (holds && (found == nullptr || within(layer.path, found->path))) found = &layer;
  }
  return found;
}

// Every wrong include under `source_root` as "file:line: ...", files from the source root,
// and every layer that links itself through others.
std::vector<std::string> wrong_includes(const fs::path& source_root, const std::vector<Layer>& layers) {
  std::vector<std::string> wrong;
  std::map<std::string, std::set<std::string>> below;
  for (const Layer& layer : layers) {
    std::set<std::string>& reach = below[layer.name];
    std::vector<std::string> pending = layer.links;
    while (!pending.empty()) {
      const std::string next = pending.back();
      pending.pop_back();
      if (!reach.insert(next).second) continue;
      for (const Layer& other : layers) {
        if (other.name == next) pending.insert(pending.end(), other.links.begin(), other.links.end());
      }
    }
    if (reach.count(layer.name) != 0) wrong.push_back(layer.name + " links itself through the layers it links");
  }

  std::vector<fs::path> files;
  for (const Layer& layer : layers) {
    const fs::path start = source_root / layer.path;
    std::error_code error;
    if (fs::is_regular_file(start, error)) {
      files.push_back(layer.path);
      continue;
    }
    if (!fs::is_directory(start, error)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(start)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".cpp" || extension == ".hpp" || extension == ".def")) {
        files.push_back(entry.path().lexically_relative(source_root));
      }
    }
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());

  const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const fs::path& file : files) {
    const Layer* own = layer_of(layers, file);
    if (own == nullptr) continue;
    std::ifstream in(source_root / file);
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include_line)) continue;
      const std::string named = match[1];
      const std::string where = file.generic_string() + ":" + std::to_string(number) + ": \"" + named + "\" ";
      // A quoted include is looked for beside the file first, then under the include roots.
      std::vector<const Layer*> reached;
      const fs::path beside = (file.parent_path() / named).lexically_normal();
      if (fs::is_regular_file(source_root / beside)) {
        reached.push_back(layer_of(layers, beside));
      } else {
        for (const Layer& layer : layers) {
          const fs::path candidate = (layer.root / named).lexically_normal();
          if (within(candidate, layer.path) && fs::is_regular_file(source_root / candidate)) reached.push_back(&layer);
        }
      }
      if (reached.empty() || reached.front() == nullptr) {
        wrong.push_back(where + "names no file of a layer");
      } else if (reached.size() > 1) {
        wrong.push_back(where + "names files of both " + reached[0]->name + " and " + reached[1]->name);
      } else if (reached.front() != own && below[own->name].count(reached.front()->name) == 0) {
        wrong.push_back(where + "reaches " + reached.front()->name + ", which " + own->name + " does not link");
      }
    }
  }
  return wrong;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(IncludeLayersTest, EveryIncludeOfTheSourcesGoesDown) {
  const std::string graph = dulko::testing::read_file(std::string(DULKO_BINARY_DIR) + "/layer_graph.txt");
  const std::vector<Layer> layers = read_layer_graph(graph);
  // The tree library, the analysis library, the program's layers and its entry.
  std::set<std::string> names;
  for (const Layer& layer : layers) names.insert(layer.name);
  for (const char* name : {"treelex", "semantic", "dulko_base", "dulko_rules", "dulko_cli", "dulko"}) {
    EXPECT_EQ(names.count(name), 1u) << name;
  }
  const std::vector<std::string> wrong = wrong_includes(DULKO_SOURCE_DIR, layers);
  EXPECT_TRUE(wrong.empty()) << joined(wrong);
}

TEST(IncludeLayersTest, BuildGraphRejectsAPlantedUpwardInclude) {
  // The build's own layers over a small tree: the configuration includes a rule header.
  const std::vector<Layer> layers =
      read_layer_graph(dulko::testing::read_file(std::string(DULKO_BINARY_DIR) + "/layer_graph.txt"));
  const dulko::testing::TempDir tree;
  tree.write("src/rules/engine.hpp", "#pragma once\n");
  tree.write("src/config/planted.cpp", "// planted\n#include <string>\n#include \"rules/engine.hpp\"\n");
  tree.write("src/rules/user.cpp", "#include \"config/planted.hpp\"\n");
  tree.write("src/config/planted.hpp", "#pragma once\n");
  EXPECT_EQ(joined(wrong_includes(tree.path(), layers)),
            "src/config/planted.cpp:3: \"rules/engine.hpp\" reaches dulko_rules, which dulko_config does not link\n");
}

TEST(IncludeLayersTest, IncludesUpSidewaysOrNowhereAreReported) {
  // low <- mid, low <- side, mid and side <- top; lib (a tree library) links nothing.
  const std::string graph =
      "lib lib/src lib/src\n"
      "low src/low src lib\n"
      "mid src/mid src low\n"
      "side src/side src low\n"
      "top src/top.cpp src mid side\n";
  const std::vector<Layer> layers = read_layer_graph(graph);
  struct Case {
    const char* file;
    const char* text;
    const char* wrong;
  };
  const Case cases[] = {
      {"src/mid/down.cpp", "#include \"low/a.hpp\"\n#include \"mid/b.hpp\"\n#include \"t/lib.hpp\"\n", ""},
      {"src/top.cpp", "#include \"low/a.hpp\"\n#include \"side/s.hpp\"\n", ""},
      {"src/mid/beside.cpp", "#include \"b.hpp\"\n", ""},
      {"src/low/up.cpp", "\n#include \"mid/b.hpp\"\n",
       "src/low/up.cpp:2: \"mid/b.hpp\" reaches mid, which low does not link\n"},
      {"src/mid/sideways.cpp", "  #  include \"side/s.hpp\"  // the sibling\n",
       "src/mid/sideways.cpp:1: \"side/s.hpp\" reaches side, which mid does not link\n"},
      {"lib/src/t/up.cpp", "#include \"low/a.hpp\"\n",
       "lib/src/t/up.cpp:1: \"low/a.hpp\" reaches low, which lib does not link\n"},
      {"src/mid/nowhere.cpp", "#include \"gone/x.hpp\"\n",
       "src/mid/nowhere.cpp:1: \"gone/x.hpp\" names no file of a layer\n"},
      {"src/side/both.cpp", "#include \"low/twice.hpp\"\n",
       "src/side/both.cpp:1: \"low/twice.hpp\" names files of both lib and low\n"},
  };
  for (const Case& row : cases) {
    const dulko::testing::TempDir tree;
    tree.write("lib/src/t/lib.hpp", "#pragma once\n");
    tree.write("lib/src/low/twice.hpp", "#pragma once\n");
    tree.write("src/low/twice.hpp", "#pragma once\n");
    tree.write("src/low/a.hpp", "#pragma once\n#include <vector>\n#include \"t/lib.hpp\"\n");
    tree.write("src/mid/b.hpp", "#pragma once\n#include \"low/a.hpp\"\n");
    tree.write("src/side/s.hpp", "#pragma once\n");
    tree.write(row.file, row.text);
    EXPECT_EQ(joined(wrong_includes(tree.path(), layers)), row.wrong) << row.file;
  }
}

TEST(IncludeLayersTest, LayersThatLinkInACircleAreReported) {
  const std::vector<Layer> layers = read_layer_graph("a src/a src b\nb src/b src c\nc src/c src a\nd src/d src a\n");
  const dulko::testing::TempDir tree;
  EXPECT_EQ(joined(wrong_includes(tree.path(), layers)),
            "a links itself through the layers it links\n"
            "b links itself through the layers it links\n"
            "c links itself through the layers it links\n");
}

}  // namespace
}  // namespace include_layers

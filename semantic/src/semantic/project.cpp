// Projects: design libraries over parsed sources, with lookup and in-memory replacement
// of a source, the design units of a library and the analysis of the whole project.
#include "semantic/facility.hpp"

#include "parser/parse.hpp"
#include "semantic/analysis.hpp"
#include "semantic/text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <sstream>
#include <unordered_map>

namespace semantic {

namespace {

constexpr std::string_view code_names[] = {
#define SEMANTIC_CODE(name) #name,
#include "semantic/codes.def"
#undef SEMANTIC_CODE
};

std::string snake_case(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= 'A' && c <= 'Z') {
      if (i != 0) out.push_back('_');
      out.push_back(static_cast<char>(c - 'A' + 'a'));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string lower_identifier(std::string_view text) {
  // Extended identifiers keep their spelling; basic ones fold as the language folds them.
  if (!text.empty() && text.front() == '\\') return std::string(text);
  return ascii_lower(text);
}

treelex::SyntaxNode child_node(const treelex::SyntaxNode& node, treelex::NodeKind kind) {
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (treelex::SyntaxNode child = treelex::children_next_node(it); !child.is_none();
       child = treelex::children_next_node(it)) {
    if (child.kind() == kind) return child;
  }
  return {};
}

treelex::SyntaxNode first_node(const treelex::SyntaxNode& node) {
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  return treelex::children_next_node(it);
}

treelex::SyntaxToken child_token(const treelex::SyntaxNode& node, treelex::TokenKind kind) {
  if (node.is_none()) return {};
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (treelex::SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none();
       child = treelex::children_with_tokens_next(it)) {
    if (child.is_token(kind)) return treelex::first_token(child);
  }
  return {};
}

// The last identifier of a name node (`work.e` names `e`), lower-cased.
std::string name_text(const treelex::SyntaxNode& name) {
  std::string text;
  if (name.is_none()) return text;
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.push_back(treelex::children_with_tokens(name));
  while (!stack.empty()) {
    treelex::SyntaxElement child = treelex::children_with_tokens_next(stack.back());
    if (child.is_none()) {
      stack.pop_back();
    } else if (child.is_node()) {
      stack.push_back(treelex::children_with_tokens(child.as_node()));
    } else if (child.is_token(treelex::TokenKind::Identifier)) {
      text = lower_identifier(treelex::first_token(child).text());
    }
  }
  return text;
}

// The whole source at `path`, read with the system's calls: a stream would throw from its
// buffer when a read fails, and a file that never ends (/proc/self/pagemap) needs a bound.
std::optional<std::string> read_source_file(const std::filesystem::path& path, std::string& text) {
  constexpr std::uint64_t largest = std::uint64_t{2} << 30;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return std::string("not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::string("not a regular file");
  }
  if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) <= largest) {
    text.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      text.clear();
      return std::strerror(error);
    }
    if (got == 0) break;
    if (text.size() + static_cast<std::uint64_t>(got) > largest) {
      ::close(fd);
      text.clear();
      return std::string("larger than 2 GB");
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return std::nullopt;
}

}  // namespace

std::string_view code_name(Code code) { return code_names[static_cast<std::size_t>(code)]; }

std::optional<Code> code_from_snake_case(std::string_view snake) {
  for (std::size_t i = 0; i < std::size(code_names); ++i) {
    if (snake_case(code_names[i]) == snake) return static_cast<Code>(i);
  }
  return std::nullopt;
}

struct Project::State {
  VhdlStandard standard = VhdlStandard::Vhdl2008;
  std::vector<std::string> library_names;
  std::vector<std::unique_ptr<Source>> sources;
  std::unordered_map<std::string, std::size_t> by_path;
  AnalysisStatistics statistics;
  // The walks of the last analysis; a replaced source drops them until the next one.
  std::vector<detail::WalkedUnit> walks;
  std::vector<std::string> decl_names;
  std::vector<std::string_view> decl_kinds;
  std::vector<std::vector<std::uint64_t>> line_starts;  // by `WalkedUnit::source_index`
  // The walks by library, kind, name and file, each list in walk order.
  std::unordered_map<std::string, std::vector<std::uint32_t>> walk_index;

  // A file takes part by its components, so that two spellings of one path that compare
  // equal give one key.
  static std::string walk_key(std::string_view library, UnitKind kind, std::string_view name,
                              const std::filesystem::path& file) {
    std::string key;
    key.reserve(library.size() + name.size() + file.native().size() + 8);
    key.append(library);
    key.push_back('\0');
    key.push_back(static_cast<char>('0' + static_cast<int>(kind)));
    key.append(name);
    for (const std::filesystem::path& part : file) {
      key.push_back('\0');
      key.append(part.native());
    }
    return key;
  }

  void drop_walks() {
    walks.clear();
    walk_index.clear();
    line_starts.clear();
  }
  // The analysis of the standard libraries, kept from a project's second analysis on (an
  // editor analyses its project after every change, a command-line run once), with what
  // it analysed; a kept but refused prefix is null.
  detail::KeptPrefix prefix;
  std::vector<detail::AnalysisSource> prefix_inputs;
  std::size_t analyses = 0;
  // Analyses and replacements hold it exclusively, every reading member shared.
  mutable std::shared_mutex lock;

  // The standard libraries lead the sources and name no other library, so the sources
  // after them are analysed again on top of their kept analysis.
  detail::AnalysisResult analyse_inputs(const std::vector<detail::AnalysisSource>& inputs) {
    const auto standard = [](const detail::AnalysisSource& input) {
      return input.library == "std" || input.library == "ieee";
    };
    const auto rest = std::find_if_not(inputs.begin(), inputs.end(), standard);
    const bool split = rest != inputs.begin() && rest != inputs.end() && std::none_of(rest, inputs.end(), standard);
    ++analyses;
    if (!split || analyses == 1) return detail::analyse_sources(inputs);
    const auto same_input = [](const detail::AnalysisSource& a, const detail::AnalysisSource& b) {
      return a.source == b.source && a.library == b.library;
    };
    if (!std::equal(prefix_inputs.begin(), prefix_inputs.end(), inputs.begin(), rest, same_input)) {
      prefix_inputs.assign(inputs.begin(), rest);
      prefix = detail::analyse_prefix(prefix_inputs);
    }
    if (!prefix) return detail::analyse_sources(inputs);
    return detail::analyse_after(*prefix, std::vector<detail::AnalysisSource>(rest, inputs.end()));
  }

  void drop_prefix_of(const Source& changed) {
    for (const detail::AnalysisSource& input : prefix_inputs) {
      if (input.source != &changed) continue;
      prefix.reset();
      prefix_inputs.clear();
      return;
    }
  }

  void parse(Source& source) {
    treelex::ParseResult result = treelex::parse_source(source.text);
    source.root = std::move(result.root);
    source.parse_errors = std::move(result.errors);
  }

  Source& add(const std::filesystem::path& path, std::string text) {
    auto source = std::make_unique<Source>();
    source->path = path;
    source->text = std::move(text);
    parse(*source);
    by_path.emplace(path.string(), sources.size());
    sources.push_back(std::move(source));
    return *sources.back();
  }
};

Project::Project() : state_(std::make_unique<State>()) {}
Project::~Project() = default;
Project::Project(Project&&) noexcept = default;
Project& Project::operator=(Project&&) noexcept = default;

VhdlStandard Project::standard() const { return state_->standard; }

std::vector<std::string> Project::libraries() const {
  std::shared_lock guard(state_->lock);
  return state_->library_names;
}

const Source* Project::find_source(const std::filesystem::path& path) const {
  std::shared_lock guard(state_->lock);
  auto it = state_->by_path.find(path.string());
  return it == state_->by_path.end() ? nullptr : state_->sources[it->second].get();
}

void Project::replace_source(const std::filesystem::path& path, std::string text,
                             std::string_view library) {
  std::unique_lock guard(state_->lock);
  state_->drop_walks();
  auto it = state_->by_path.find(path.string());
  if (it != state_->by_path.end()) {
    Source& source = *state_->sources[it->second];
    state_->drop_prefix_of(source);
    source.text = std::move(text);
    state_->parse(source);
    return;
  }
  Source& source = state_->add(path, std::move(text));
  source.libraries.emplace_back(library);
  if (std::find(state_->library_names.begin(), state_->library_names.end(), library) ==
      state_->library_names.end()) {
    state_->library_names.emplace_back(library);
  }
}

std::vector<const Source*> Project::sources() const {
  std::shared_lock guard(state_->lock);
  std::vector<const Source*> out;
  out.reserve(state_->sources.size());
  for (const auto& source : state_->sources) out.push_back(source.get());
  return out;
}

namespace {

// Zero-based lines and characters (code points) of byte offsets of one text: the line
// starts are found once, so each position costs a bisection and the characters before it
// on its line, counted on from the last position when that is earlier on the same line.
class LinePositions {
 public:
  explicit LinePositions(std::string_view text) : text_(text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') starts_.push_back(i + 1);
    }
  }

  Position at(std::uint64_t offset) const {
    const std::size_t end = std::min<std::size_t>(offset, text_.size());
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), end);
    Position position;
    position.line = static_cast<std::uint32_t>(after - starts_.begin() - 1);
    std::size_t from = *std::prev(after);
    if (last_.line == position.line && last_end_ >= from && last_end_ <= end) {
      from = last_end_;
      position.character = last_.character;
    }
    for (std::size_t i = from; i < end; ++i) {
      if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++position.character;
    }
    last_ = position;
    last_end_ = end;
    return position;
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
  mutable Position last_;
  mutable std::size_t last_end_ = 0;
};

void collect_units(const Source& source, std::vector<DesignUnit>& out) {
  using treelex::NodeKind;
  if (source.root.is_none()) return;
  std::optional<LinePositions> lines;
  treelex::ChildrenWithTokens units = treelex::children_with_tokens(source.root);
  for (treelex::SyntaxNode unit = treelex::children_next_node(units); !unit.is_none();
       unit = treelex::children_next_node(units)) {
    if (unit.kind() != NodeKind::DesignUnit) continue;
    treelex::ChildrenWithTokens parts = treelex::children_with_tokens(unit);
    treelex::SyntaxNode library_unit;
    for (treelex::SyntaxNode part = treelex::children_next_node(parts); !part.is_none();
         part = treelex::children_next_node(parts)) {
      if (part.kind() != NodeKind::ContextClause) library_unit = part;
    }
    if (library_unit.is_none()) continue;
    DesignUnit entry;
    entry.file = source.path;
    treelex::SyntaxNode preamble;
    treelex::SyntaxToken name;
    switch (library_unit.kind()) {
      case NodeKind::EntityDeclaration:
        entry.kind = UnitKind::Entity;
        preamble = child_node(library_unit, NodeKind::EntityDeclarationPreamble);
        break;
      case NodeKind::ArchitectureBody:
        entry.kind = UnitKind::Architecture;
        preamble = child_node(library_unit, NodeKind::ArchitecturePreamble);
        entry.primary = name_text(child_node(preamble, NodeKind::Name));
        break;
      case NodeKind::ConfigurationDeclaration:
        entry.kind = UnitKind::Configuration;
        preamble = child_node(library_unit, NodeKind::ConfigurationDeclarationPreamble);
        entry.primary = name_text(child_node(preamble, NodeKind::Name));
        break;
      case NodeKind::ContextDeclaration:
        entry.kind = UnitKind::Context;
        preamble = child_node(library_unit, NodeKind::ContextDeclarationPreamble);
        break;
      case NodeKind::PrimaryUnitPackageDeclaration:
        entry.kind = UnitKind::Package;
        preamble = child_node(first_node(library_unit), NodeKind::PackagePreamble);
        break;
      case NodeKind::PackageInstantiationDeclarationPrimaryUnit:
        entry.kind = UnitKind::PackageInstance;
        preamble = child_node(first_node(library_unit), NodeKind::PackageInstantiationPreamble);
        entry.primary = name_text(child_node(preamble, NodeKind::Name));
        break;
      case NodeKind::SecondaryUnitPackageBody:
        entry.kind = UnitKind::PackageBody;
        preamble = child_node(first_node(library_unit), NodeKind::PackageBodyPreamble);
        break;
      default:
        continue;
    }
    name = child_token(preamble, treelex::TokenKind::Identifier);
    if (name.is_none()) continue;
    entry.name = lower_identifier(name.text());
    if (entry.kind == UnitKind::PackageBody) entry.primary = entry.name;
    if (!lines) lines.emplace(source.text);
    entry.position = lines->at(treelex::token_text_start(name));
    out.push_back(std::move(entry));
  }
}

}  // namespace

std::vector<DesignUnit> Project::design_units(std::string_view library) const {
  std::shared_lock guard(state_->lock);
  std::vector<DesignUnit> units;
  for (const auto& source : state_->sources) {
    if (std::find(source->libraries.begin(), source->libraries.end(), library) ==
        source->libraries.end()) {
      continue;
    }
    collect_units(*source, units);
  }
  return units;
}

bool Project::walk_unit(std::string_view library, const DesignUnit& unit, UnitVisitor& visitor) const {
  std::shared_lock guard(state_->lock);
  const auto candidates = state_->walk_index.find(State::walk_key(library, unit.kind, unit.name, unit.file));
  if (candidates == state_->walk_index.end()) return false;
  const detail::WalkedUnit* found = nullptr;
  const std::vector<std::uint64_t>* line_starts = nullptr;
  const auto position = [&](std::uint64_t offset) {
    const std::string& text = found->source->text;
    offset = std::min<std::uint64_t>(offset, text.size());
    const auto it = std::upper_bound(line_starts->begin(), line_starts->end(), offset);
    const std::size_t line = static_cast<std::size_t>(it - line_starts->begin()) - 1;
    std::uint32_t character = 0;
    for (std::uint64_t i = (*line_starts)[line]; i < offset; ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++character;
    }
    return Position{static_cast<std::uint32_t>(line), character};
  };
  for (const std::uint32_t index : candidates->second) {
    const detail::WalkedUnit& walked = state_->walks[index];
    found = &walked;
    line_starts = &state_->line_starts[walked.source_index];
    const Position at = position(walked.name_start);
    if (at.line == unit.position.line && at.character == unit.position.character) break;
    found = nullptr;
  }
  if (found == nullptr) return false;
  // One range of each kind is filled in place, so the file's path is copied once per unit.
  WalkedReference reference;
  reference.range.file = found->source->path;
  WalkedDeclaration declaration;
  declaration.name_range.file = found->source->path;
  declaration.span.file = found->source->path;
  for (const detail::WalkItem& item : found->items) {
    WalkStep step = WalkStep::Continue;
    if (item.reference) {
      reference.range.start = position(item.start);
      reference.range.end = position(item.end);
      reference.declaration = item.id;
      step = visitor.visit_reference(reference);
    } else {
      declaration.id = item.id;
      declaration.resolved = item.resolved;
      declaration.name = state_->decl_names[item.id];
      declaration.kind = state_->decl_kinds[item.id];
      declaration.subprogram_body = item.subprogram_body;
      declaration.name_range.start = position(item.start);
      declaration.name_range.end = position(item.end);
      declaration.span.start = position(item.span_start);
      declaration.span.end = position(item.span_end);
      step = visitor.visit_declaration(declaration);
    }
    if (step == WalkStep::Stop) break;
  }
  return true;
}

AnalysisStatistics Project::statistics() const {
  std::shared_lock guard(state_->lock);
  return state_->statistics;
}

std::vector<Diagnostic> Project::analyse() {
  std::unique_lock guard(state_->lock);
  std::vector<detail::AnalysisSource> inputs;
  for (const auto& source : state_->sources) {
    for (const std::string& library : source->libraries) inputs.push_back({source.get(), library});
  }
  detail::AnalysisResult result = state_->analyse_inputs(inputs);
  state_->statistics = result.statistics;
  state_->walks = std::move(result.units);
  state_->decl_names = std::move(result.decl_names);
  state_->decl_kinds = std::move(result.decl_kinds);
  state_->line_starts = std::move(result.line_starts);
  state_->walk_index.clear();
  for (std::uint32_t i = 0; i < state_->walks.size(); ++i) {
    const detail::WalkedUnit& walked = state_->walks[i];
    state_->walk_index[State::walk_key(walked.library, walked.kind, walked.name, walked.source->path)].push_back(i);
  }
  std::vector<Diagnostic> diagnostics;
  for (const auto& source : state_->sources) {
    if (source->parse_errors.empty()) continue;
    const LinePositions lines(source->text);
    for (const treelex::ParseError& error : source->parse_errors) {
      Diagnostic diagnostic;
      diagnostic.message = treelex::format_parse_error(error.kind);
      diagnostic.range.file = source->path;
      diagnostic.range.start = lines.at(error.start);
      diagnostic.range.end = lines.at(error.end);
      diagnostic.code = Code::SyntaxError;
      diagnostics.push_back(std::move(diagnostic));
    }
  }
  // In source order, then by position; each diagnostic's source is ranked once.
  std::unordered_map<std::string, std::size_t> order;
  for (std::size_t i = 0; i < state_->sources.size(); ++i) {
    order.emplace(state_->sources[i]->path.string(), i);
  }
  for (Diagnostic& diagnostic : result.diagnostics) diagnostics.push_back(std::move(diagnostic));
  std::vector<std::size_t> rank(diagnostics.size());
  std::string_view last_file;
  std::size_t last_rank = 0;
  for (std::size_t i = 0; i < diagnostics.size(); ++i) {
    const std::string& file = diagnostics[i].range.file.native();
    if (i == 0 || file != last_file) {
      const auto known = order.find(file);
      last_rank = known == order.end() ? 0 : known->second;
      last_file = file;
    }
    rank[i] = last_rank;
  }
  std::vector<std::size_t> sorted(diagnostics.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t x, std::size_t y) {
    if (rank[x] != rank[y]) return rank[x] < rank[y];
    const Position& a = diagnostics[x].range.start;
    const Position& b = diagnostics[y].range.start;
    if (a.line != b.line) return a.line < b.line;
    return a.character < b.character;
  });
  std::vector<Diagnostic> out;
  out.reserve(diagnostics.size());
  for (const std::size_t i : sorted) out.push_back(std::move(diagnostics[i]));
  return out;
}

Project create_project(const LibraryMap& map, const MessageSink& sink) {
  Project project;
  Project::State& state = *project.state_;
  state.standard = map.standard.value_or(VhdlStandard::Vhdl2008);
  for (const MapLibrary& library : map.libraries) {
    if (std::find(state.library_names.begin(), state.library_names.end(), library.name) ==
        state.library_names.end()) {
      state.library_names.push_back(library.name);
    }
    for (const MapSource& source : library.sources) {
      auto known = state.by_path.find(source.path.string());
      if (known != state.by_path.end()) {
        state.sources[known->second]->libraries.push_back(library.name);
        continue;
      }
      state.add(source.path, std::string(source.text)).libraries.push_back(library.name);
    }
    for (const std::filesystem::path& path : list_library_files(library, sink)) {
      auto known = state.by_path.find(path.string());
      if (known != state.by_path.end()) {
        state.sources[known->second]->libraries.push_back(library.name);
        continue;
      }
      std::string text;
      if (std::optional<std::string> failed = read_source_file(path, text)) {
        sink("cannot read " + path.string() + ": " + *failed);
        continue;
      }
      state.add(path, std::move(text)).libraries.push_back(library.name);
    }
  }
  return project;
}

}  // namespace semantic

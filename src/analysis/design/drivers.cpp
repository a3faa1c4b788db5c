// The concurrent drivers of one architecture, their regions and the groups of drivers that
// may touch the same part of a signal.
#include "analysis/design/drivers.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "analysis/token_texts.hpp"
#include "tokens/token_kind.hpp"
#include "util/ascii_case.hpp"
#include "syntax/children.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

struct SignalDriver {
  std::string text;
  std::uint64_t offset = 0;
  std::uint64_t scope = 0;
};

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
  text = trim(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool index_texts_agree(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const auto ra = parse_index_range(a);
  const auto rb = parse_index_range(b);
  if (!ra || !rb) return false;
  return !(ra->first > rb->second || rb->first > ra->second);
}

bool paths_overlap(const TargetPath& a, const TargetPath& b) {
  if (a.base != b.base) return false;
  const std::size_t n = std::min(a.selectors.size(), b.selectors.size());
  for (std::size_t i = 0; i < n; ++i) {
    const TargetSelector& x = a.selectors[i];
    const TargetSelector& y = b.selectors[i];
    if (x.kind != y.kind) return false;
    if (x.kind == TargetSelector::Kind::Field) {
      if (x.field != y.field) return false;
      continue;
    }
    if (x.index.size() != y.index.size()) return false;
    for (std::size_t j = 0; j < x.index.size(); ++j) {
      if (!index_texts_agree(x.index[j], y.index[j])) return false;
    }
  }
  return true;
}

// Start of the node's text: the anchor of its first token, 0 without tokens.
std::uint64_t region_start(const SyntaxNode& node) {
  const SyntaxToken first = treelex::node_first_token(node);
  return first.is_none() ? 0 : treelex::token_text_start(first);
}

// The names that the signal declarations below a block's declarative parts (nested
// blocks' included) declare, per block start, read once per block.
using DeclaredNames = std::map<std::uint64_t, std::set<std::string, std::less<>>>;

const std::set<std::string, std::less<>>& block_signal_names(const SyntaxNode& block, DeclaredNames& cache) {
  const std::uint64_t key = region_start(block);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  std::set<std::string, std::less<>>& names = cache[key];
  std::vector<SyntaxNode> parts;
  descendants_of_kind(block, NodeKind::BlockDeclarativePart, parts);
  std::vector<SyntaxNode> declarations;
  for (const SyntaxNode& part : parts) descendants_of_kind(part, NodeKind::SignalDeclaration, declarations);
  for (const SyntaxNode& declaration : declarations) {
    visit_subtree_tokens(declaration, [&](const SyntaxToken& token) {
      if (token.kind() == treelex::TokenKind::Colon) return false;
      names.insert(token_text_lower(token));
      return true;
    });
  }
  return names;
}

// The region of a target: the nearest enclosing block (the statement itself first) that
// declares its signal, else the region the statement was taken in.
std::uint64_t target_scope(const SyntaxNode& statement, std::string_view base, std::uint64_t key,
                           DeclaredNames& cache) {
  for (SyntaxNode at = statement; !at.is_none(); at = at.parent()) {
    if (at.kind() != NodeKind::BlockStatement) continue;
    const auto& names = block_signal_names(at, cache);
    if (names.find(base) != names.end()) return region_start(at);
  }
  return key;
}

bool is_generate_statement(NodeKind kind) {
  return kind == NodeKind::ForGenerateStatement || kind == NodeKind::IfGenerateStatement ||
         kind == NodeKind::CaseGenerateStatement;
}

void push_children(std::vector<std::pair<SyntaxNode, std::uint64_t>>& worklist, const SyntaxNode& node,
                   std::uint64_t key) {
  for (SyntaxNode child : treelex::child_nodes(node)) {
    worklist.emplace_back(std::move(child), key);
  }
}

// Whether a statement drives a weak or high-impedance value: one of the drivers of a bus
// that means to have several (open drain, pull-ups, tri-state).
bool drives_bus_value(const SyntaxNode& statement) {
  bool bus = false;
  visit_subtree_tokens(statement, [&](const SyntaxToken& token) {
    if (token.kind() != treelex::TokenKind::CharacterLiteral) return true;
    const std::string text = token_text_lower(token);
    bus = text == "'z'" || text == "'h'" || text == "'l'" || text == "'w'";
    return !bus;
  });
  return bus;
}

}  // namespace

std::optional<std::pair<std::int64_t, std::int64_t>> parse_index_range(std::string_view text) {
  if (const auto value = parse_integer(text)) return std::pair{*value, *value};
  std::string lowered(text);
  for (char& c : lowered) c = ascii_lower(c);
  std::size_t at = lowered.find("downto");
  std::size_t length = 6;
  if (at == std::string::npos) {
    at = lowered.find("to");
    length = 2;
  }
  if (at == std::string::npos) return std::nullopt;
  const auto left = parse_integer(std::string_view(lowered).substr(0, at));
  const auto right = parse_integer(std::string_view(lowered).substr(at + length));
  if (!left || !right) return std::nullopt;
  return std::pair{std::min(*left, *right), std::max(*left, *right)};
}

bool slices_overlap(std::string_view a, std::string_view b) {
  return paths_overlap(parse_target_path(a), parse_target_path(b));
}

bool declares_name(std::string_view name, std::span<const SyntaxNode> declarations) {
  for (const SyntaxNode& declaration : declarations) {
    bool found = false;
    visit_subtree_tokens(declaration, [&](const SyntaxToken& token) {
      if (token.kind() == treelex::TokenKind::Colon) return false;
      if (token_text_lower(token) == name) {
        found = true;
        return false;
      }
      return true;
    });
    if (found) return true;
  }
  return false;
}

void check_concurrent_drivers(const Document& document, std::string_view path, const SyntaxNode& architecture,
                              LintFindings& out) {
  std::vector<std::pair<SyntaxNode, std::uint64_t>> worklist;
  std::vector<SyntaxNode> parts;
  descendants_of_kind(architecture, NodeKind::ArchitectureStatementPart, parts);
  for (const SyntaxNode& part : parts) push_children(worklist, part, 0);

  std::vector<SignalDriver> drivers;
  std::vector<SyntaxNode> statements;  // of each driver
  std::vector<TargetPath> paths;
  std::vector<TargetPath> kept;
  DeclaredNames declared;
  while (!worklist.empty()) {
    auto [statement, key] = std::move(worklist.back());
    worklist.pop_back();
    if (is_generate_statement(statement.kind())) {
      for (SyntaxNode child : treelex::child_nodes(statement)) {
        if (child.kind() == NodeKind::GenerateStatementBody) {
          push_children(worklist, child, region_start(child));
          continue;
        }
        for (SyntaxNode body : treelex::child_nodes(child)) {
          if (body.kind() == NodeKind::GenerateStatementBody) push_children(worklist, body, region_start(body));
        }
      }
      continue;
    }
    kept.clear();
    for (TextAtOffset& target : assignment_targets(statement)) {
      TargetPath target_path = parse_target_path(target.text);
      const bool same_driver = std::any_of(kept.begin(), kept.end(),
                                           [&](const TargetPath& other) { return paths_overlap(target_path, other); });
      if (same_driver) continue;
      kept.push_back(target_path);
      const std::uint64_t scope = target_scope(statement, target_path.base, key, declared);
      drivers.push_back({std::move(target.text), target.offset, scope});
      statements.push_back(statement);
      paths.push_back(std::move(target_path));
    }
  }

  // Only drivers of one region and one base name can overlap: compare within such groups.
  std::map<std::tuple<std::uint64_t, std::string_view>, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < drivers.size(); ++i) groups[{drivers[i].scope, paths[i].base}].push_back(i);
  for (auto& [group_key, members] : groups) {
    if (members.size() < 2) continue;
    std::optional<bool> bus;  // asked only once drivers overlap
    for (const std::size_t d : members) {
      std::vector<std::uint64_t> offsets;
      for (const std::size_t e : members) {
        if (e != d && paths_overlap(paths[d], paths[e])) offsets.push_back(drivers[e].offset);
      }
      if (offsets.empty()) continue;
      offsets.push_back(drivers[d].offset);
      std::sort(offsets.begin(), offsets.end());
      offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
      if (offsets.size() < 2 || offsets.front() != drivers[d].offset) continue;
      if (!bus) {
        bus = std::any_of(members.begin(), members.end(), [&](std::size_t m) { return drives_bus_value(statements[m]); });
      }
      if (*bus) break;
      const std::string& text = drivers[d].text;
      LintFinding finding =
          make_lint_finding(document, path, "lint_601", drivers[d].offset,
                            "Signal '" + text + "' is assigned by " + std::to_string(offsets.size()) +
                                " concurrent statements");
      for (const std::uint64_t offset : offsets) {
        finding.related.push_back(make_lint_related(document, path, offset, "'" + text + "' is driven here"));
      }
      out.push_back(std::move(finding));
    }
  }
}

}  // namespace dulko

// The combinational loop check: dependency graph per architecture, then one search per
// driven name in byte order, sharing what earlier searches settled.
#include "analysis/flow/combinational_loops.hpp"

#include <algorithm>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

bool is_dependency_statement(NodeKind kind) {
  switch (kind) {
    case NodeKind::ConcurrentSimpleSignalAssignment:
    case NodeKind::ConcurrentConditionalSignalAssignment:
    case NodeKind::ConcurrentSelectedSignalAssignment:
    case NodeKind::SimpleWaveformAssignment:
    case NodeKind::ConditionalWaveformAssignment:
    case NodeKind::SelectedWaveformAssignment: return true;
    default: return false;
  }
}

// The names a statement reads, without the prefixes of its attributes: in s'length the
// value of s is not read, only a property of its type.
std::set<std::string> statement_read_set(const treelex::SyntaxNode& statement) {
  std::vector<TextAtOffset> reads;
  collect_read_names(statement, reads);
  std::vector<std::uint64_t> offsets;
  offsets.reserve(reads.size());
  for (const TextAtOffset& r : reads) offsets.push_back(r.offset);
  std::sort(offsets.begin(), offsets.end());
  std::vector<std::uint64_t> prefixes;
  std::vector<treelex::SyntaxNode> attributes;
  descendants_of_kind(statement, NodeKind::AttributeName, attributes);
  for (const treelex::SyntaxNode& attribute : attributes) {
    std::optional<std::uint64_t> tick = node_anchor(attribute);
    if (!tick) continue;
    auto it = std::lower_bound(offsets.begin(), offsets.end(), *tick);
    if (it != offsets.begin()) prefixes.push_back(*std::prev(it));
  }
  std::sort(prefixes.begin(), prefixes.end());
  std::set<std::string> names;
  for (TextAtOffset& r : reads) {
    if (std::binary_search(prefixes.begin(), prefixes.end(), r.offset)) continue;
    names.insert(std::move(r.text));
  }
  return names;
}

void add_statement_edges(const treelex::SyntaxNode& statement, const AssignmentTargetTable& table,
                         DependencyGraph& graph) {
  const TargetList targets = table.targets(statement);
  if (targets.empty()) return;
  std::optional<bool> delayed;
  std::optional<std::set<std::string>> reads;
  for (const TextAtOffset& target : targets) {
    if (target.text.find_first_of("(.") != std::string::npos) continue;
    // A delayed assignment is no combinational path. The test is on the whole compact
    // text, so a label or a name holding these letters drops the statement too. An
    // assignment under a clock edge (q <= d when rising_edge(clk)) drives a register.
    if (!delayed) {
      const std::string text = compact_text_lower(statement);
      delayed = text.find("after") != std::string::npos || text.find("rising_edge(") != std::string::npos ||
                text.find("falling_edge(") != std::string::npos || text.find("'event") != std::string::npos;
    }
    if (*delayed) return;
    if (!reads) reads = statement_read_set(statement);
    std::string driven = parse_target_path(target.text).base;
    graph.driving.emplace(driven, target.offset);
    graph.depends_on[std::move(driven)].insert(reads->begin(), reads->end());
  }
}

}  // namespace

void collect_combinational_dependencies(const treelex::SyntaxNode& node, const AssignmentTargetTable& targets,
                                        DependencyGraph& graph) {
  // An explicit stack: generate statements and blocks nest without bound.
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.push_back(treelex::children_with_tokens(node));
  while (!stack.empty()) {
    treelex::SyntaxNode child = treelex::children_next_node(stack.back());
    if (child.is_none()) {
      stack.pop_back();
      continue;
    }
    const NodeKind kind = child.kind();
    if (is_dependency_statement(kind)) {
      add_statement_edges(child, targets, graph);
      continue;
    }
    if (kind == NodeKind::ComponentInstantiationStatement ||
        kind == NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement) {
      continue;
    }
    if (kind == NodeKind::ProcessStatement && is_sequential_process(child)) continue;
    stack.push_back(treelex::children_with_tokens(child));
  }
}

LoopGraph compile_loop_graph(const DependencyGraph& graph) {
  LoopGraph out;
  for (const auto& [name, reads] : graph.depends_on) {
    out.names.push_back(name);
    out.names.insert(out.names.end(), reads.begin(), reads.end());
  }
  std::sort(out.names.begin(), out.names.end());
  out.names.erase(std::unique(out.names.begin(), out.names.end()), out.names.end());
  auto id_of = [&](const std::string& name) {
    return static_cast<std::uint32_t>(std::lower_bound(out.names.begin(), out.names.end(), name) -
                                      out.names.begin());
  };
  out.successors.resize(out.names.size());
  out.is_key.assign(out.names.size(), false);
  for (const auto& [name, reads] : graph.depends_on) {
    const std::uint32_t id = id_of(name);
    out.is_key[id] = true;
    std::vector<std::uint32_t>& succ = out.successors[id];
    succ.reserve(reads.size());
    // Both orders are byte order, so the ids come out ascending.
    for (const std::string& read : reads) succ.push_back(id_of(read));
  }
  return out;
}

LoopSearchState::LoopSearchState(const LoopGraph& graph)
    : status_(graph.names.size(), Status::Unsettled), path_position_(graph.names.size(), 0) {}

// The search of the rule, with two shortcuts that change no result. A name whose search
// ran out without meeting a loop reaches no loop at all, so no later search needs to go
// there again. A name on the path of a search that met a loop leads, along the same
// successors, into that same loop again; a later search that steps onto it would meet that
// loop, whose names the caller has seen. So each name is expanded at most once over all
// searches of one state.
std::optional<std::vector<std::uint32_t>> find_combinational_loop(const LoopGraph& graph, std::uint32_t start,
                                                                  LoopSearchState& state) {
  using Status = LoopSearchState::Status;
  if (start >= graph.names.size() || state.status_[start] != Status::Unsettled) return std::nullopt;
  std::vector<std::uint32_t> path{start};
  struct Cursor {
    std::uint32_t name;
    std::size_t next;
  };
  std::vector<Cursor> stack{{start, 0}};
  state.path_position_[start] = 1;
  auto leave_path = [&](Status status) {
    for (std::uint32_t name : path) {
      state.path_position_[name] = 0;
      state.status_[name] = status;
    }
  };
  while (!stack.empty()) {
    Cursor& top = stack.back();
    const std::vector<std::uint32_t>& succ = graph.successors[top.name];
    if (top.next == succ.size()) {
      state.path_position_[top.name] = 0;
      state.status_[top.name] = Status::ReachesNoLoop;
      path.pop_back();
      stack.pop_back();
      continue;
    }
    const std::uint32_t s = succ[top.next++];
    if (const std::uint32_t at = state.path_position_[s]; at != 0) {
      std::vector<std::uint32_t> loop(path.begin() + (at - 1), path.end());
      loop.push_back(s);
      leave_path(Status::ReachesMetLoop);
      return loop;
    }
    if (state.status_[s] == Status::ReachesNoLoop) continue;
    if (state.status_[s] == Status::ReachesMetLoop) {
      leave_path(Status::ReachesMetLoop);
      return std::nullopt;
    }
    state.path_position_[s] = static_cast<std::uint32_t>(path.size() + 1);
    path.push_back(s);
    stack.push_back({s, 0});
  }
  return std::nullopt;
}

LintFindings check_lint_720(const Document& document, std::string_view path) {
  return check_lint_720(document, path, AssignmentTargetTable(document.root));
}

LintFindings check_lint_720(const Document& document, std::string_view path, const AssignmentTargetTable& targets) {
  LintFindings findings;
  std::vector<treelex::SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  for (const treelex::SyntaxNode& architecture : architectures) {
    DependencyGraph graph;
    std::vector<treelex::SyntaxNode> parts;
    descendants_of_kind(architecture, NodeKind::ArchitectureStatementPart, parts);
    for (const treelex::SyntaxNode& part : parts) collect_combinational_dependencies(part, targets, graph);
    if (graph.depends_on.empty()) continue;
    const LoopGraph loops = compile_loop_graph(graph);
    LoopSearchState state(loops);
    std::vector<bool> reported(loops.names.size(), false);
    for (std::uint32_t key = 0; key < loops.names.size(); ++key) {
      if (!loops.is_key[key] || reported[key]) continue;
      std::optional<std::vector<std::uint32_t>> loop = find_combinational_loop(loops, key, state);
      if (!loop) continue;
      if (std::any_of(loop->begin(), loop->end(), [&](std::uint32_t n) { return reported[n]; })) continue;
      std::string chain;
      for (std::uint32_t n : *loop) {
        reported[n] = true;
        if (!chain.empty()) chain += " -> ";
        chain += loops.names[n];
      }
      const std::uint64_t anchor = graph.driving.at(loops.names[loop->front()]);
      LintFinding finding = make_lint_finding(
          document, path, "lint_720", anchor,
          "Combinational loop: " + chain + " depends on itself with no register in the way");
      for (std::size_t i = 0; i + 1 < loop->size(); ++i) {
        const std::string& name = loops.names[(*loop)[i]];
        finding.related.push_back(
            make_lint_related(document, path, graph.driving.at(name), "'" + name + "' is driven here"));
      }
      findings.push_back(std::move(finding));
    }
  }
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko

// lint_730: a signal an architecture declares and reads that nothing drives. Which ports
// of an instantiated unit drive comes from the design index; names are compared lowered,
// without scopes, so anything that might drive a signal counts as driving it.
#include <map>
#include <set>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "syntax/children.hpp"
#include "document/document.hpp"
#include "lint/cross_file_lints.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;

// Finds signals that are declared and read in an architecture but driven nowhere in it.
// check_lint_730 builds one table of assignment targets for the document and passes it to
// check_architecture for each architecture body. That method fills two sets of names, driven and
// read, from assignments, calls and port maps, and holds the declared signals against them at the
// end. Port maps are first read into plain records, then judged by the port directions in the
// design index. The sources may be read in another order, but all must be in before the
// comparison.
struct Association {
  // Absent for a positional association, whose port is then found by its index in the list.
  std::optional<std::string> formal;
  // The lowered text of the element's children apart from the formal, joined.
  std::string actual;
};

struct Instance {
  // Empty when no unit name could be read from the statement.
  std::string unit;
  // In port map order, which the positional lookup depends on.
  std::vector<Association> associations;
};

// Signals without an initial value, each at the last place its name is declared.
std::map<std::string, std::uint64_t> declared_signals(const SyntaxNode& architecture) {
  std::map<std::string, std::uint64_t> signals;
  for (const SyntaxNode& part : descendants_of_kind(architecture, NodeKind::ArchitectureDeclarativePart)) {
    for (const SyntaxNode& declaration : descendants_of_kind(part, NodeKind::SignalDeclaration)) {
      // An initial value drops the whole declaration: `signal a, b : bit := '0';` gives neither
      // `a` nor `b`.
      if (compact_text_lower(declaration).find(":=") != std::string::npos) continue;
      visit_subtree_tokens(declaration, [&](const treelex::SyntaxToken& token) {
        std::string text = token_text_lower(token);
        // Stopping at the colon keeps the words of the type out: `signal a, b : bit` gives `a` and
        // `b`, but not `bit`.
        if (text == ":") return false;
        if (text != "signal" && text != ",") signals[std::move(text)] = text_start(token);
        return true;
      });
    }
  }
  return signals;
}

// Cuts a target down to its base name, so that driving one element, as in `bus(3)`, counts as
// driving the signal `bus`.
void add_base(std::set<std::string>& names, std::string_view text) { names.insert(parse_target_path(text).base); }

Instance read_instance(const SyntaxNode& statement) {
  Instance instance;
  instance.unit = instantiated_unit_name(statement).value_or(std::string());
  // Only port maps are read; what a generic map names does not enter the record.
  for (const SyntaxNode& aspect : descendants_of_kind(statement, NodeKind::PortMapAspect)) {
    for (const SyntaxNode& element : descendants_of_kind(aspect, NodeKind::AssociationElement)) {
      Association association;
      bool formal_seen = false;
      for (const SyntaxNode& child : child_nodes(element)) {
        if (!formal_seen && child.kind() == NodeKind::Formal) {
          formal_seen = true;
          std::string formal = compact_text_lower(child);
          // The formal's text may still carry the arrow: `clk=>` becomes `clk`, the form the port
          // sets are searched for.
          if (formal.ends_with("=>")) formal.resize(formal.size() - 2);
          association.formal = std::move(formal);
          continue;
        }
        association.actual += compact_text_lower(child);
      }
      instance.associations.push_back(std::move(association));
    }
  }
  return instance;
}

void apply_instance(const Instance& instance, const Design& design, std::set<std::string>& driven,
                    std::set<std::string>& read) {
  // An instance without a unit name takes the same way as one whose unit is not in the index.
  const auto unit = instance.unit.empty() ? design.entities.end() : design.entities.find(instance.unit);
  if (unit == design.entities.end()) {
    // A unit the inputs do not declare may drive through any of its ports.
    for (const Association& association : instance.associations) add_base(driven, association.actual);
    return;
  }
  const Ports& ports = unit->second;
  for (std::size_t i = 0; i < instance.associations.size(); ++i) {
    const Association& association = instance.associations[i];
    // A named association uses its formal, a positional one the port at its index: with the ports
    // `clk, q`, index 1 gives `q`. One beyond the last port gets an empty name.
    const std::string port = association.formal   ? *association.formal
                             : i < ports.order.size() ? ports.order[i]
                                                      : std::string();
    const bool driving = ports.driving.contains(port);
    const bool reading = ports.reading.contains(port);
    // A port found only among the reading ones adds a read, one in both sets adds both, and one in
    // neither counts as driving. A formal the index does not know therefore cannot cause a
    // finding.
    if (driving || !reading) add_base(driven, association.actual);
    if (reading) add_base(read, association.actual);
  }
}

void check_architecture(const Document& document, std::string_view path, const SyntaxNode& architecture,
                        const Design& design, const AssignmentTargetTable& targets, LintFindings& findings) {
  const auto signals = declared_signals(architecture);
  // Without candidates no finding is possible, so the walks below are saved.
  if (signals.empty()) return;
  std::set<std::string> driven;
  std::set<std::string> read;
  for (const TextAtOffset& target : targets.targets(architecture)) add_base(driven, target.text);
  std::vector<TextAtOffset> names;
  collect_read_names(architecture, names);
  for (TextAtOffset& name : names) read.insert(std::move(name.text));
  // The directions of a procedure's parameters are not looked up, so every name collected from a
  // call counts as driven. The second kind covers statements that may be a call or an
  // instantiation, and they are treated as calls.
  for (const NodeKind kind :
       {NodeKind::ProcedureCallStatement, NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement}) {
    for (const SyntaxNode& call : descendants_of_kind(architecture, kind)) {
      // The buffer still holds entries from the walk before, whose texts have been moved out.
      names.clear();
      collect_read_names(call, names);
      for (TextAtOffset& name : names) driven.insert(std::move(name.text));
      for (const TextAtOffset& target : targets.targets(call)) add_base(driven, target.text);
    }
  }
  for (const SyntaxNode& statement : descendants_of_kind(architecture, NodeKind::ComponentInstantiationStatement)) {
    apply_instance(read_instance(statement), design, driven, read);
  }
  for (const auto& [name, offset] : signals) {
    // A signal that is neither driven nor read gives no finding here; only a read without a driver
    // does.
    if (driven.contains(name) || !read.contains(name)) continue;
    findings.push_back(
        make_lint_finding(document, path, "lint_730", offset, "Signal '" + name + "' is read but nothing drives it"));
  }
}

}  // namespace

LintFindings check_lint_730(const Document& document, std::string_view path, const Design& design) {
  LintFindings findings;
  // A document without a tree gives an empty list.
  if (document.root.is_none()) return findings;
  const AssignmentTargetTable targets(document.root);
  for (const SyntaxNode& architecture : descendants_of_kind(document.root, NodeKind::ArchitectureBody)) {
    check_architecture(document, path, architecture, design, targets, findings);
  }
  // Within an architecture the findings come in the order of the signal names, because the map is
  // sorted by name; this puts them in text order.
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko

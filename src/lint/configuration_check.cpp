// lint_751: configuration declarations checked against the architectures and instances
// that the inputs declare; nothing else rejects such a configuration before elaboration.
#include <algorithm>

#include "syntax/subtree.hpp"
#include "syntax/children.hpp"
#include "document/document.hpp"
#include "lint/cross_file_lints.hpp"
#include "lint/unit_names.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;

// Returns the lower-cased tokens of the first node of `kind` below `node` and leaves that node in
// `preamble`, where the callers anchor their findings. When there is none, the result is empty and
// `preamble` stays as it was; the callers' checks on the number of words then drop the construct
// before `preamble` is used.
std::vector<std::string> first_preamble_words(const SyntaxNode& node, NodeKind kind, SyntaxNode& preamble) {
  std::vector<SyntaxNode> found;
  descendants_of_kind(node, kind, found);
  if (found.empty()) return {};
  preamble = found.front();
  return lint_names::lower_token_texts(preamble);
}

// True only when the index knows at least one architecture of the entity and this one is not among
// them. An entity without an entry gives false, because nothing is known about its architectures.
bool architecture_undeclared(const Design& design, const std::string& entity, const std::string& architecture) {
  const auto found = design.architectures.find(entity);
  return found != design.architectures.end() && !found->second.contains(architecture);
}

// Compares each component configuration directly inside `block` with the instances that the index
// holds for the architecture. Labels in `instances` are lower case, as are the words they are
// compared with.
void check_component_configurations(const Document& document, std::string_view path, const SyntaxNode& block,
                                    const InstanceMap& instances, const std::string& entity,
                                    const std::string& architecture, LintFindings& findings) {
  for (const SyntaxNode& child : child_nodes(block)) {
    if (child.kind() != NodeKind::ComponentConfiguration) continue;
    SyntaxNode preamble;
    const auto words = first_preamble_words(child, NodeKind::ComponentConfigurationPreamble, preamble);
    // The plain form `for u1 : adder` gives exactly four words, with the label at 1 and the
    // component at 3. A list such as `for u1, u2 : adder` gives six and is passed over.
    if (words.size() != 4 || words[2] != ":") continue;
    const std::string& label = words[1];
    const std::string& component = words[3];
    // These two words stand for a set of instances, so there is no single label to look up.
    if (label == "all" || label == "others") continue;
    const auto instance = instances.find(label);
    if (instance == instances.end()) {
      push_lint_751_finding(document, findings, path, preamble,
                            "Configuration names instance '" + label + "', which architecture '" + architecture +
                                "' of '" + entity + "' does not have.");
    } else if (instance->second && *instance->second != component) {
      // An instance without a unit is one whose statement named none or whose label was met with
      // different units. The label does exist then, but there is nothing to compare the component
      // with.
      push_lint_751_finding(document, findings, path, preamble,
                            "Configuration says instance '" + label + "' is a '" + component +
                                "', but architecture '" + architecture + "' of '" + entity + "' instantiates '" +
                                *instance->second + "' there.");
    }
  }
}

// Checks the architecture named in each entity binding below the declaration, whichever block
// configuration the binding belongs to.
void check_bindings(const Document& document, std::string_view path, const SyntaxNode& declaration,
                    const Design& design, LintFindings& findings) {
  std::vector<SyntaxNode> bindings;
  descendants_of_kind(declaration, NodeKind::Binding, bindings);
  for (const SyntaxNode& binding : bindings) {
    const auto words = lint_names::lower_token_texts(binding);
    if (words.size() < 2 || words[0] != "use" || words[1] != "entity") continue;
    // In `use entity work.adder(rtl)` the word before the first parenthesis is the entity and the
    // one after it the architecture; the library is not looked at. The first two words are known
    // to be `use` and `entity`, so the parenthesis is at index 2 or later and stepping back one
    // word is valid. Without a parenthesis no architecture is named.
    const auto open = std::find(words.begin(), words.end(), "(");
    if (open == words.end() || open + 1 == words.end()) continue;
    const std::string& entity = *(open - 1);
    const std::string& architecture = *(open + 1);
    if (architecture_undeclared(design, entity, architecture)) {
      push_lint_751_finding(document, findings, path, binding,
                            "Configuration binds to architecture '" + architecture + "' of '" + entity +
                                "', which is not declared. Nothing rejects this until the design is elaborated.");
    }
  }
}

}  // namespace

LintFindings check_lint_751(const Document& document, std::string_view path, const Design& design) {
  LintFindings findings;
  // A name missing from an incomplete index may be declared in a file that was not indexed, so its
  // absence would prove nothing.
  if (!design.complete || document.root.is_none()) return findings;
  std::vector<SyntaxNode> declarations;
  descendants_of_kind(document.root, NodeKind::ConfigurationDeclaration, declarations);
  for (const SyntaxNode& declaration : declarations) {
    SyntaxNode preamble;
    const auto words = first_preamble_words(declaration, NodeKind::ConfigurationDeclarationPreamble, preamble);
    // In `configuration cfg of adder is` the entity is the word at index 3, and `of` at index 2
    // confirms that shape.
    if (words.size() < 4 || words[2] != "of") continue;
    const std::string& entity = words[3];
    for (const SyntaxNode& block : child_nodes(declaration)) {
      if (block.kind() != NodeKind::BlockConfiguration) continue;
      SyntaxNode block_preamble;
      const auto block_words = first_preamble_words(block, NodeKind::BlockConfigurationPreamble, block_preamble);
      // Only `for rtl`, two words, names an architecture and nothing more; longer preambles are
      // not checked.
      if (block_words.size() != 2) continue;
      const std::string& architecture = block_words[1];
      if (architecture_undeclared(design, entity, architecture)) {
        push_lint_751_finding(document, findings, path, block_preamble,
                              "Configuration names architecture '" + architecture + "' of '" + entity +
                                  "', which is not declared. Nothing rejects this until the design is elaborated.");
        // There are no instances to compare for an undeclared architecture, so this one finding
        // stands for the whole block.
        continue;
      }
      // The key must be spelled as `add_architectures` builds it, for example `adder.rtl`. It can
      // be absent even here, since `architecture_undeclared` also gives false for an entity that
      // the index does not know.
      const auto instances = design.instances.find(entity + "." + architecture);
      if (instances == design.instances.end()) continue;
      check_component_configurations(document, path, block, instances->second, entity, architecture, findings);
    }
    check_bindings(document, path, declaration, design, findings);
  }
  // Binding findings are added after those of all blocks of the same declaration, so the list is
  // not in text order until it is sorted.
  sort_findings_by_position(findings);
  return findings;
}

}  // namespace dulko

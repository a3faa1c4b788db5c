// The names of a process's sensitivity list against what the process reads; see
// sensitivity.hpp.
#include "semantic/checks/sensitivity.hpp"

#include "semantic/text.hpp"
#include "semantic/tree_reading.hpp"

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace semantic::detail {

namespace {

// Whether a declaration may read signals that its caller does not name: an alias, or a
// subprogram outside the standard libraries.
bool may_read_hidden_signals(const CheckHost& host, std::uint32_t id) {
  const Decl& decl = host.collected_decls()[id];
  if (decl.kind == DeclKind::Alias) return true;
  const bool subprogram = decl.kind == DeclKind::Function || decl.kind == DeclKind::Procedure ||
                          decl.kind == DeclKind::GenericSubprogram;
  if (!subprogram || decl.source == none) return false;
  const std::string_view library = host.library_of(id);
  return library != "std" && library != "ieee";
}

// A listed signal whose name the process does not mention at all. A process that names
// something unresolved, an alias or a subprogram of the design might read a signal
// through it, so it gives no finding.
//
// A signal the process reads but does not list is missing, when the process is
// combinational (no attribute, no clock edge) and every read is plain to see: no
// procedure call, no aggregate target, no subprogram of its own, and a list of simple names.
void check_listed_signals(CheckHost& host, const SyntaxNode& process, std::uint32_t inner,
                          const std::vector<std::pair<std::string, SyntaxNode>>& listed,
                          const std::unordered_set<std::string>* listed_names, const SyntaxNode& list_node) {
  std::unordered_set<std::string> mentioned;
  std::unordered_map<std::string, bool> risky_names;  // name -> may read through it
  TokenKind previous = TokenKind::Eof;
  bool risky = false;
  bool reads_hidden = listed_names == nullptr;  // the missing check cannot be sure
  std::uint64_t written = std::numeric_limits<std::uint64_t>::max();  // a target's own name
  std::unordered_set<std::string> shadowed;  // loop parameters
  std::vector<std::pair<std::string, SyntaxToken>> reads;
  std::unordered_set<std::string> read_names;
  // Tokens in source order, so that an attribute designator is known by the tick before it;
  // the open nodes are kept on a stack of their own, not on the call stack.
  std::vector<treelex::ChildrenWithTokens> open;
  auto visit = [&](const SyntaxNode& node) -> void {
    open.clear();
    open.push_back(treelex::children_with_tokens(node));
    while (!open.empty() && !risky) {
      const treelex::SyntaxElement child = treelex::children_with_tokens_next(open.back());
      if (child.is_none()) {
        open.pop_back();
        continue;
      }
      if (!child.is_token()) {
        const SyntaxNode inner_node = child.as_node();
        switch (inner_node.kind()) {
          case NodeKind::ProcedureCallStatement:
          case NodeKind::AggregateTarget:
          case NodeKind::SubprogramBody:
          case NodeKind::SubprogramDeclaration:
          case NodeKind::SubprogramInstantiationDeclaration:
            reads_hidden = true;
            break;
          case NodeKind::NameTarget: {
            SyntaxNode target = ast::NameTarget(inner_node).name().syntax();
            SyntaxToken own = part_token(treelex::first_child(target), TokenKind::Identifier);
            if (!own.is_none()) written = treelex::token_text_start(own);
            break;
          }
          case NodeKind::ParameterSpecification: {
            SyntaxToken parameter = ast::ParameterSpecification(inner_node).identifier_token();
            if (!parameter.is_none()) shadowed.insert(fold_token(parameter));
            break;
          }
          default:
            break;
        }
        open.push_back(treelex::children_with_tokens(inner_node));
        continue;
      }
      const SyntaxToken token = child.as_token();
      const TokenKind kind = token.kind();
      if (kind == TokenKind::Tick) reads_hidden = true;  // 'event, 'stable: a clocked process
      if (kind == TokenKind::Identifier && previous != TokenKind::Tick) {
        std::string text = fold_token(token);
        // After a dot the name is an element of the prefix (req.stb), which is what is
        // read; it need not resolve on its own.
        const bool element = previous == TokenKind::Dot;
        if (element) {
          const Lookup found = host.lookup(inner, text);
          if (found.status == Lookup::Status::Found) {
            for (std::uint32_t id : found.decls) risky = risky || may_read_hidden_signals(host, id);
          }
        } else {
          auto known = risky_names.find(text);
          if (known == risky_names.end()) {
            const Lookup found = host.lookup(inner, text);
            bool unsafe = found.status != Lookup::Status::Found;
            for (std::uint32_t id : found.decls) unsafe = unsafe || may_read_hidden_signals(host, id);
            known = risky_names.emplace(text, unsafe).first;
          }
          risky = known->second;
        }
        if (text == "rising_edge" || text == "falling_edge") reads_hidden = true;
        if (!risky && !reads_hidden && !element && treelex::token_text_start(token) != written &&
            !shadowed.contains(text) && !listed_names->contains(text) && !read_names.contains(text)) {
          const Lookup found = host.lookup(inner, text);
          if (found.decls.size() == 1 && (host.collected_decls()[found.decls.front()].kind == DeclKind::Signal ||
                                          host.collected_decls()[found.decls.front()].kind == DeclKind::Port)) {
            read_names.insert(text);
            reads.emplace_back(text, token);
          }
        }
        mentioned.insert(std::move(text));
      }
      previous = kind;
    }
  };
  for_each_node(process, [&](const SyntaxNode& part) {
    if (part.kind() != NodeKind::ProcessPreamble && part.kind() != NodeKind::ParenthesizedProcessSensitivityList &&
        part.kind() != NodeKind::StmtLabel) {
      visit(part);
    }
  });
  if (risky) return;
  if (!reads_hidden && !reads.empty() && !list_node.is_none()) {
    std::string names;
    std::vector<RelatedItem> related;
    for (const auto& [name, token] : reads) {
      if (!names.empty()) names += ", ";
      names += single_quoted(name);
      related.push_back({host.range_of(token), "signal " + single_quoted(name) + " first read here"});
    }
    const bool one = reads.size() == 1;
    host.report_node(Code::MissingInSensitivityList,
                     std::string(one ? "The signal " : "Signals ") + names + (one ? " is" : " are") +
                         " not read in the sensitivity list",
                     list_node, std::move(related));
  }
  for (const auto& [name, node] : listed) {
    if (!mentioned.contains(name)) {
      host.report_node(Code::SuperfluousInSensitivityList, "Signal is never read in the process", node, {});
    }
  }
}

}  // namespace

// A simple name of a sensitivity list that denotes one declaration that is not a signal.
// Aliases and subprogram parameters may stand for signals, so they are left alone.
void check_sensitivity(CheckHost& host, const SyntaxNode& process, std::uint32_t region, std::uint32_t inner) {
  std::vector<std::pair<std::string, SyntaxNode>> listed_signals;
  std::unordered_set<std::string> listed_names;
  bool all_simple = true;
  SyntaxNode list;
  for_each_node(process, [&](const SyntaxNode& part) {
    if (!list.is_none()) return;
    if (part.kind() == NodeKind::ParenthesizedProcessSensitivityList) {
      list = ast::SensitivityList(ast::ParenthesizedProcessSensitivityList(part).process_sensitivity_list()).syntax();
    } else if (part.kind() == NodeKind::ProcessPreamble) {
      list = ast::SensitivityList(
                 ast::ProcessPreamble(part).parenthesized_process_sensitivity_list().process_sensitivity_list())
                 .syntax();
    }
  });
  if (list.is_none()) return;
  for_each_node(list, [&](const SyntaxNode& item) {
    const SyntaxNode name = ast::Name(item).syntax();
    if (name.is_none()) {
      all_simple = false;
      return;
    }
    std::size_t parts = 0;
    for_each_node(name, [&](const SyntaxNode&) { ++parts; });
    SyntaxNode prefix = treelex::first_child(name);
    SyntaxToken token = parts == 1 && prefix.kind() == NodeKind::NameDesignatorPrefix
                            ? part_token(prefix, TokenKind::Identifier)
                            : SyntaxToken();
    if (token.is_none()) {
      all_simple = false;
      return;
    }
    listed_names.insert(fold_token(token));
    const Lookup found = host.lookup(region, fold_token(token));
    if (found.status != Lookup::Status::Found || found.decls.size() != 1) return;
    const Decl& decl = host.collected_decls()[found.decls.front()];
    std::string described = host.describe(found.decls.front());
    described.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(described.front())));
    switch (decl.kind) {
      case DeclKind::Constant:
      case DeclKind::Variable:
      case DeclKind::SharedVariable:
      case DeclKind::File:
      case DeclKind::Generic:
      case DeclKind::LoopParameter:
      case DeclKind::GenerateParameter:
        host.report_node(Code::DisallowedInSensitivityList,
                         described + " is not a signal and cannot be in a sensitivity list", name, {});
        break;
      case DeclKind::Type:
      case DeclKind::Subtype:
      case DeclKind::Component:
      case DeclKind::Label:
      case DeclKind::Entity:
      case DeclKind::Package:
        host.report_node(Code::DisallowedInSensitivityList, described + " cannot be in a sensitivity list", name, {});
        break;
      case DeclKind::Signal:
      case DeclKind::Port:
        listed_signals.emplace_back(fold_token(token), name);
        break;
      default:
        break;
    }
  });
  check_listed_signals(host, process, inner, listed_signals, all_simple ? &listed_names : nullptr, list);
}

}  // namespace semantic::detail

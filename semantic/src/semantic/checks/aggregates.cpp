// Record aggregates against their record: more positions than elements, names of no
// element, elements given twice or not at all.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

void Resolver::check_record_aggregate(const SyntaxNode& aggregate, std::uint32_t type) {
  if (aggregate.is_none() || aggregate.kind() != NodeKind::ParenthesizedExpressionOrAggregate || !reporting()) return;
  if (typing_.type_class(type) != TypeClass::Record) return;
  const TypeInfo* info = typing_.info(type);
  if (info == nullptr || info->record_region == none) return;
  const Region& elements = collector_->regions()[info->record_region];
  if (!elements.complete) return;
  std::vector<std::string> names;  // the elements, in the order of their declaration
  for (const std::string* name : elements.order) {
    for (std::uint32_t id : elements.names.at(*name)) {
      if (collector_->decls()[id].kind == DeclKind::RecordElement) names.push_back(*name);
    }
  }
  const std::size_t element_count = names.size();
  std::vector<SyntaxNode> associations;
  for_each_node(ast::ParenthesizedExpressionOrAggregate(aggregate).element_association_list().syntax(),
                [&](const SyntaxNode& association) { associations.push_back(association); });
  // Which elements the associations give. What is left out is known once every choice
  // was read as an element's name or `others`.
  std::vector<bool> given(element_count, false);
  bool read_all = true;  // stays so once a choice is not read
  bool others = false;
  bool named = false;
  std::size_t positional = 0;
  const std::string record = quoted(collector_->decls()[type].name);
  for (const SyntaxNode& association : associations) {
    const SyntaxNode choices = ast::ElementAssociation(association).element_choices().choices().syntax();
    if (choices.is_none()) {
      if (!ast::ElementAssociation(association).element_choices().syntax().is_none()) return;  // not a form read here
      if (++positional > element_count) {
        report_node(Code::TooManyArguments, "Unexpected extra argument", association);
        return;
      }
      given[positional - 1] = true;
      continue;
    }
    named = true;
    for_each_node(choices, [&](const SyntaxNode& choice) {
      if (choice.kind() == NodeKind::OthersChoice) {
        others = true;
        if (read_all && std::find(given.begin(), given.end(), false) == given.end()) {
          report_node(Code::AlreadyAssociated, "All elements of record " + record + " are already associated",
                      choice);
        }
        return;
      }
      const bool before = read_all;
      read_all = false;
      if (choice.kind() != NodeKind::ExpressionChoice) return;
      const SyntaxNode expression = treelex::first_child(choice);
      if (expression.is_none() || expression.kind() != NodeKind::NameExpression) return;
      const SyntaxNode name = ast::NameExpression(expression).name().syntax();
      const SyntaxNode prefix = name.is_none() ? SyntaxNode() : treelex::first_child(name);
      const SyntaxToken token = part_token(prefix, TokenKind::Identifier);
      if (token.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix || treelex::last_token(name) != token) {
        return;
      }
      const std::string element = fold_token(token);
      const auto at = std::find(names.begin(), names.end(), element);
      if (at == names.end()) {
        if (elements.names.contains(element)) return;
        report_at(Code::Unresolved, "No declaration of '" + element + "' within " + describe(type), token);
        return;
      }
      read_all = before;
      const std::size_t index = static_cast<std::size_t>(at - names.begin());
      if (given[index]) {
        report_at(Code::AlreadyAssociated, "Record element " + quoted(element) + " has already been associated",
                  token);
      }
      given[index] = true;
    });
  }
  // One association without a choice is a parenthesized expression, not an aggregate.
  if (!read_all || others || (!named && positional < 2)) return;
  for (std::size_t i = 0; i < element_count; ++i) {
    if (!given[i]) {
      report_node(Code::Unassociated, "Missing association of record element " + quoted(names[i]), aggregate);
    }
  }
}

}  // namespace semantic::detail

// Record aggregates against their record: more positions than elements, names of no
// element.
#include "semantic/analyser.hpp"

namespace semantic::detail {

// Checks a parenthesized aggregate against the elements of its record type. It counts the elements
// in the record's region, then goes through the associations in order, counting those without
// choices and looking up names used as choices. It stays silent unless the type is a record whose
// region is known and complete, since a missing element would make both reports wrong.
void Analyser::check_record_aggregate(const SyntaxNode& aggregate, std::uint32_t type) {
  if (aggregate.is_none() || aggregate.kind() != NodeKind::ParenthesizedExpressionOrAggregate || !reporting()) return;
  if (type_class(type) != TypeClass::Record) return;
  const TypeInfo* info = type_info(type);
  if (info == nullptr || info->record_region == none) return;
  const Region& elements = regions_[info->record_region];
  if (!elements.complete) return;
  std::size_t element_count = 0;
  for (const std::string* name : elements.order) {
    for (std::uint32_t id : elements.names.at(*name)) {
      if (decls_[id].kind == DeclKind::RecordElement) ++element_count;
    }
  }
  std::vector<SyntaxNode> associations;
  for_each_node(child_of(aggregate, NodeKind::ElementAssociationList),
                [&](const SyntaxNode& association) { associations.push_back(association); });
  std::size_t positional = 0;
  for (const SyntaxNode& association : associations) {
    const SyntaxNode choices = child_of(child_of(association, NodeKind::ElementChoices), NodeKind::Choices);
    if (choices.is_none()) {
      if (!child_of(association, NodeKind::ElementChoices).is_none()) return;  // not a form read here
      // With two elements, the third positional association raises the count to 3 and is reported.
      // The return then ends the whole check, so one aggregate gets at most one such report and
      // later names are not checked.
      if (++positional > element_count) {
        report_node(Code::TooManyArguments, "Unexpected extra argument", association);
        return;
      }
      continue;
    }
    for_each_node(choices, [&](const SyntaxNode& choice) {
      if (choice.kind() != NodeKind::ExpressionChoice) return;
      const SyntaxNode expression = treelex::first_child(choice);
      if (expression.is_none() || expression.kind() != NodeKind::NameExpression) return;
      const SyntaxNode name = child_of(expression, NodeKind::Name);
      const SyntaxNode prefix = name.is_none() ? SyntaxNode() : treelex::first_child(name);
      const SyntaxToken token = token_of(prefix, TokenKind::Identifier);
      // The identifier must also be the last token of the name. A choice with anything after it,
      // such as a selected or indexed name, is skipped rather than judged by its first part.
      if (token.is_none() || prefix.kind() != NodeKind::NameDesignatorPrefix || treelex::last_token(name) != token) {
        return;
      }
      const std::string element = fold_token(token);
      if (elements.names.contains(element)) return;
      report_at(Code::Unresolved, "No declaration of '" + element + "' within " + describe(type), token);
    });
  }
}

}  // namespace semantic::detail

// Names, use clauses and bindings resolved against what the collect pass declared.
#include "semantic/resolve/resolver.hpp"

namespace semantic::detail {

// The regions searched for a name from `region`, innermost first: each region, what it
// extends, then its parent.
const std::vector<std::uint32_t>& Resolver::chain(std::uint32_t region) {
  // This empty list is returned by reference, so it has to outlive the call. A region index past
  // the end gets it, and a lookup from there searches nothing and ends as NotFound.
  static const std::vector<std::uint32_t> no_regions;
  if (region >= collector_->regions().size()) return no_regions;
  if (region >= chains_.size()) chains_.resize(collector_->regions().size());
  std::vector<std::uint32_t>& out = chains_[region];
  // A finished chain holds at least the region itself, so an empty entry means it has not been
  // computed yet. The result is kept: a change to a region's parent or extension after the first
  // call would not show here.
  if (!out.empty()) return out;
  // Depth-first: region, its extension chain (with their parents), then its parent.
  const auto visit = [&](const auto& self, std::uint32_t r) -> void {
    // With A extending E, E inside P and A inside Q, the order is A, E, P, Q. The recursion
    // follows the parents of what is extended before the loop moves on to A's own parent.
    while (r != none) {
      // A region already listed has had its own extension and parents followed, or is having them
      // followed further up the recursion, so this walk can end. The test also stops cycles and
      // keeps a region shared by two paths at its innermost place.
      if (std::find(out.begin(), out.end(), r) != out.end()) return;
      out.push_back(r);
      if (collector_->regions()[r].extends != none) self(self, collector_->regions()[r].extends);
      r = collector_->regions()[r].parent;
    }
  };
  visit(visit, region);
  return out;
}

// An incomplete type and its full type are one type: the incomplete one goes when the
// full one of its region is visible beside it.
void Resolver::drop_completed_incomplete_types(std::vector<std::uint32_t>& visible,
                                               std::vector<const UseItem*>& sources) const {
  // Both vectors are compacted in place: `kept` is the next slot to write and does not pass `i`.
  // For an incomplete type followed by its full type, the first is skipped, the second moves to
  // slot 0, and both vectors shrink to one entry.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const Decl& decl = collector_->decls()[visible[i]];
    bool completed = false;
    if (decl.kind == DeclKind::IncompleteType) {
      for (std::uint32_t other : visible) {
        const DeclKind kind = collector_->decls()[other].kind;
        // The region has to match as well, because a full type of the same name from another
        // package does not complete this one. Those two stay side by side and can still end as a
        // conflict.
        if (collector_->decls()[other].region == decl.region &&
            (kind == DeclKind::Type || kind == DeclKind::ProtectedType)) {
          completed = true;
        }
      }
    }
    if (completed) continue;
    // Declaration and use clause move together, since entry i of `sources` is the clause that made
    // entry i of `visible` visible.
    visible[kept] = visible[i];
    sources[kept] = sources[i];
    ++kept;
  }
  visible.resize(kept);
  sources.resize(kept);
}

// Searches in two rounds: first the declarations standing in the regions of the chain, then what
// the use clauses of those regions bring in. Overloadable declarations are gathered across
// regions, while one that is not overloadable ends the first round at its region. Directly visible
// overloads found before that are kept and joined with use-visible ones when these do not clash.
Lookup Resolver::lookup(std::uint32_t region, const std::string& name) {
  Lookup result;
  const std::vector<std::uint32_t>& regions = chain(region);
  const HashedName key(name);
  bool incomplete = false;
  for (std::uint32_t r : regions) {
    const Region& current = collector_->regions()[r];
    // An incomplete region may lack names that really exist there. A miss then ends as GiveUp
    // instead of NotFound, and a hit is marked as not complete, so callers such as check_name_use
    // stay silent. Only regions visited before the search stops count.
    if (!current.complete) incomplete = true;
    auto it = current.names.find(key);
    if (it == current.names.end()) continue;
    bool hides = false;
    for (std::uint32_t id : it->second) {
      // A declaration still on this list is neither found nor able to hide anything, so a
      // homograph in an outer region can be chosen instead.
      if (!not_yet_visible_.empty() &&
          std::find(not_yet_visible_.begin(), not_yet_visible_.end(), id) != not_yet_visible_.end()) {
        continue;
      }
      result.decls.push_back(id);
      if (!collector_->decls()[id].overloadable) hides = true;
    }
    if (hides) {
      result.status = Lookup::Status::Found;
      result.complete = !incomplete;
      return result;
    }
  }
  // Use-visible declarations.
  std::vector<std::uint32_t>& visible = use_visible_;
  std::vector<const UseItem*>& sources = use_sources_;
  // These are member buffers that still hold the candidates of the previous lookup. Clearing them
  // keeps their storage, and whatever the caller needs is copied into the result before returning.
  visible.clear();
  sources.clear();
  for (std::uint32_t r : regions) {
    for (const UseItem& use : names_.uses(r)) {
      switch (use.kind) {
        case UseKind::Opaque:
          // What this clause makes visible is unknown and might include the name, so a miss can no
          // longer be reported as an error.
          incomplete = true;
          break;
        case UseKind::AllOf: {
          const Region& target = collector_->regions()[use.target];
          if (!target.complete) incomplete = true;
          auto it = target.names.find(key);
          if (it == target.names.end()) break;
          for (std::uint32_t id : it->second) {
            // The same declaration reached through two clauses counts once, so repeating a use
            // clause makes no conflict. The first clause that brought it in stays as its source.
            if (std::find(visible.begin(), visible.end(), id) == visible.end()) {
              visible.push_back(id);
              sources.push_back(&use);
            }
          }
          break;
        }
        case UseKind::Single:
          // An item of this kind serves exactly one name. The literals and operators that come
          // with a type therefore have items of their own, made by add_type_companions.
          if (use.name != name) break;
          for (std::uint32_t id : use.decls) {
            if (std::find(visible.begin(), visible.end(), id) == visible.end()) {
              visible.push_back(id);
              sources.push_back(&use);
            }
          }
          break;
        case UseKind::LibraryAll: {
          // A library's units are asked for by name rather than listed. A name without a primary
          // unit adds no candidate and does not make the search incomplete.
          const std::uint32_t unit = collector_->primary_unit(use.target, name);
          if (unit != none) {
            const std::uint32_t id = collector_->units()[unit].decl;
            if (std::find(visible.begin(), visible.end(), id) == visible.end()) {
              visible.push_back(id);
              sources.push_back(&use);
            }
          }
          break;
        }
      }
    }
  }
  if (visible.size() > 1) drop_completed_incomplete_types(visible, sources);
  if (!visible.empty()) {
    std::size_t non_overloadable = 0;
    bool alias = false;
    for (std::uint32_t id : visible) {
      if (!collector_->decls()[id].overloadable) ++non_overloadable;
      if (collector_->decls()[id].kind == DeclKind::Alias) alias = true;
    }
    // Candidates that are all overloadable live side by side, and a single candidate has nothing
    // to clash with. Either way they are appended after the directly visible overloads found in
    // the first round.
    if (non_overloadable == 0 || visible.size() == 1) {
      for (std::uint32_t id : visible) result.decls.push_back(id);
      result.status = Lookup::Status::Found;
      result.complete = !incomplete;
      return result;
    }
    // From here on there are at least two candidates, and at least one of them is not
    // overloadable.
    if (!result.decls.empty()) {
      // Directly visible overloads hide use-visible homographs.
      result.status = Lookup::Status::Found;
      result.complete = !incomplete;
      return result;
    }
    if (alias) {
      // An alias and what it denotes are not a conflict; this layer does not follow aliases.
      result.status = Lookup::Status::GiveUp;
      result.complete = !incomplete;
      return result;
    }
    // Two packages that each declare a constant `width`, both used with `.all`, arrive here: two
    // candidates, neither overloadable, no alias, and nothing directly visible to hide them.
    result.status = Lookup::Status::Conflict;
    result.decls = visible;
    // The clauses stay index for index with `decls`; report_lookup_failure relies on that to pair
    // each declaration with the clause that made it visible.
    result.conflicting_uses = sources;
    result.complete = !incomplete;
    return result;
  }
  if (!result.decls.empty()) {
    result.status = Lookup::Status::Found;
    result.complete = !incomplete;
    return result;
  }
  // Only a search in which each region, package and clause was fully known may claim that the name
  // does not exist.
  result.status = incomplete ? Lookup::Status::GiveUp : Lookup::Status::NotFound;
  result.complete = !incomplete;
  return result;
}

// Only NotFound and Conflict produce a diagnostic. GiveUp passes silently, and callers count it
// themselves.
void Resolver::report_lookup_failure(const Lookup& found, const SyntaxToken& token, const std::string& name) {
  if (!reporting()) return;
  if (found.status == Lookup::Status::NotFound) {
    report_at(Code::Unresolved, "No declaration of " + quoted(name), token);
  } else if (found.status == Lookup::Status::Conflict) {
    std::vector<RelatedItem> related;
    for (std::size_t i = 0; i < found.decls.size(); ++i) {
      const UseItem* use = found.conflicting_uses[i];
      if (use != nullptr && use->source != none) {
        related.push_back({range(use->source, use->start, use->end),
                           "Conflicting name " + quoted(name) + " made visible here"});
      }
      const Decl& decl = collector_->decls()[found.decls[i]];
      if (decl.source != none) {
        related.push_back(related_at_decl(found.decls[i],
                                          "Conflicting name " + quoted(name) + " declared here"));
      }
    }
    report_at(Code::ConflictingUseClause,
              "Name " + quoted(name) + " is hidden by conflicting use clause", token,
              std::move(related));
  }
}

// Resolves the prefix and selected suffixes of `name`; tails after the first suffix this
// layer cannot follow are left alone. Unresolved pieces are reported.
Resolver::Chain Resolver::resolve_chain(const SyntaxNode& name, std::uint32_t region,
                                        NamePrefix* prefix) {
  // For `lib.p.f(1)`, with `lib` a library and `p` a package, the chain holds in turn the library,
  // the package and the declarations of `f`. `scope_decl` ends as `p` and `last_token` as `f`; the
  // parentheses stop the chain but leave its status Found. Callers compare `last_token` with the
  // end of the name to learn how much of it was followed.
  Chain chain;
  bool first = true;
  bool stopped = false;
  // The last resolved piece waits for what follows it: call arguments tell overloads apart.
  SyntaxToken pending;
  for_each_node(name, [&](const SyntaxNode& part) {
    // This has to run before the rest of the step: `chain.decls` still belongs to the waiting
    // piece here, and a selected suffix below replaces it.
    if (!pending.is_none()) {
      note_reference(pending, chain.decls, name,
                     part.kind() == NodeKind::ParenthesizedName ? part : SyntaxNode());
      pending = SyntaxToken();
    }
    if (stopped) return;
    if (first) {
      first = false;
      if (part.kind() != NodeKind::NameDesignatorPrefix) {
        stopped = true;
        count_give_up();
        return;
      }
      SyntaxToken token = part_token(part, TokenKind::Identifier);
      if (token.is_none()) {
        // Operator symbols and character literals as names need overload resolution.
        stopped = true;
        count_give_up();
        return;
      }
      const std::string text = fold_token(token);
      Lookup found;
      // A lookup the caller has already made for the first identifier is taken over instead of
      // repeated. It is moved out and reset, so it serves one chain only; a second use of the same
      // prefix looks the name up again.
      if (prefix != nullptr && prefix->first && prefix->first_is_identifier) {
        found = std::move(*prefix->first);
        prefix->first.reset();
      } else {
        found = lookup(region, text);
      }
      chain.last_name = text;
      chain.last_token = token;
      chain.status = found.status;
      if (found.status != Lookup::Status::Found) {
        if (found.status == Lookup::Status::GiveUp) count_give_up();
        report_lookup_failure(found, token, text);
        stopped = true;
        return;
      }
      ++findings_->statistics.resolved_names;
      chain.decls = std::move(found.decls);
      chain.complete = found.complete;
      pending = token;
      return;
    }
    if (part.kind() != NodeKind::SelectedName) {
      stopped = true;
      return;
    }
    // Only libraries and packages are followed through a selection.
    if (chain.decls.size() != 1) {
      // Several declarations give no single prefix to select from. The status stays Found with the
      // last followed piece, so a caller sees a name taken only in part.
      stopped = true;
      return;
    }
    const Decl& prefix = collector_->decls()[chain.decls[0]];
    if (is_all_suffix(part)) {
      // `decls` keeps the prefix, not its contents: for `p.all` it still holds the package, which
      // resolve_use takes as the target of the clause.
      chain.all = true;
      stopped = true;
      return;
    }
    SyntaxToken suffix = part_token(part, TokenKind::Identifier);
    // A suffix may also be an operator symbol, as in `p."+"`, or a character literal. These are
    // searched like identifiers, but a miss is given up rather than reported.
    const bool symbol = suffix.is_none();
    if (symbol) suffix = part_token(part, TokenKind::StringLiteral);
    if (symbol && suffix.is_none()) suffix = part_token(part, TokenKind::CharacterLiteral);
    if (suffix.is_none()) {
      stopped = true;
      return;
    }
    const std::string text = fold_token(suffix);
    if (prefix.kind == DeclKind::Library) {
      if (prefix.library == none) {
        stopped = true;
        chain.status = Lookup::Status::GiveUp;
        count_give_up();
        return;
      }
      const std::uint32_t unit = collector_->primary_unit(prefix.library, text);
      chain.scope_decl = chain.decls[0];
      chain.last_name = text;
      chain.last_token = suffix;
      if (unit == none) {
        // A missing unit is reported once per file, however many clauses name it.
        const std::string key = std::to_string(current_source_) + '\x01' + std::to_string(prefix.library) +
                                '\x01' + text;
        // The key is inserted only while reporting, since the left operand is tested first. A
        // silent pass thus does not use up the one report for this file.
        if (reporting() && missing_units_.insert(key).second) {
          report_at(Code::Unresolved,
                    "No primary unit " + quoted(text) + " within library " +
                        quoted(collector_->libraries()[prefix.library].name),
                    suffix);
        }
        chain.status = Lookup::Status::NotFound;
        stopped = true;
        return;
      }
      ++findings_->statistics.resolved_names;
      chain.decls = {collector_->units()[unit].decl};
      pending = suffix;
      return;
    }
    if (is_package_like(prefix.kind)) {
      const std::uint32_t scope = chain.decls[0];
      const std::uint32_t inner = inner_region(scope);
      chain.scope_decl = scope;
      chain.last_name = text;
      chain.last_token = suffix;
      if (inner == none) {
        stopped = true;
        chain.status = Lookup::Status::GiveUp;
        count_give_up();
        return;
      }
      const Region& target = collector_->regions()[inner];
      auto it = target.names.find(text);
      if (it == target.names.end()) {
        stopped = true;
        if (!target.complete || symbol) {
          chain.status = Lookup::Status::GiveUp;
          count_give_up();
          return;
        }
        chain.status = Lookup::Status::NotFound;
        if (reporting()) {
          report_at(Code::Unresolved,
                    "No declaration of " + quoted(text) + " within " + describe(scope), suffix);
        }
        return;
      }
      ++findings_->statistics.resolved_names;
      chain.decls = it->second;
      // Completeness now depends on the package searched last, and no longer on how the prefix was
      // found.
      chain.complete = target.complete;
      pending = suffix;
      return;
    }
    // Records, protected objects, design units as prefixes: not followed.
    stopped = true;
  });
  // The name ended on a resolved piece, so no following part has recorded it yet; it is noted here
  // without arguments.
  if (!pending.is_none()) note_reference(pending, chain.decls, name, SyntaxNode());
  return chain;
}

// A subtype indication: its resolution, its type mark and its constraints. A constraint
// `(lo(3 downto 0), hi(7 downto 0))` of a record type names elements, which are not
// looked up; their own constraints are.
void Resolver::walk_subtype_indication(const SyntaxNode& indication, std::uint32_t region,
                                       NamePrefix* mark) {
  const SyntaxNode mark_name = subtype_mark(indication);
  NamePrefix own;
  // Without a prefix from the caller one is made here, so that the type mark is looked up once and
  // serves both the check and the chain below.
  if (mark == nullptr && reporting()) {
    own = name_prefix(mark_name, region);
    mark = &own;
  }
  if (mark != nullptr) check_subtype_mark(mark_name, *mark);
  for_each_node(indication, [&](const SyntaxNode& part) {
    if (part.kind() != NodeKind::Name) {
      walk_expression(part, region);
      return;
    }
    if (!reporting()) {
      count_give_up();
      return;
    }
    const Chain chain = resolve_chain(part, region, part == mark_name ? mark : nullptr);
    // Other names in the indication, such as a resolution function, start elsewhere and are not
    // checked as types.
    if (treelex::node_text_range(part).start == treelex::node_text_range(mark_name).start) {
      check_type_mark(part, chain);
    }
    bool first = true;
    for_each_node(part, [&](const SyntaxNode& tail) {
      if (first) {
        first = false;
        return;
      }
      // The first part and the selected suffixes were already followed by the chain. Only
      // constraints and other tails still hold names to resolve.
      if (tail.kind() == NodeKind::SelectedName) return;
      if (tail.kind() != NodeKind::ParenthesizedName) {
        walk_expression(tail, region);
        return;
      }
      for_each_node(ast::ParenthesizedName(tail).association_list().syntax(), [&](const SyntaxNode& element) {
        SyntaxNode name = element_constraint_name(element);
        if (name.is_none()) {
          walk_expression(element, region);
          return;
        }
        count_give_up();
        // For `lo(3 downto 0)` the element name `lo` is counted as given up and skipped, while the
        // parentheses are walked so that names in the bounds are resolved.
        for_each_node(name, [&](const SyntaxNode& constraint) {
          if (constraint.kind() == NodeKind::ParenthesizedName) walk_expression(constraint, region);
        });
      });
    });
  });
}

// The name of an association `element(constraint)`, or none.
SyntaxNode Resolver::element_constraint_name(const SyntaxNode& association) {
  const SyntaxNode name =
      ast::NameExpression(ast::ActualPartExpression(actual_part_expression(association)).expression()).name().syntax();
  if (name.is_none()) return {};
  // `f(1 to 3)(1 to 2)`: an element of array elements is constrained at every level.
  std::size_t count = 0;
  bool shape = true;
  for_each_node(name, [&](const SyntaxNode& part) {
    const NodeKind wanted = count++ == 0 ? NodeKind::NameDesignatorPrefix : NodeKind::ParenthesizedName;
    if (part.kind() != wanted) shape = false;
  });
  // `lo(3 downto 0)` has a designator and one parenthesized part and passes. A bare `lo` has one
  // part only, and `p.c(0)` has a selected part, so both are left to the ordinary walk.
  if (!shape || count < 2) return {};
  return name;
}

// Expressions and names, walked with a stack of their own: an expression such as a long
// concatenation nests as deep as it has operands. Nothing in them declares.
void Resolver::walk_expression(const SyntaxNode& root, std::uint32_t region) {
  // The buffers of this depth of nested walks, kept from one expression to the next.
  if (expression_depth_ == expression_buffers_.size()) expression_buffers_.emplace_back();
  // A subtype indication inside an expression starts a nested walk, which may append another set
  // of buffers while this reference is in use. The container therefore has to keep its elements in
  // place when it grows.
  ExpressionBuffers& buffers = expression_buffers_[expression_depth_];
  const DepthGuard guard(expression_depth_);
  std::vector<SyntaxNode>& stack = buffers.stack;
  std::vector<SyntaxNode>& children = buffers.children;
  stack.clear();
  stack.push_back(root);
  auto push_children = [&](const SyntaxNode& node, bool skip_first) {
    children.clear();
    for_each_node(node, [&](const SyntaxNode& child) { children.push_back(child); });
    const std::size_t begin = skip_first ? 1 : 0;
    // Children go on the stack last to first, so the first one is popped next and the walk keeps
    // source order.
    for (std::size_t i = children.size(); i > begin; --i) stack.push_back(std::move(children[i - 1]));
  };
  while (!stack.empty()) {
    SyntaxNode node = std::move(stack.back());
    stack.pop_back();
    if (node.kind() == NodeKind::LiteralExpression ||
        node.kind() == NodeKind::PhysicalLiteralExpression) {
      check_literal(node, region);
    } else if (node.kind() == NodeKind::BinaryExpression && is_range_operator(node)) {
      check_range(node, region);
    } else if (node.kind() == NodeKind::BinaryExpression) {
      check_ambiguous_relation(node);
    } else if (node.kind() == NodeKind::QualifiedExpression) {
      check_qualified(node, region);
    }
    switch (node.kind()) {
      case NodeKind::Name: {
        // Leaving here also skips the arguments and indices of the name, so nothing inside them is
        // resolved or checked.
        if (!reporting()) {
          count_give_up();
          break;
        }
        NamePrefix prefix = name_prefix(node, region);
        check_name_types(node, prefix, region);
        // resolve_chain moves the stored lookup out of `prefix`, so whatever wants to read it has
        // to run before this call.
        check_name_use(node, resolve_chain(node, region, &prefix), region);
        // The tails' own names (indices, arguments, signatures) are resolved where they
        // stand; selected suffixes were followed by the chain.
        NodeList& parts = prefix.parts;
        // Part 0 is the designator, which the chain has resolved. The rest is pushed backwards to
        // be walked in source order.
        for (std::size_t i = parts.size(); i > 1; --i) {
          if (parts[i - 1].kind() != NodeKind::SelectedName) stack.push_back(std::move(parts[i - 1]));
        }
        break;
      }
      // A formal names something in the interface of the callee, not in this region, so an
      // ordinary lookup would report it wrongly. check_associations matches formals against the
      // interface instead.
      case NodeKind::Formal:
      case NodeKind::ExternalConstantName:
      case NodeKind::ExternalSignalName:
      case NodeKind::ExternalVariableName:
        break;
      case NodeKind::SubtypeIndication:
        walk_subtype_indication(node, region);
        break;
      case NodeKind::AttributeName:
        check_attribute_signature(node, region);
        check_attribute_designator(node, region);
        push_children(node, false);
        break;
      case NodeKind::AssociationList:
      case NodeKind::ElementAssociationList:
        check_association_order(node);
        push_children(node, false);
        break;
      case NodeKind::ElementChoices:
        // A simple name as a choice may be a record element; it is not looked up.
        for_each_node(ast::ElementChoices(node).choices().syntax(), [&](const SyntaxNode& choice) {
          SyntaxNode expression = treelex::first_child(choice);
          if (!expression.is_none() && expression.kind() == NodeKind::NameExpression) {
            SyntaxNode name = treelex::first_child(expression);
            std::size_t parts = 0;
            for_each_node(name, [&](const SyntaxNode&) { ++parts; });
            // In `(lo => 1)` the choice `lo` is skipped, while `p.c` or a range such as `0 to n`
            // is walked like any other expression.
            if (parts == 1) return;
          }
          stack.push_back(choice);
        });
        break;
      default:
        push_children(node, false);
        break;
    }
  }
  children.clear();  // the first child a skip left behind holds its tree
}

// A use clause whose name this layer does not follow to exactly one library, package or
// declaration of a package stays opaque: what it makes visible is unknown, so names that
// are not found in its scope are given up, never reported.
UseItem Resolver::resolve_use(const SyntaxNode& name, std::uint32_t region) {
  UseItem item;
  const treelex::TextRange r = treelex::node_text_range(name);
  item.source = current_source_;
  item.start = r.start;
  item.end = r.end;
  // The location is already filled in, so an opaque item still says where its clause stands.
  if (!reporting()) return item;
  Chain chain = resolve_chain(name, region);
  // Not found is reported where the chain stopped; a give-up is counted there.
  if (chain.status != Lookup::Status::Found) return item;
  if (chain.all) {
    const Decl* target = chain.decls.size() == 1 ? &collector_->decls()[chain.decls[0]] : nullptr;
    if (target != nullptr && target->kind == DeclKind::Library && target->library != none) {
      item.kind = UseKind::LibraryAll;
      item.target = target->library;
    } else if (target != nullptr && is_package_like(target->kind) && inner_region(chain.decls[0]) != none) {
      item.kind = UseKind::AllOf;
      item.target = inner_region(chain.decls[0]);
    } else {
      count_give_up();
    }
    return item;
  }
  // The chain must have taken the whole name, through a library or package.
  const bool whole = !chain.last_token.is_none() &&
                     treelex::token_text_range(chain.last_token).end == r.end;
  // A simple name such as `use c` has no scope to be selected from, and in `use p.c(0)` the last
  // token followed ends before the name does. Both leave the item opaque.
  if (chain.scope_decl == none || !whole || chain.decls.empty()) {
    count_give_up();
    return item;
  }
  item.kind = UseKind::Single;
  item.name = chain.last_name;
  item.decls = std::move(chain.decls);
  return item;
}

// A use clause that names a type also makes its literals, units and implicit operations
// visible.
void Resolver::add_type_companions(const UseItem& item, std::vector<UseItem>& uses) const {
  // `item` must not be an element of `uses`: the appends below may move that vector's storage and
  // leave the reference dangling.
  for (std::uint32_t type : item.decls) {
    const Decl& decl = collector_->decls()[type];
    if (decl.kind != DeclKind::Type || decl.region == none) continue;
    // Relies on the literals and units of a type being declared directly after it. For a type with
    // id 40 and literals 41 and 42, the loop adds both and stops at 43, whose `type_of` differs.
    for (std::uint32_t id = type + 1; id < collector_->decls().size() && collector_->decls()[id].type_of == type; ++id) {
      UseItem companion = item;
      companion.name = collector_->decls()[id].name;
      companion.decls = {id};
      uses.push_back(std::move(companion));
    }
    const Region& region = collector_->regions()[decl.region];
    implicit_operations(decl.name, decl.shape, decl.bit_elements, [&](std::string_view name) {
      auto it = region.names.find(std::string(name));
      if (it == region.names.end()) return;
      for (std::uint32_t id : it->second) {
        // Explicit declarations with the operator's name are passed over. The first implicit
        // function found ends the search, so each name adds at most one item.
        if (!collector_->decls()[id].implicit || collector_->decls()[id].kind != DeclKind::Function) continue;
        UseItem companion = item;
        companion.name = std::string(name);
        companion.decls = {id};
        uses.push_back(std::move(companion));
        return;
      }
    });
  }
}

// The region of the uninstantiated package that `name` denotes; none when unknown.
std::uint32_t Resolver::package_region_of(const SyntaxNode& name, std::uint32_t region, bool instance) {
  if (name.is_none()) return none;
  Chain chain = resolve_chain(name, region);
  // Runs before the tests below, so the check also sees a chain that failed or that ended on
  // something other than a package.
  if (instance) check_instantiated_package(name, chain);
  if (chain.status != Lookup::Status::Found || chain.decls.size() != 1) return none;
  const Decl& target = collector_->decls()[chain.decls[0]];
  if (target.kind != DeclKind::Package) return none;
  return target.inner;
}

void Resolver::instantiate(std::uint32_t id, const SyntaxNode& declaration, std::uint32_t region) {
  if (declaration.is_none() || id == none) return;
  SyntaxNode preamble = ast::PackageInstantiationDeclaration(declaration).package_instantiation_preamble().syntax();
  const std::uint32_t package =
      package_region_of(ast::PackageInstantiationPreamble(preamble).name().syntax(), region, true);
  // The region is recorded even when it is `none`, which marks the package behind the instance as
  // unknown.
  names_.set_instance_region(id, package);
  check_package_instance_map(declaration, package, region);
  walk(ast::PackageInstantiationDeclaration(declaration).generic_map_aspect().syntax(), region);
}

void Resolver::resolve_entity_aspect(const SyntaxNode& name, std::uint32_t region) {
  if (name.is_none()) return;
  if (!reporting()) {
    count_give_up();
    return;
  }
  Chain chain = resolve_chain(name, region);
  if (chain.status != Lookup::Status::Found || chain.decls.size() != 1) return;
  const Decl& entity = collector_->decls()[chain.decls[0]];
  if (entity.kind != DeclKind::Entity) {
    check_entity_name(name, chain);
    return;
  }
  const SyntaxNode aspect = name.parent();
  // An entity named directly in an instantiation has both its maps checked in full. In a binding
  // indication only the formals can be judged.
  if (aspect.kind() == NodeKind::InstantiatedEntity) {
    check_instantiation(aspect.parent(), chain.decls[0], chain.last_token, region);
  } else if (aspect.kind() == NodeKind::EntityEntityAspect && aspect.parent().kind() == NodeKind::BindingUseClause) {
    check_binding_formals(aspect.parent().parent(), chain.decls[0]);
  }
  SyntaxNode paren = first_tail(name, NodeKind::ParenthesizedName);
  if (paren.is_none()) return;
  // `(rtl)`: the architecture is the single simple name in the parentheses.
  SyntaxToken arch;
  std::size_t count = 0;
  // Collects the identifiers at any depth inside the parentheses. `(rtl)` gives one and is looked
  // up; `(a.b)` gives two and is left alone.
  std::vector<SyntaxNode> stack{paren};
  while (!stack.empty()) {
    SyntaxNode current = std::move(stack.back());
    stack.pop_back();
    for_each_token(current, [&](const SyntaxToken& t) {
      if (t.kind() == TokenKind::Identifier) {
        arch = t;
        ++count;
      }
    });
    for_each_node(current, [&](const SyntaxNode& child) { stack.push_back(child); });
  }
  if (count != 1) return;
  const Unit* unit = collector_->unit_of_decl(chain.decls[0]);
  if (unit == nullptr) return;
  const std::string arch_name = fold_token(arch);
  // The index of the unit is its distance from the start of the unit table, so `unit` has to point
  // into that same table.
  if (collector_->has_architecture(static_cast<std::uint32_t>(unit - collector_->units().data()), arch_name)) {
    ++findings_->statistics.resolved_names;
    return;
  }
  report_at(Code::Unresolved,
            "No architecture " + quoted(arch_name) + " for entity '" +
                collector_->libraries()[unit->library].name + "." + unit->name + "'",
            arch);
}

}  // namespace semantic::detail

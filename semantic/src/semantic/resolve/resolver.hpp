// The resolve pass: in dependency order, it resolves each unit's context items, use
// clauses and names against what the collect pass made, keeping what it finds in its name
// table, and walks the unit's expressions for their types and for the checks that run
// where names are resolved. It hosts the expression typer (`TypingHost`) and the check
// families of checks/ that ask through `CheckHost`; the typing of declarations and
// statements (types/typing.cpp) and the checks that read its own name chains stay its
// members. Its findings and counts go to the driver's `Findings`. Internal to the library.
#pragma once

#include "semantic/analysis.hpp"
#include "semantic/checks/flow.hpp"
#include "semantic/collect/collector.hpp"
#include "semantic/collect/model.hpp"
#include "semantic/resolve/name_table.hpp"
#include "semantic/text.hpp"
#include "semantic/tree_reading.hpp"
#include "semantic/types/expression_typer.hpp"
#include "semantic/types/overloads.hpp"
#include "semantic/types/type_context.hpp"
#include "semantic/types/typing_model.hpp"
#include "semantic/walk.hpp"
#include "syntax/children.hpp"
#include "syntax/node_accessors.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace semantic::detail {

// Whether the first parenthesis after a type mark constrains every index (checks/constraints.cpp).
bool fixes_indices(const SyntaxNode& mark);

// The findings of an analysis and its counts, in the order the passes make them.
struct Findings {
  void add(Code code, std::string message, std::uint32_t source, const SourceRange& range,
           std::vector<RelatedItem> related) {
    Diagnostic diagnostic;
    diagnostic.code = code;
    diagnostic.message = std::move(message);
    diagnostic.range = range;
    diagnostic.related = std::move(related);
    diagnostics.emplace_back(source, std::move(diagnostic));
  }

  std::vector<std::pair<std::uint32_t, Diagnostic>> diagnostics;  // with the source each is in
  AnalysisStatistics statistics;
};

class Resolver final : private TypingHost, private CheckHost, private WalkingPass<Resolver> {
 public:
  Resolver(Collector& collector, Findings& findings) : collector_(&collector), findings_(&findings) {}
  // A copy continues where `other` stopped, over the copies of its collector and findings.
  Resolver(const Resolver& other, Collector& collector, Findings& findings) : Resolver(other) {
    collector_ = &collector;
    findings_ = &findings;
  }
  Resolver& operator=(const Resolver&) = delete;

  // Before the units of a step are resolved: bodies linked to the declarations they
  // complete from `first_decl` on, and the standard types found.
  void begin_step(std::uint32_t first_decl);
  // Resolves the units in `order`, a dependency order, the standard ones first.
  void resolve_units(std::vector<std::uint32_t> order);
  const NameTable& names() const { return names_; }
  // The regions searched for a name from `region`, innermost first: each region, what it
  // extends, then its parent.
  const std::vector<std::uint32_t>& chain(std::uint32_t region);

  // The id references carry for `id`: a subprogram body's declaration, else `id`.
  std::uint32_t resolved_id(std::uint32_t id) const {
    const std::uint32_t completed = names_.completes(id);
    return completed != none ? completed : id;
  }

 private:
  Resolver(const Resolver&) = default;

  // ---- References (filled by the resolve pass) -------------------------------------------

  // The declaration the name token at `token` of the unit being walked resolved to, or none.
  std::uint32_t reference_of(const SyntaxToken& token) const;
  // The declaration the designator of a name resolved to: its prefix, or its last selected
  // suffix that the resolve pass followed; none when not resolved to exactly one.
  std::uint32_t reference_of(const SyntaxNode& name) const;
  const Decl& decl(std::uint32_t id) const { return collector_->decls()[id]; }
  // The region a declaration opens; for a package instance or a generic package, the
  // region of the package it stands for, which the resolve pass finds.
  std::uint32_t inner_region(std::uint32_t id) const {
    const DeclKind kind = collector_->decls()[id].kind;
    if (kind == DeclKind::PackageInstance || kind == DeclKind::GenericPackage) return names_.instance_region(id);
    return collector_->decls()[id].inner;
  }

  // ---- What the collect pass made ---------------------------------------------------

  // What the collect pass made for the name token or the construct, in the unit being
  // resolved; none when it made nothing.
  std::uint32_t declared_by(const SyntaxToken& token) const;
  std::uint32_t region_opened_by(const SyntaxNode& node) const;

  // ---- Positions and diagnostics --------------------------------------------------------

  SourceRange range(std::uint32_t source, std::uint64_t start, std::uint64_t end) const {
    return collector_->range(source, start, end);
  }

  void report(Code code, std::string message, std::uint32_t source, std::uint64_t start,
              std::uint64_t end, std::vector<RelatedItem> related = {});

  void report_at(Code code, std::string message, const SyntaxToken& token,
                 std::vector<RelatedItem> related = {}) override;

  void report_node(Code code, std::string message, const SyntaxNode& node) override;
  void report_node(Code code, std::string message, const SyntaxNode& node,
                   std::vector<RelatedItem> related) override;
  SourceRange range_of(const SyntaxToken& token) const override;
  std::string_view library_of(std::uint32_t id) const override;

  RelatedItem related_at_decl(std::uint32_t id, std::string message) const;

  bool reporting() const override { return !collector_->sources()[current_source_].has_parse_errors; }

  static std::string quoted(std::string_view name) { return single_quoted(name); }

  std::string describe(std::uint32_t id) const override;

  // ---- The resolve pass (resolve/) -----------------------------------------------------

  void resolve_library_unit(std::uint32_t u, const SyntaxNode& library_unit, std::uint32_t region,
                            std::uint32_t context_region);
  // `use std.standard.all;` in front of every unit.
  void resolve_implicit_context(std::uint32_t u, std::uint32_t region);
  void resolve_context_clause(const SyntaxNode& clause, std::uint32_t region);
  void resolve_library_clause(const SyntaxNode& clause);
  void resolve_use_clause(const SyntaxNode& clause, std::uint32_t region);
  void resolve_context_reference(const SyntaxNode& reference, std::uint32_t region);
  void resolve_interface_list(const SyntaxNode& list, std::uint32_t region);
  void resolve_type_declaration(const SyntaxNode& node, std::uint32_t region);
  void resolve_subprogram(const SyntaxNode& node, std::uint32_t region, bool is_body);
  void resolve_package(const SyntaxNode& package, std::uint32_t region);
  void resolve_object_declaration(const SyntaxNode& node, std::uint32_t region, DeclKind kind);
  void resolve_generate_body(const SyntaxNode& body);
  void walk_step(const SyntaxNode& node, std::uint32_t region);  // the resolve pass's step
  void resolve_configuration(const SyntaxNode& configuration, std::uint32_t region);
  void resolve_configuration_specification(const SyntaxNode& node, std::uint32_t region);
  void walk_block_configuration(const SyntaxNode& node, std::uint32_t region);
  void alias_type_companions(const SyntaxNode& alias, std::uint32_t region);

  // ---- The walk the resolve pass schedules its steps on -----------------------------------

  friend class WalkingPass<Resolver>;

  // ---- Names (resolve/) ---------------------------------------------------------------

  void resolve_unit(std::uint32_t u);

  void count_give_up() override { ++findings_->statistics.give_ups; }
  void count_resolved_name() override { ++findings_->statistics.resolved_names; }

  Lookup lookup(std::uint32_t region, const std::string& name) override;
  void drop_completed_incomplete_types(std::vector<std::uint32_t>& visible,
                                       std::vector<const UseItem*>& sources) const;

  // A name's parts and what its selected prefix denotes, read once for the checks and the
  // resolution of one name.
  struct NamePrefix {
    NodeList parts;
    std::vector<std::uint32_t> decls;
    std::size_t next = 0;  // the first part the prefix did not take
    std::optional<Lookup> first;  // what the first part's designator was found to be
    bool first_is_identifier = false;
  };
  NamePrefix name_prefix(const SyntaxNode& name, std::uint32_t region);
  // The declaration a name as a type mark denotes, or none.
  static std::uint32_t mark_of(const NamePrefix& prefix);

  // A selected prefix as far as this layer follows it.
  struct Chain {
    Lookup::Status status = Lookup::Status::GiveUp;
    std::vector<std::uint32_t> decls;
    bool all = false;         // ended in `.all`
    std::string last_name;    // the last designator
    SyntaxToken last_token;
    std::uint32_t scope_decl = none;  // the library or package the last name was found in
    bool complete = true;             // as `Lookup::complete`, for the last name
  };

  // Records the reference of `token` when `candidates` come down to one declaration;
  // `args` is the parenthesised part that follows the name, if any.
  void note_reference(const SyntaxToken& token, const std::vector<std::uint32_t>& candidates,
                      const SyntaxNode& name, const SyntaxNode& args);
  // Whether a call with `args` may denote `decl`; true when this layer cannot tell.
  bool may_fit_call(std::uint32_t id, const SyntaxNode& args) const;
  static bool implicit_procedure(const Decl& decl);
  // Bodies linked to the declarations they complete, before the resolve pass.
  void link_completions(std::uint32_t first_decl);
  void check_unused(std::uint32_t u);
  void check_operator_symbol(const SyntaxToken& designator);
  // A subtype indication's mark that resolved, as a whole, to one declaration of no type.
  void check_type_mark(const SyntaxNode& mark, const Chain& chain);
  void check_alias_signature_use(const SyntaxNode& alias, std::uint32_t region);
  void check_attribute_signature(const SyntaxNode& attribute, std::uint32_t region);
  void check_attribute_designator(const SyntaxNode& attribute, std::uint32_t region);

  void report_lookup_failure(const Lookup& found, const SyntaxToken& token, const std::string& name) override;

  // Resolves the prefix and selected suffixes of `name`; tails after the first suffix this
  // layer cannot follow are left alone. Unresolved pieces are reported.
  // `prefix`, when given, is what `name_prefix` read of the same name in the same region;
  // its first part's lookup is taken over.
  Chain resolve_chain(const SyntaxNode& name, std::uint32_t region, NamePrefix* prefix = nullptr);

  // A subtype indication: its resolution, its type mark and its constraints. A constraint
  // `(lo(3 downto 0), hi(7 downto 0))` of a record type names elements, which are not
  // looked up; their own constraints are.
  // `mark`: what `name_prefix` read of its type mark, if the caller read it.
  void walk_subtype_indication(const SyntaxNode& indication, std::uint32_t region,
                               NamePrefix* mark = nullptr);
  // The base type an indication's mark denotes; fills `mark` with what was read of it.
  std::uint32_t type_of_indication(const SyntaxNode& indication, std::uint32_t region, NamePrefix& mark);

  // The name of an association `element(constraint)`, or none.
  static SyntaxNode element_constraint_name(const SyntaxNode& association);

  // Expressions and names, walked with a stack of their own: an expression such as a long
  // concatenation nests as deep as it has operands. Nothing in them declares.
  void walk_expression(const SyntaxNode& root, std::uint32_t region);

  UseItem resolve_use(const SyntaxNode& name, std::uint32_t region);

  // A use clause that names a type also makes its literals, units and implicit operations
  // visible.
  void add_type_companions(const UseItem& item, std::vector<UseItem>& uses) const;

  // The region of the uninstantiated package that `name` denotes; none when unknown.
  // `instance`: the name follows `is new` of a package instantiation, and is checked.
  std::uint32_t package_region_of(const SyntaxNode& name, std::uint32_t region, bool instance = false);

  void instantiate(std::uint32_t id, const SyntaxNode& declaration, std::uint32_t region);

  void resolve_entity_aspect(const SyntaxNode& name, std::uint32_t region);

  void check_primary_name(std::uint32_t u, const SyntaxNode& name);

  void check_body_has_package(std::uint32_t u, const SyntaxNode& body);

  void check_configuration_entity(const SyntaxNode& name, std::uint32_t region);

  static std::string_view class_of(const Decl& decl);

  void check_attribute_placement(const SyntaxNode& node, std::uint32_t region);
  void check_attribute_name(const Lookup& found, const SyntaxToken& attribute);

  void check_entity_designator(const SyntaxToken& tag, const std::string& entity_class,
                               std::uint32_t region);

  // ---- Associations (resolve/associations.cpp) -------------------------------------------

  // Which formal the formal part of a named element designates.
  struct FormalMatch {
    enum class Status : std::uint8_t { Undecided, Formal, Invalid } status = Status::Undecided;
    std::uint32_t index = none;  // into the formals
    bool whole = true;           // the formal itself, not a part of it
    bool conversion = false;     // the formal inside a conversion `f(x)`
  };

  void check_association_order(const SyntaxNode& list);
  std::uint32_t unique_subprogram(const std::vector<std::uint32_t>& decls, DeclKind kind) const;
  // The checks of a name that `resolve_chain` resolved, by where it stands.
  void check_name_use(const SyntaxNode& name, const Chain& chain, std::uint32_t region);
  void check_call(const SyntaxNode& name, const Chain& chain, DeclKind kind, std::uint32_t region);
  // `statement` instantiates `unit` (an entity or a component); `anchor` is the unit's name.
  void check_binding_formals(const SyntaxNode& binding, std::uint32_t entity);
  void check_instantiation(const SyntaxNode& statement, std::uint32_t unit, const SyntaxToken& anchor,
                           std::uint32_t region);
  void check_subprogram_instance(const SyntaxNode& preamble, const SyntaxNode& name, const Chain& chain,
                                 std::uint32_t region);
  void check_instance_generic_map(const SyntaxNode& preamble, const Chain& chain, std::uint32_t region);
  FormalMatch match_formal(const SyntaxNode& formal_name, const std::vector<std::uint32_t>& formals) const;
  void check_actual_class(std::uint32_t formal, const SyntaxNode& element, std::uint32_t region);
  bool valid_formal_conversion(std::uint32_t formal, const SyntaxNode& formal_name, const SyntaxNode& element,
                               std::uint32_t region);
  bool must_be_associated(std::uint32_t formal) const;
  void check_associations(const SyntaxNode& list, const InterfaceLists& lists, bool generics,
                          const SyntaxToken& anchor, std::uint32_t region);

  // ---- Kinds of what names denote (checks/kinds.cpp) -----------------------------------

  // A resolved name against the kind its place asks for.
  void check_name_kind(const SyntaxNode& name, const Chain& chain, std::uint32_t region);
  void check_entity_name(const SyntaxNode& name, const Chain& chain);
  void check_context_name(const SyntaxNode& name, const Chain& chain);
  void check_instantiated_package(const SyntaxNode& name, const Chain& chain);
  void check_slice(const SyntaxNode& name, const SyntaxNode& parenthesis, std::uint32_t object);
  void check_selection_prefix(const SyntaxNode& name, std::uint32_t id);
  void check_record_elements(std::span<const SyntaxNode> tails, std::uint32_t type);
  void check_conversion_argument(const SyntaxNode& parenthesis, std::uint32_t region);
  // The choices of an aggregate of record type `type`.
  void check_record_choices(const SyntaxNode& aggregate, std::uint32_t type);
  void check_discrete_range(const SyntaxNode& name, std::span<const SyntaxNode> tails, std::uint32_t id);
  void check_generic_actual(std::uint32_t formal, const SyntaxNode& element, std::uint32_t region);
  // `package`: the region of the instantiated package.
  void check_package_instance_map(const SyntaxNode& declaration, std::uint32_t package, std::uint32_t region);
  // False, after reporting, when `name` is a simple name.
  bool check_selected_unit_name(const SyntaxNode& name, bool use_clause);
  // A record constraint not wholly of `element(constraint)` elements.
  void check_record_constraint(std::span<const SyntaxNode> elements, const SyntaxNode& constraint,
                               std::uint32_t record, const std::string& what);

  // ---- Types of expressions (types/) -------------------------------------------------

  // Overload resolution over what typing has found so far.
  Overloads overloads() const override { return Overloads(collector_->decls(), names_, typing_); }
  const Frozen<Decl>& collected_decls() const override { return collector_->decls(); }
  const Regions<Region>& collected_regions() const override { return collector_->regions(); }
  const TypeContext& type_context() const override { return typing_; }

  void find_standard_types();
  void standard_first(std::vector<std::uint32_t>& order) const;
  std::vector<std::uint32_t> quiet_prefix(std::span<const SyntaxNode> parts,
                                          std::uint32_t region, std::size_t& next) override;
  std::vector<std::uint32_t> follow_prefix(std::span<const SyntaxNode> parts, Lookup found,
                                           std::size_t& next);
  std::uint32_t mark_decl(const SyntaxNode& name, std::uint32_t region);
  std::uint32_t base_of_decl(std::uint32_t id) const override;
  std::uint32_t base_of_mark(const SyntaxNode& name, std::uint32_t region) override;
  struct SignatureTypes {
    std::vector<std::uint32_t> parameters;
    std::uint32_t result = none;
    bool has_return = false;
  };
  std::optional<SignatureTypes> signature_types(const SyntaxNode& signature, std::uint32_t region);
  std::uint32_t type_of_indication(const SyntaxNode& indication, std::uint32_t region);
  bool region_uncertain(std::uint32_t region) override;
  void note_type(std::uint32_t id, const SyntaxNode& definition, std::uint32_t region);
  std::uint32_t index_type(const SyntaxNode& index, std::uint32_t region);
  void note_subtype(std::uint32_t id, const SyntaxNode& indication, std::uint32_t region);
  void note_record(std::uint32_t id, const SyntaxNode& definition, std::uint32_t inner,
                   std::uint32_t region);
  std::string describe_value(const Typed& value) const;
  void check_against(const SyntaxNode& expression, std::uint32_t type, std::uint32_t region);
  void report_mismatch(const SyntaxNode& expression, const Typed& value, std::uint32_t type);
  static bool is_aggregate(const SyntaxNode& node);
  bool aggregate_fits(const SyntaxNode& aggregate, std::uint32_t type, std::uint32_t level,
                      std::uint32_t region, bool report, int depth);
  void check_string_characters(const SyntaxNode& expression, std::uint32_t type);
  void check_value(const SyntaxNode& expression, std::uint32_t type, std::uint32_t region);
  void check_qualified(const SyntaxNode& node, std::uint32_t region);
  void check_condition(const SyntaxNode& expression, std::uint32_t region);
  int condition_operator(std::uint32_t type, std::uint32_t region);
  std::uint32_t target_type(const SyntaxNode& target, std::uint32_t region);
  void check_waveforms(const SyntaxNode& waveforms, std::uint32_t type, std::uint32_t region);
  void check_statement_types(const SyntaxNode& node, std::uint32_t region);
  void check_procedure_call(const SyntaxNode& name, std::uint32_t region);
  // The checks of a name in an expression: indexing, call arity, attribute prefix.
  void check_name_types(const SyntaxNode& name, const NamePrefix& prefix, std::uint32_t region);
  // The checks of a subtype indication's mark: its constraints and attribute prefix.
  void check_subtype_mark(const SyntaxNode& mark, const NamePrefix& prefix);
  void check_constraints(const NamePrefix& mark_prefix);
  void check_unconstrained_object(const SyntaxNode& indication, const NamePrefix& mark_prefix);
  void check_range(const SyntaxNode& range_node, std::uint32_t region);
  void check_instantiation(const SyntaxNode& preamble, std::uint32_t region);
  void check_alias_signature(const SyntaxNode& alias, std::uint32_t region);
  void check_indexing(const SyntaxNode& name, const NamePrefix& prefix, std::uint32_t region);
  void check_call_arity(const SyntaxNode& name, const NamePrefix& prefix, std::uint32_t region);
  void check_attribute_prefix(const SyntaxNode& name, const NamePrefix& prefix);
  void check_literal(const SyntaxNode& node, std::uint32_t region);
  void check_bit_string(const SyntaxToken& token);
  void check_ambiguous_call(const SyntaxNode& name, const NamePrefix& prefix, DeclKind kind,
                            std::uint32_t result, std::uint32_t region);
  void check_ambiguous_relation(const SyntaxNode& node);
  void check_conversion(const SyntaxNode& part, std::uint32_t mark, std::uint32_t region);
  void check_ambiguous_use(const SyntaxNode& expression, const std::vector<std::uint32_t>& types,
                           std::uint32_t region);
  void check_range_bounds(const SyntaxNode& range_node, const Typed& left, const Typed& right);
  void check_instance_signature(const SyntaxNode& preamble, std::uint32_t region);
  void check_record_others(const SyntaxNode& expression, std::uint32_t type);
  void check_case_choices(const SyntaxNode& statement, std::uint32_t region);
  void check_actual_type(std::uint32_t formal, const SyntaxNode& element, std::uint32_t region);

  // ---- Checks by family of codes (checks/) -------------------------------------------

  void check_operator_match(const SyntaxToken& op, const std::string& name, const TypedArguments& args,
                            std::uint32_t region) override;
  // False when `id`, named by `name` in the assignment target `target`, may be assigned there.
  bool check_target_mode(const SyntaxNode& name, std::uint32_t id, const SyntaxNode& target);
  void check_shared_variable_type(const SyntaxNode& indication, std::uint32_t type);
  // True after reporting an attribute that the simple name `id` cannot take.
  bool check_prefix_class(const SyntaxNode& name, std::uint32_t id, const std::string& attribute);
  // An index constraint on `mark`, a subtype whose indices are already fixed.
  bool check_constrained_again(const SyntaxNode& constraint, std::uint32_t mark, std::uint32_t element);
  // The associations of an aggregate of record type `type`.
  void check_record_aggregate(const SyntaxNode& aggregate, std::uint32_t type);

  // Typing.
  TypeContext typing_;
  std::vector<std::uint32_t>* parameter_sink_ = nullptr;  // the profile being walked
  // Sub-aggregates by position, type and dimension: whether they may be of that type.
  std::map<std::tuple<std::uint64_t, std::uint32_t, std::uint32_t>, bool> aggregate_readings_;
  ExpressionTyper typer_;
  std::vector<std::vector<std::uint32_t>> chains_;  // by region; empty until asked for
  // What `lookup` gathers from use clauses, kept between calls for their storage.
  std::vector<std::uint32_t> use_visible_;
  std::vector<const UseItem*> use_sources_;
  // The node stacks of `walk_expression`, one pair per depth of walks inside walks; a
  // deque, so that a deeper walk adding a pair leaves the outer ones in place.
  struct ExpressionBuffers {
    std::vector<SyntaxNode> stack;
    std::vector<SyntaxNode> children;
  };
  std::deque<ExpressionBuffers> expression_buffers_;
  std::size_t expression_depth_ = 0;
  struct DepthGuard {
    explicit DepthGuard(std::size_t& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    std::size_t& depth_;
  };
  // The interface objects being declared, which `lookup` does not see yet.
  std::vector<std::uint32_t> not_yet_visible_;
  std::unordered_set<std::string> missing_units_;  // per source: the libraries and units reported missing
  std::vector<std::uint32_t> bodies_;            // the subprogram bodies being walked, innermost last
  FlowChecks flow_;  // returns, exits and nexts
  std::uint32_t current_unit_ = 0;
  std::uint32_t current_source_ = 0;
  NameTable names_;  // what the resolve pass found names to denote
  // What the collect pass made, read as it left it; what this pass learns goes into the
  // name table, the type context or a region's copy. Both are the driver's.
  Collector* collector_;
  Findings* findings_;
};

}  // namespace semantic::detail

// The fixed table of construct names and their node kinds.

#include "config/construct_kinds.hpp"

#include <algorithm>

namespace dulko {
namespace {

using treelex::NodeKind;

// Pairs a construct name with the node kinds it stands for. A row owns nothing: both members are
// views, of a string literal and of one of the arrays below, so a row can be built at compile time
// and its span handed out freely.
struct ConstructRow {
  // The sort and search key. It is compared byte by byte without case folding, so an id spelled
  // "Entity_004" finds no row.
  std::string_view construct;
  // The length comes from the array it views, which lets constructs with one, two, three or four
  // kinds share a single row type.
  std::span<const NodeKind> kinds;
};

// The kinds live in named arrays at namespace scope because a span does not keep its elements
// alive. These have static storage, so the spans in the table, and the copies given to callers,
// stay valid until the process ends.
constexpr NodeKind kAfter[] = {NodeKind::AfterClause};
constexpr NodeKind kAliasDeclaration[] = {NodeKind::AliasDeclaration};
constexpr NodeKind kArchitecture[] = {NodeKind::ArchitectureBody};
constexpr NodeKind kArrayConstraint[] = {NodeKind::IndexConstraint};
constexpr NodeKind kAssert[] = {NodeKind::Assertion};
constexpr NodeKind kAttributeDeclaration[] = {NodeKind::AttributeDeclaration};
constexpr NodeKind kAttributeSpecification[] = {NodeKind::AttributeSpecification};
constexpr NodeKind kBlock[] = {NodeKind::BlockStatement};
constexpr NodeKind kCase[] = {NodeKind::CaseStatement};
constexpr NodeKind kCaseGenerateAlternative[] = {NodeKind::CaseGenerateAlternative};
constexpr NodeKind kCaseGenerateStatement[] = {NodeKind::CaseGenerateStatement};
// The construct "choice" reaches the OthersChoice kind alone.
constexpr NodeKind kChoice[] = {NodeKind::OthersChoice};
constexpr NodeKind kComponent[] = {NodeKind::ComponentDeclaration};
constexpr NodeKind kConditionalExpressions[] = {NodeKind::ConditionalExpressions};
constexpr NodeKind kConditionalWaveforms[] = {NodeKind::ConditionalWaveforms};
constexpr NodeKind kConstant[] = {NodeKind::ConstantDeclaration};
constexpr NodeKind kConstrainedArrayDefinition[] = {NodeKind::ConstrainedArrayDefinition};
constexpr NodeKind kContext[] = {NodeKind::ContextDeclaration};
constexpr NodeKind kContextRef[] = {NodeKind::ContextReference};
// Either way of writing the delay matches, so one rule id covers both node kinds.
constexpr NodeKind kDelayMechanism[] = {NodeKind::InertialDelayMechanism, NodeKind::TransportDelayMechanism};
constexpr NodeKind kEntity[] = {NodeKind::EntityDeclaration};
constexpr NodeKind kEntitySpecification[] = {NodeKind::EntitySpecification};
constexpr NodeKind kExitStatement[] = {NodeKind::ExitStatement};
constexpr NodeKind kExternalConstantName[] = {NodeKind::ExternalConstantName};
constexpr NodeKind kExternalSignalName[] = {NodeKind::ExternalSignalName};
constexpr NodeKind kExternalVariableName[] = {NodeKind::ExternalVariableName};
constexpr NodeKind kFile[] = {NodeKind::FileDeclaration};
constexpr NodeKind kFileOpenInformation[] = {NodeKind::FileOpenInformation};
constexpr NodeKind kFileTypeDefinition[] = {NodeKind::FileTypeDefinition};
constexpr NodeKind kForGenerateStatement[] = {NodeKind::ForGenerateStatement};
constexpr NodeKind kFunction[] = {NodeKind::FunctionSpecification};
// The three kinds here also have rows of their own. An id such as "generate_001" therefore takes
// effect on all three, while "if_generate_statement_001" is limited to the if form. A further
// generate kind would need adding both here and as its own row to keep that pattern.
constexpr NodeKind kGenerate[] = {NodeKind::ForGenerateStatement, NodeKind::IfGenerateStatement, NodeKind::CaseGenerateStatement};
constexpr NodeKind kGeneric[] = {NodeKind::GenericClause};
constexpr NodeKind kGenericMap[] = {NodeKind::GenericMapAspect};
constexpr NodeKind kIf[] = {NodeKind::IfStatement};
constexpr NodeKind kIfGenerateStatement[] = {NodeKind::IfGenerateStatement};
constexpr NodeKind kIndexSubtypeDefinition[] = {NodeKind::IndexSubtypeDefinition};
constexpr NodeKind kInstantiation[] = {NodeKind::ComponentInstantiationStatement};
constexpr NodeKind kInterfaceIncompleteTypeDeclaration[] = {NodeKind::InterfaceIncompleteTypeDeclaration};
// Covers the for and while schemes; the loop around them is a separate construct,
// "loop_statement".
constexpr NodeKind kIterationScheme[] = {NodeKind::ForScheme, NodeKind::WhileScheme};
constexpr NodeKind kLibrary[] = {NodeKind::LibraryClause};
constexpr NodeKind kLoopStatement[] = {NodeKind::LoopStatement};
constexpr NodeKind kNextStatement[] = {NodeKind::NextStatement};
constexpr NodeKind kNullStatement[] = {NodeKind::NullStatement};
constexpr NodeKind kPackage[] = {NodeKind::PackageDeclaration};
constexpr NodeKind kPackageBody[] = {NodeKind::PackageBody};
constexpr NodeKind kPackageInstantiation[] = {NodeKind::PackageInstantiationDeclaration};
constexpr NodeKind kParameterSpecification[] = {NodeKind::ParameterSpecification};
constexpr NodeKind kPort[] = {NodeKind::PortClause};
constexpr NodeKind kPortMap[] = {NodeKind::PortMapAspect};
constexpr NodeKind kProcedure[] = {NodeKind::ProcedureSpecification};
constexpr NodeKind kProcedureCall[] = {NodeKind::ProcedureCallStatement};
constexpr NodeKind kProcess[] = {NodeKind::ProcessStatement};
constexpr NodeKind kProtectedType[] = {NodeKind::ProtectedTypeDeclaration};
constexpr NodeKind kProtectedTypeBody[] = {NodeKind::ProtectedTypeBody};
// Holds the same kind as the next array, so "range_001" and "range_constraint_001" resolve to
// equal lists under two construct names.
constexpr NodeKind kRange[] = {NodeKind::RangeConstraint};
constexpr NodeKind kRangeConstraint[] = {NodeKind::RangeConstraint};
constexpr NodeKind kRecordTypeDefinition[] = {NodeKind::RecordTypeDefinition};
constexpr NodeKind kReportStatement[] = {NodeKind::ReportStatement};
constexpr NodeKind kReturnStatement[] = {NodeKind::ReturnStatement};
// The widest entry: one concurrent form and three others share the construct name, so a rule on it
// is applied at four different node kinds.
constexpr NodeKind kSelectedAssignment[] = {NodeKind::ConcurrentSelectedSignalAssignment, NodeKind::SelectedWaveformAssignment, NodeKind::SelectedVariableAssignment, NodeKind::SelectedForceAssignment};
constexpr NodeKind kSignal[] = {NodeKind::SignalDeclaration};
constexpr NodeKind kSubprogramInstantiation[] = {NodeKind::SubprogramInstantiationDeclaration};
constexpr NodeKind kSubtype[] = {NodeKind::SubtypeDeclaration};
// Full and incomplete declarations both count as "type"; protected types are found through their
// own two rows.
constexpr NodeKind kType[] = {NodeKind::FullTypeDeclaration, NodeKind::IncompleteTypeDeclaration};
constexpr NodeKind kUnboundedArrayDefinition[] = {NodeKind::UnboundedArrayDefinition};
constexpr NodeKind kUseClause[] = {NodeKind::UseClause};
constexpr NodeKind kVariable[] = {NodeKind::VariableDeclaration};
constexpr NodeKind kWait[] = {NodeKind::WaitStatement};

// Rows must be in ascending byte order, since the lookup is a binary search. A name sorts before
// any longer name that begins with it, so "case" comes before "case_generate_alternative", which
// comes before "case_generate_statement". A row added in the wrong place stops the build at the
// assertion below.
constexpr ConstructRow kRows[] = {
    {"after", kAfter},
    {"alias_declaration", kAliasDeclaration},
    {"architecture", kArchitecture},
    {"array_constraint", kArrayConstraint},
    {"assert", kAssert},
    {"attribute_declaration", kAttributeDeclaration},
    {"attribute_specification", kAttributeSpecification},
    {"block", kBlock},
    {"case", kCase},
    {"case_generate_alternative", kCaseGenerateAlternative},
    {"case_generate_statement", kCaseGenerateStatement},
    {"choice", kChoice},
    {"component", kComponent},
    {"conditional_expressions", kConditionalExpressions},
    {"conditional_waveforms", kConditionalWaveforms},
    {"constant", kConstant},
    {"constrained_array_definition", kConstrainedArrayDefinition},
    {"context", kContext},
    {"context_ref", kContextRef},
    {"delay_mechanism", kDelayMechanism},
    {"entity", kEntity},
    {"entity_specification", kEntitySpecification},
    {"exit_statement", kExitStatement},
    {"external_constant_name", kExternalConstantName},
    {"external_signal_name", kExternalSignalName},
    {"external_variable_name", kExternalVariableName},
    {"file", kFile},
    {"file_open_information", kFileOpenInformation},
    {"file_type_definition", kFileTypeDefinition},
    {"for_generate_statement", kForGenerateStatement},
    {"function", kFunction},
    {"generate", kGenerate},
    {"generic", kGeneric},
    {"generic_map", kGenericMap},
    {"if", kIf},
    {"if_generate_statement", kIfGenerateStatement},
    {"index_subtype_definition", kIndexSubtypeDefinition},
    {"instantiation", kInstantiation},
    {"interface_incomplete_type_declaration", kInterfaceIncompleteTypeDeclaration},
    {"iteration_scheme", kIterationScheme},
    {"library", kLibrary},
    {"loop_statement", kLoopStatement},
    {"next_statement", kNextStatement},
    {"null_statement", kNullStatement},
    {"package", kPackage},
    {"package_body", kPackageBody},
    {"package_instantiation", kPackageInstantiation},
    {"parameter_specification", kParameterSpecification},
    {"port", kPort},
    {"port_map", kPortMap},
    {"procedure", kProcedure},
    {"procedure_call", kProcedureCall},
    {"process", kProcess},
    {"protected_type", kProtectedType},
    {"protected_type_body", kProtectedTypeBody},
    {"range", kRange},
    {"range_constraint", kRangeConstraint},
    {"record_type_definition", kRecordTypeDefinition},
    {"report_statement", kReportStatement},
    {"return_statement", kReturnStatement},
    {"selected_assignment", kSelectedAssignment},
    {"signal", kSignal},
    {"subprogram_instantiation", kSubprogramInstantiation},
    {"subtype", kSubtype},
    {"type", kType},
    {"unbounded_array_definition", kUnboundedArrayDefinition},
    {"use_clause", kUseClause},
    {"variable", kVariable},
    {"wait", kWait},
};

// Compares each row with the one before it, starting at index 1 so that a predecessor exists.
// Being constexpr, it runs in the compiler and costs nothing at run time.
constexpr bool rows_sorted() {
  for (std::size_t i = 1; i < std::size(kRows); ++i) {
    // The strict comparison rejects equal neighbours as well as descending ones. With a duplicate
    // name the search would reach the first of the two rows and the second would be dead.
    if (!(kRows[i - 1].construct < kRows[i].construct)) return false;
  }
  return true;
}
// Turns the order that the binary search relies on into a build error rather than a lookup that
// quietly misses names.
static_assert(rows_sorted(), "construct rows are sorted and unique");

}  // namespace

// Cuts the number off the id, searches the sorted table for the rest and returns the row's span.
// The argument is viewed only during the call, so it may be a temporary.
std::span<const NodeKind> construct_kind_by_name(std::string_view name) {
  // The last underscore is used because constructs contain underscores themselves:
  // "case_generate_statement_001" must give "case_generate_statement", where the first underscore
  // would give "case".
  std::size_t cut = name.rfind('_');
  // The cut does not check that a number follows, so a bare "port_map" is looked up as "port". An
  // id that starts with its only underscore gives an empty construct, which matches no row.
  std::string_view construct = cut == std::string_view::npos ? name : name.substr(0, cut);
  const ConstructRow* end = std::end(kRows);
  // Finds the first row whose name is not less than the key, using the same string order that the
  // assertion checks.
  const ConstructRow* it = std::lower_bound(
      std::begin(kRows), end, construct,
      [](const ConstructRow& row, std::string_view key) { return row.construct < key; });
  // The end test comes first because there is no row to read there. The equality test is needed
  // because the search stops at the nearest following name: "entit" lands on "entity" and has to
  // be refused.
  if (it == end || it->construct != construct) return {};
  return it->kinds;
}

}  // namespace dulko

// The codes the analysis reports today; the lint layer tells users which rules have
// nothing behind them yet.
#include "semantic/facility.hpp"

namespace semantic {

// Answers whether the analysis can report a given code, from one switch that lists the reported
// codes and answers false for the rest. The list is kept by hand: nothing ties a case to the check
// that reports it, so a check that starts reporting a new code needs its case added here, and a
// code that loses its last check needs its case removed. The function keeps no state, so calls may
// come in any order.
bool code_is_checked(Code code) {
  switch (code) {
    case Code::MissingInSensitivityList:
    case Code::SuperfluousInSensitivityList:
    case Code::DisallowedInSensitivityList:
    case Code::UnnecessaryWorkLibrary:
    case Code::Unused:
    case Code::IllegalSignature:
    case Code::SignatureRequired:
    case Code::UnexpectedSignature:
    case Code::InvalidOperatorSymbol:
    case Code::MismatchedKinds:
    case Code::UnassociatedContext:
    case Code::Unresolved:
    case Code::Duplicate:
    case Code::DeclaredBefore:
    case Code::MissingDeferredDeclaration:
    case Code::MissingFullTypeDeclaration:
    case Code::MissingProtectedBodyType:
    case Code::IllegalDeferredConstant:
    case Code::DeclarationNotAllowed:
    case Code::ConflictingUseClause:
    case Code::CircularDependency:
    case Code::ConfigNotInSameLibrary:
    case Code::MismatchedEntityClass:
    case Code::MisplacedAttributeValue:
    case Code::TooManyArguments:
    case Code::NamedBeforePositional:
    case Code::VoidReturn:
    case Code::NonVoidReturn:
    case Code::IllegalReturn:
    case Code::MismatchedSubprogramInstantiation:
    case Code::Unassociated:
    case Code::AlreadyAssociated:
    case Code::InvalidFormal:
    case Code::InterfaceModeMismatch:
    case Code::MismatchedObjectClass:
    case Code::InvalidFormalConversion:
    case Code::ExitOutsideLoop:
    case Code::NextOutsideLoop:
    case Code::InvalidLoopLabel:
    case Code::TypeMismatch:
    case Code::DimensionMismatch:
    case Code::NoImplicitConversion:
    case Code::InvalidLiteral:
    case Code::TooManyConstraints:
    case Code::TooFewConstraints:
    case Code::IllegalConstraint:
    case Code::InvalidCall:
    case Code::NonScalarInRange:
    case Code::ExpectedSubAggregate:
    case Code::AmbiguousInstantiation:
    case Code::NoOverloadedWithSignature:
    case Code::CannotBePrefixed:
    case Code::IllegalAttribute:
    case Code::AmbiguousCall:
    case Code::AmbiguousExpression:
    case Code::SignatureMismatch:
    case Code::SyntaxError:
      return true;
    // Because of this default, a code added to the enum without a case here reads as unchecked,
    // and compilers usually stay quiet about the missing enumerator.
    default:
      return false;
  }
}

}  // namespace semantic

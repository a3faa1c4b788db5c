// Concurrent statements, statement parts, generate bodies, labels and the waveform
// productions that sequential signal assignments share.
#pragma once

#include "parser/node_layout.hpp"
#include "parser/parser.hpp"
#include "parser/util.hpp"

#include <span>

namespace treelex {

// `parse_statement_part` and `parse_concurrent_statement` are declared with the parser's
// node helpers (parser/util.hpp); the statement loop is defined here.

/// A required `StmtLabel`: an identifier and a colon, both expected.
void parse_label(Parser& p);

/// A `StmtLabel` only when an identifier and a colon are the next two tokens.
void parse_optional_label(Parser& p);

/// A `GenerateStatementBody` node.
void parse_generate_statement_body(Parser& p);

/// The children of a `GenerateStatementBody` that the caller has opened.
void parse_generate_body_items(Parser& p);

/// One `CaseGenerateAlternative`.
void parse_case_generate_alternative(Parser& p);

/// `GenerateEpilogue`: `end` `generate`, an optional label and the semicolon.
void parse_generate_epilogue(Parser& p);

/// The optional generic and port map aspects of an instantiation.
void parse_instantiation_map_aspects(Parser& p);

/// Everything of a concurrent simple or conditional signal assignment after its `<=`;
/// gives the statement opened at `statement` its kind and returns it.
NodeKind parse_concurrent_assignment_rest(Parser& p, Marker statement);

/// `SelectedAssignmentPreamble`: `with`, the expression, `select` and an optional `?`.
void parse_selected_assignment_preamble(Parser& p);

/// An optional transport or inertial delay mechanism.
void parse_delay_mechanism(Parser& p);

/// An `UnaffectedWaveform` or `WaveformElements` node; returns it so that callers can
/// wrap it.
CompletedMarker parse_waveform(Parser& p);

/// The `ElseWhenWaveform` and `ElseWaveform` children of a conditional waveform list.
void parse_else_waveforms(Parser& p);

/// A `SelectedWaveforms` list.
void parse_selected_waveforms(Parser& p);

}  // namespace treelex

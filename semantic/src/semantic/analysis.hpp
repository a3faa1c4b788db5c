// The analysis of a project's sources: declarations in an arena, declarative regions,
// visibility and the diagnostics that need only those. Internal to the library; the
// public header hands the results out.
#pragma once

#include "semantic/facility.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace semantic::detail {

/// One source as the analysis sees it: the project's source under one of its libraries.
struct AnalysisSource {
  const Source* source = nullptr;
  std::string library;
};

/// One entry of a unit's walk: a declaration (`reference` false) or a resolved name.
struct WalkItem {
  bool reference = false;
  bool subprogram_body = false;
  std::uint32_t id = 0;        // the declaration, or the one the name resolved to
  std::uint32_t resolved = 0;  // declarations: the id references carry
  std::uint64_t start = 0;     // the name's text range
  std::uint64_t end = 0;
  std::uint64_t span_start = 0;  // subprogram bodies: the whole body
  std::uint64_t span_end = 0;
};

struct WalkedUnit {
  const Source* source = nullptr;
  std::string library;
  UnitKind kind = UnitKind::Entity;
  std::string name;
  std::uint64_t name_start = 0;
  std::vector<WalkItem> items;  // in text order
};

struct AnalysisResult {
  std::vector<Diagnostic> diagnostics;
  std::vector<WalkedUnit> units;
  std::vector<std::string> decl_names;       // by declaration id
  std::vector<std::string_view> decl_kinds;  // by declaration id
  AnalysisStatistics statistics;
  // The analyser that made the result, whose model takes long to free: the caller chooses
  // where that happens.
  std::shared_ptr<void> analyser;
};

/// Analyses `sources` as one project; every library named by a source exists.
AnalysisResult analyse_sources(const std::vector<AnalysisSource>& sources);
/// The same with `libraries` made known first, in their order, whether a source of
/// `sources` is in them or not: part of a project has every library of the whole.
AnalysisResult analyse_sources(const std::vector<AnalysisSource>& sources, const std::vector<std::string>& libraries);

/// The analysis of leading sources that name no library but their own, kept so that the
/// sources after them can be analysed again without analysing these again.
class AnalysisPrefix;
struct AnalysisPrefixDeleter {
  void operator()(AnalysisPrefix* prefix) const;
};
using KeptPrefix = std::unique_ptr<AnalysisPrefix, AnalysisPrefixDeleter>;

/// Both passes over `sources`; null when they name a library they do not hold, since
/// sources after them could then change what is found in them.
KeptPrefix analyse_prefix(const std::vector<AnalysisSource>& sources);

/// `prefix` with `libraries` made known and `more` analysed after it, kept in turn: the
/// sources a changed one depends on, analysed once for every change of it. Unlike
/// `analyse_prefix` the sources may share libraries with those that follow; the caller
/// makes sure that none of them names a unit of those.
KeptPrefix extend_prefix(const AnalysisPrefix& prefix, const std::vector<AnalysisSource>& more,
                         const std::vector<std::string>& libraries);

/// What `analyse_sources` gives for the prefix's sources followed by `rest`, none of
/// which is in a library of the prefix.
AnalysisResult analyse_after(const AnalysisPrefix& prefix, const std::vector<AnalysisSource>& rest);
/// The same with `libraries` made known first, as `analyse_sources` does.
AnalysisResult analyse_after(const AnalysisPrefix& prefix, const std::vector<AnalysisSource>& rest,
                             const std::vector<std::string>& libraries);

}  // namespace semantic::detail

// The analyser: the driver that owns the passes and runs them in order. The collect pass
// (`Collector`, collect/) comes first; the resolve pass (`Resolver`, resolve/) reads its
// model, resolves names, types expressions (types/) and runs the checks that belong where
// names are resolved (checks/, one file per family of codes); the checks over all
// declarations (`DeclarationChecks`, checks/) come last. It owns the findings the passes
// add to and hands out the result. Internal to the library.
#pragma once

#include "semantic/analysis.hpp"
#include "semantic/collect/collector.hpp"
#include "semantic/resolve/resolver.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace semantic::detail {

class Analyser final : private CollectHost {
 public:
  explicit Analyser(const std::vector<AnalysisSource>& inputs);
  // A copy continues where the original stopped, once `own_name_keys` has run on it.
  Analyser(const Analyser& other);
  Analyser& operator=(const Analyser&) = delete;
  void own_name_keys();

  AnalysisResult run();

  using Start = Collector::Start;
  Start start_here() const { return collector_.start_here(); }
  // Appends the sources that a later step analyses.
  void add_sources(const std::vector<AnalysisSource>& inputs) { collector_.add_sources(inputs); }
  // Makes the libraries known, in this order, before any source is added.
  void declare_libraries(const std::vector<std::string>& names);
  // Both passes for the sources from `from` on, over what earlier steps left.
  void declare_and_resolve(const Start& from);
  // The checks over every region, then the result.
  AnalysisResult finish();
  // Whether every library that the analysed sources name is one of theirs, so that sources
  // added later cannot change what was found in them.
  bool self_contained() const { return collector_.self_contained(); }

 private:
  // The walks of every unit, for visitors after the analysis; takes the names out of the
  // arena, so it comes last.
  void collect_walks(AnalysisResult& result);

  void report(Code code, std::string message, std::uint32_t source, std::uint64_t start,
              std::uint64_t end, std::vector<RelatedItem> related) override;

  Collector collector_;
  Findings findings_;
  Resolver resolver_;  // over the collector and the findings above
};

}  // namespace semantic::detail

// The reset checks over the processes of one document.
#include "analysis/design/resets.hpp"

#include <array>
#include <map>
#include <set>
#include <vector>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/clock_domains.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "syntax/tree_view.hpp"
#include "navigation/token_texts.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

bool is_edge_word(std::string_view word) { return word == "rising_edge" || word == "falling_edge"; }

bool is_name_word(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return word[0] >= 'a' && word[0] <= 'z';
}

// Whether the "elsif" at `i` opens the clocked branch: an edge function right after it, or
// an 'event test on a (selected) name, possibly after an opening parenthesis. The reset
// grammar and the search for the branch share this test, so a process that has a reset
// always has the branch.
bool opens_clock_branch(const std::vector<std::string>& words, std::size_t i) {
  if (words[i] != "elsif") return false;
  std::size_t j = i + 1;
  while (j < words.size() && words[j] == "(") ++j;
  if (j < words.size() && is_edge_word(words[j])) return true;
  if (j >= words.size() || !is_name_word(words[j])) return false;
  ++j;
  while (j + 1 < words.size() && words[j] == "." && is_name_word(words[j + 1])) j += 2;
  return j + 1 < words.size() && words[j] == "'" && words[j + 1] == "event";
}

// The words of a process for the reset grammar: every token lowered, ";" included. A
// node's tokens are one run of token ids, from `first`.
std::vector<std::string> reset_words(const treelex::TreeView& view, std::uint32_t node, std::uint32_t& first) {
  std::vector<std::string> words;
  if (view.children(node).empty()) return words;
  first = view.first_token(node);
  const std::uint32_t last = view.last_token(node);
  words.reserve(last - first + 1);
  for (std::uint32_t t = first; t <= last; ++t) append_text_lower(view.token_text(t), words.emplace_back());
  return words;
}

// The reset name of "if r = '1' then" at `i`, the comparison possibly in parentheses:
// "if (r = '0') then" tests the reset just the same.
std::optional<std::string> reset_test(const std::vector<std::string>& w, std::size_t i) {
  if (i >= w.size() || w[i] != "if") return std::nullopt;
  ++i;
  std::size_t open = 0;
  while (i < w.size() && w[i] == "(") {
    ++open;
    ++i;
  }
  if (i + 2 >= w.size() || w[i + 1] != "=" || (w[i + 2] != "'1'" && w[i + 2] != "'0'")) return std::nullopt;
  const std::size_t name = i;
  i += 3;
  for (; open > 0; --open, ++i) {
    if (i >= w.size() || w[i] != ")") return std::nullopt;
  }
  if (i >= w.size() || w[i] != "then") return std::nullopt;
  return w[name];
}

std::optional<std::string> reset_of_words(const std::vector<std::string>& w) {
  std::size_t b = 0;
  while (b < w.size() && w[b] != "begin") ++b;
  // Only the first "begin" counts, also when it is that of a subprogram of the process.
  std::optional<std::string> reset = reset_test(w, b + 1);
  if (!reset) return std::nullopt;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (opens_clock_branch(w, i)) return reset;
  }
  return std::nullopt;
}

// A process with an asynchronous reset and where its clocked branch starts.
struct ResetProcess {
  std::string reset;
  std::optional<std::uint64_t> clock_branch;
};

std::optional<ResetProcess> read_reset_process(const treelex::SyntaxNode& process) {
  if (!is_clock_condition(process)) return std::nullopt;
  const treelex::TreeView view(process);
  std::uint32_t first = 0;
  const std::vector<std::string> words = reset_words(view, treelex::TreeView::id(process), first);
  std::optional<std::string> reset = reset_of_words(words);
  if (!reset) return std::nullopt;
  ResetProcess out{std::move(*reset), std::nullopt};
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (opens_clock_branch(words, i)) {
      out.clock_branch = view.token_text_start(first + static_cast<std::uint32_t>(i));
      break;
    }
  }
  return out;
}

std::string lint_701_message(const std::string& name, const std::string& register_reset, const std::string& reset) {
  return "Signal '" + name + "' is reset by '" + register_reset + "' and used in logic reset by '" + reset +
         "': the two can be released at different moments, so this reads a register that is still coming out "
         "of reset";
}

void check_architecture_resets(const Document& document, std::string_view path,
                               const treelex::SyntaxNode& architecture, const AssignmentTargetTable& targets,
                               LintFindings& findings) {
  for (const DomainCrossing& crossing : find_domain_crossings(architecture, async_reset_signal, {}, targets)) {
    findings.push_back(make_lint_finding(document, path, "lint_701", crossing.offset,
                                         lint_701_message(crossing.name, crossing.register_domain,
                                                          crossing.reader_domain)));
  }
}

void check_reset_branch(const Document& document, std::string_view path, const treelex::SyntaxNode& process,
                        const AssignmentTargetTable& targets, LintFindings& findings) {
  std::optional<ResetProcess> reset = read_reset_process(process);
  if (!reset || !reset->clock_branch) return;
  std::set<std::string> in_reset_branch;
  std::map<std::string, std::uint64_t> later;
  for (const TextAtOffset& target : targets.targets(process)) {
    std::string base = parse_target_path(target.text).base;
    if (target.offset < *reset->clock_branch) {
      in_reset_branch.insert(std::move(base));
    } else {
      later.emplace(std::move(base), target.offset);
    }
  }
  for (const auto& [name, offset] : later) {
    if (in_reset_branch.contains(name)) continue;
    findings.push_back(make_lint_finding(document, path, "lint_702", offset,
                                         "Signal '" + name + "' is assigned by this process but not by its '" +
                                             reset->reset +
                                             "' branch, so it starts from whatever it happens to hold rather "
                                             "than from a known value"));
  }
}

}  // namespace

std::optional<std::string> async_reset_signal(const treelex::SyntaxNode& process) {
  std::optional<ResetProcess> reset = read_reset_process(process);
  if (!reset) return std::nullopt;
  return std::move(reset->reset);
}

LintFindings check_lint_701_702(const Document& document, std::string_view path) {
  return check_lint_701_702(document, path, AssignmentTargetTable(document.root));
}

LintFindings check_lint_701_702(const Document& document, std::string_view path,
                                const AssignmentTargetTable& targets) {
  LintFindings findings;
  std::vector<treelex::SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  for (const treelex::SyntaxNode& architecture : architectures) {
    check_architecture_resets(document, path, architecture, targets, findings);
  }
  std::vector<treelex::SyntaxNode> processes;
  descendants_of_kind(document.root, NodeKind::ProcessStatement, processes);
  for (const treelex::SyntaxNode& process : processes) check_reset_branch(document, path, process, targets, findings);
  sort_and_drop_repeats_on_line(findings);
  return findings;
}

}  // namespace dulko

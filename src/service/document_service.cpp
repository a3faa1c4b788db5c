// One document through the style layer (the choice between a syntax failure, a range
// fix, a whole-file fix and a check, and the layout findings of a text the formatter
// changes) and through the per-file lints.
#include "service/document_service.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/rule_settings.hpp"
#include "fix/indent_only.hpp"
#include "fix/range_fix.hpp"
#include "layout/layout_changes.hpp"
#include "document/apply_edits.hpp"
#include "format/format_document.hpp"
#include "lint/cross_file_lints.hpp"
#include "lint/lint_driver.hpp"
#include "organize/organize_clauses.hpp"
#include "rules/engine.hpp"
#include "util/ascii_case.hpp"

namespace dulko {
namespace {

constexpr std::string_view psl_message =
    "cannot format: this file is written in PSL, which the formatter does not parse; left unchanged. The lint "
    "layer reads it: run `dulko lint`, or `--check lint` to leave the style layer out. PSL written in comments "
    "formats normally.";

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool looks_like_psl(std::string_view text) {
  // Invalid UTF-8 sequences never form ASCII, so testing the bytes equals testing the
  // decoded text for these ASCII-only markers.
  const std::string lowered = ascii_lower(text);
  if (lowered.find("|->") != std::string::npos || lowered.find("|=>") != std::string::npos) return true;
  std::size_t start = 0;
  while (start <= lowered.size()) {
    std::size_t end = lowered.find('\n', start);
    if (end == std::string::npos) end = lowered.size();
    std::string_view line(lowered.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t i = 0;
    while (i < line.size() && is_space(line[i])) ++i;
    line.remove_prefix(i);
    if (!line.starts_with("--")) {
      std::vector<std::string_view> words;
      std::size_t p = 0;
      while (p < line.size() && words.size() < 3) {
        while (p < line.size() && is_space(line[p])) ++p;
        const std::size_t w = p;
        while (p < line.size() && !is_space(line[p])) ++p;
        if (p > w) words.push_back(line.substr(w, p - w));
      }
      if (words.size() >= 2 && words[0] == "default" && words[1] == "clock") return true;
      if (words.size() >= 3 && (words[0] == "property" || words[0] == "sequence") && words[2] == "is") return true;
    }
    if (end == lowered.size()) break;
    start = end + 1;
  }
  return false;
}

std::string position_text(const Document& document, std::uint64_t offset) {
  const auto [line, column] = offset_to_line_col(document, offset);
  return std::to_string(line) + ":" + std::to_string(column);
}


std::uint64_t count_line_feeds(std::string_view text) {
  return static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

// A list that grows in blocks of 2^Bits items: no doubled copy, no slack past one block,
// and nothing allocated while it is empty (an empty std::deque already holds a block).
template <class T, int Bits>
class BlockList {
 public:
  void push_back(const T& item) {
    if ((size_ & mask) == 0 && (size_ >> Bits) == blocks_.size()) {
      blocks_.push_back(std::make_unique_for_overwrite<T[]>(std::size_t{1} << Bits));
    }
    blocks_[size_ >> Bits][size_ & mask] = item;
    ++size_;
  }
  const T& operator[](std::size_t i) const { return blocks_[i >> Bits][i & mask]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  template <class F>
  void for_each(F&& f) const {
    for (std::size_t i = 0; i < size_; i += block) {
      const T* items = blocks_[i >> Bits].get();
      const std::size_t n = std::min(block, size_ - i);
      for (std::size_t k = 0; k < n; ++k) f(items[k]);
    }
  }
  /// Gives the blocks back.
  void release() {
    std::vector<std::unique_ptr<T[]>>().swap(blocks_);
    size_ = 0;
  }

 private:
  static constexpr std::size_t block = std::size_t{1} << Bits;
  static constexpr std::size_t mask = block - 1;
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

// The layout findings of a file whose formatted text differs: one per line and rule.
// Changes of disabled rules are not reported, but the first of them words the single
// "format" finding when nothing else is left to show; empty when no change names a line.
// Changes are taken one at a time and only the parts of each finding are kept, a few
// bytes each: a large file has far more changes than lines, and its findings are worded
// only once the documents compared are gone and their count is known.
class LayoutFindings {
 public:
  explicit LayoutFindings(const Config& config) : config_(&config) {}

  void take(const LayoutChangeView& change) {
    const std::uint32_t slot = slot_of(change.rule);
    if (rules_[slot].disabled) {
      if (!remembered_) {
        remembered_.emplace("File is not formatted: " +
                                describe_format_change(change, config_->format_settings.indent_size) + " (" +
                                std::string(change.rule) + " is disabled, but the formatter still applies it)",
                            change.line);
      }
      return;
    }
    if (!first_on_line(change.line, slot)) return;
    records_.push_back(Record{change.line, change.value, change.input_value, slot, change.formatted_symbol,
                              change.input_symbol, change.kind});
  }

  /// The number of findings `append_to` adds; `never_empty` as there.
  std::size_t count(bool never_empty) const {
    return !records_.empty() ? records_.size() : remembered_ || never_empty ? 1 : 0;
  }

  /// Appends the findings; with `never_empty`, a difference that no change names still
  /// shows as one finding on the line after the last of `input`.
  void append_to(std::vector<RunFinding>& out, bool never_empty, std::string_view input) {
    std::vector<std::uint32_t>().swap(line_head_);
    links_.release();
    if (!records_.empty()) {
      const std::uint64_t indent_size = config_->format_settings.indent_size;
      // Few messages recur over many changes: each is worded once while it stays in a
      // small table of recent ones, in one reused buffer, and its findings share the text.
      std::string wording;
      struct Worded {
        FormatMessageKey key;
        SharedText text;
      };
      // Sized to the records, up to 1024 places: most files have few of them.
      const int worded_bits = std::clamp(static_cast<int>(std::bit_width(records_.size())), 4, 10);
      std::vector<Worded> worded(std::size_t{1} << worded_bits);
      records_.for_each([&](const Record& r) {
        const FormatMessageKey key =
            format_message_key(r.kind, r.value, r.input_value, r.formatted_symbol, r.input_symbol);
        const std::uint64_t mixed = (key.value * 0x9E3779B97F4A7C15u) ^ (key.input_value * 0xC2B2AE3D27D4EB4Fu) ^
                                    (std::uint64_t{key.formatted_symbol} * 0x165667B19E3779F9u) ^
                                    (std::uint64_t{key.input_symbol} * 0x27D4EB2F165667C5u) ^
                                    (static_cast<std::uint64_t>(key.kind) * 0x94D049BB133111EBu);
        Worded& slot = worded[(mixed * 0xBF58476D1CE4E5B9u) >> (64 - worded_bits)];
        if (slot.text.empty() || !(slot.key == key)) {
          wording.clear();
          describe_format_change_into(wording, r.kind, r.value, r.input_value, r.formatted_symbol, r.input_symbol,
                                      indent_size);
          slot.key = key;
          slot.text = SharedText(wording);
        }
        add(out, r.line, rules_[r.slot].text, slot.text);
      });
    } else if (remembered_) {
      add(out, remembered_->second, SharedText("format"), SharedText(remembered_->first));
    } else if (never_empty) {
      add(out, count_line_feeds(input) + 1, SharedText("format"), SharedText("File is not formatted"));
    }
    records_.release();
  }

 private:
  struct Record {
    std::uint64_t line;
    std::uint64_t value;
    std::uint64_t input_value;
    std::uint32_t slot;
    treelex::Symbol formatted_symbol;
    treelex::Symbol input_symbol;
    LayoutChangeKind kind;
  };
  struct RuleSlot {
    std::string_view rule;
    bool disabled;
    // The id as findings carry it, made once for all of them.
    SharedText text;
  };
  struct Link {
    std::uint32_t slot;
    std::uint32_t next;
  };
  static constexpr std::uint32_t none = ~std::uint32_t{0};

  static void add(std::vector<RunFinding>& out, std::uint64_t line, const SharedText& rule, const SharedText& message) {
    RunFinding& d = out.emplace_back();
    d.line = line;
    d.column = 1;
    d.rule = rule;
    d.severity = finding_severity(true);
    d.message = message;
    d.fixable = true;
  }

  // A file names few distinct rules over many changes; each is looked up once. Rule ids
  // come from constant tables, so one id is nearly always one pointer: a change finds its
  // rule's place by pointer, and by text only for a pointer not seen before.
  std::uint32_t slot_of(std::string_view rule) {
    // Runs of changes share a rule: the last one found is asked first.
    if (last_data_ != nullptr && rule.data() == last_data_ && rules_[last_slot_].rule.size() == rule.size()) {
      return last_slot_;
    }
    // Then a small table of pointers seen, one place each: a pointer that lost its place
    // is found again by text.
    const std::size_t place = (reinterpret_cast<std::uintptr_t>(rule.data()) * 0x9E3779B97F4A7C15u) >> (64 - alias_bits);
    const auto& [data, known] = aliases_[place];
    if (data != nullptr && data == rule.data() && rules_[known].rule.size() == rule.size()) {
      last_data_ = data;
      last_slot_ = known;
      return known;
    }
    std::uint32_t slot = 0;
    while (slot < rules_.size() && rules_[slot].rule != rule) ++slot;
    if (slot == rules_.size()) {
      rules_.push_back(RuleSlot{rule, rule != "format" && rule_known_and_disabled(*config_, rule), SharedText(rule)});
    }
    aliases_[place] = {rule.data(), slot};
    last_data_ = rule.data();
    last_slot_ = slot;
    return slot;
  }

  // One finding per line and rule: the findings of each line are chained through their
  // places, so a repeat is found among that line's few findings without hashing.
  bool first_on_line(std::uint64_t line, std::uint32_t slot) {
    if (line >= line_head_.size()) {
      line_head_.resize(std::max<std::uint64_t>(line + 1, line_head_.size() * 2), none);
    }
    for (std::uint32_t at = line_head_[line]; at != none; at = links_[at].next) {
      if (links_[at].slot == slot) return false;
    }
    links_.push_back(Link{slot, line_head_[line]});
    line_head_[line] = static_cast<std::uint32_t>(links_.size() - 1);
    return true;
  }

  const Config* config_;
  // A large file's parts are many, and are gathered while both documents are held: in
  // blocks, which grow without a doubled copy and without the slack of one.
  BlockList<Record, 6> records_;
  std::vector<RuleSlot> rules_;
  static constexpr int alias_bits = 6;
  std::array<std::pair<const char*, std::uint32_t>, std::size_t{1} << alias_bits> aliases_{};
  const char* last_data_ = nullptr;
  std::uint32_t last_slot_ = 0;
  std::vector<std::uint32_t> line_head_;
  BlockList<Link, 8> links_;
  std::optional<std::pair<std::string, std::uint64_t>> remembered_;
};

LayoutFindings collect_layout_findings(const Document& input, const Document& formatted, const Config& config) {
  LayoutFindings found(config);
  visit_format_findings(input, formatted, [&found](const LayoutChangeView& change) { found.take(change); });
  return found;
}

std::vector<RunFinding> attributed_layout_findings(const Document& input, const Document& formatted,
                                                   const Config& config) {
  LayoutFindings found = collect_layout_findings(input, formatted, config);
  std::vector<RunFinding> out;
  out.reserve(found.count(false));
  found.append_to(out, false, input.text);
  return out;
}

// The indent-only format run.
FormatResult indent_only_text(const Document& document, const Config& config) { return format_text(document, config); }

// A range fix: the input text with the edits that fix the selected lines, or why not.
std::variant<std::string, FormatError> fix_range(const Document& document, const Config& config,
                                                 const FixOptions& fix_options, std::uint64_t start,
                                                 std::uint64_t end) {
  auto edits = range_fix_edits(document, config, fix_options, start, end);
  if (auto* error = std::get_if<FormatError>(&edits)) return std::move(*error);
  return apply_edits(document.text, std::get<std::vector<TextEdit>>(edits));
}

// The byte offset where line `line` (from 1) begins: 0 for lines 0 and 1, the text's
// length when the text has fewer lines.
std::uint64_t line_start_offset(std::string_view text, std::uint64_t line) {
  std::uint64_t seen = 1;
  for (std::size_t i = 0; i < text.size() && seen < line; ++i) {
    if (text[i] == '\n' && ++seen == line) return i + 1;
  }
  return line <= 1 ? 0 : text.size();
}

}  // namespace

std::string format_failure_text(const Document& document, const FormatError& error) {
  if (const auto* syntax = std::get_if<FormatSyntaxErrors>(&error)) {
    if (looks_like_psl(document.text)) return std::string(psl_message);
    std::string detail;
    if (!syntax->messages.empty()) {
      const ParseMessage& first = syntax->messages.front();
      detail = " (first at " + position_text(document, first.offset) + ": " + first.message + ")";
    }
    return describe_format_error(error) + detail + "; left unchanged";
  }
  if (const auto* unformattable = std::get_if<FormatUnformattable>(&error)) {
    return position_text(document, unformattable->offset) + ": " + describe_format_error(error) +
           "; left unchanged";
  }
  return describe_format_error(error) + "; left unchanged (please report this)";
}

std::string syntax_failure_text(const Document& document) {
  std::string text = std::to_string(document.parse_messages.size()) + " syntax error(s)";
  if (!document.parse_messages.empty()) {
    const ParseMessage& first = document.parse_messages.front();
    text += " (first at " + position_text(document, first.offset) + ": " + first.message + ")";
  }
  return text;
}

FileResult check_text_style(std::string name, std::string text, const Config& config, const StyleRequest& request) {
  return check_document_style(std::move(name), build_document(std::move(text)), config, request);
}

namespace {

// The rule findings and the layout findings of the `Check` action. With `spendable` (the
// same document, which the caller gives up) a large input lets its tree go early.
void check_findings(FileResult& result, const Document& document, Document* spendable, const Config& config,
                    const StyleRequest& request) {
  const FixOptions& fix_options = request.fix;
  // The rule context parses the formatted text once; its layout findings read that
  // same document. The context's tables go before the two documents are compared.
  // On a large input that no rule asked to format, what the layout findings read of the
  // input is taken ahead and its tree goes before the formatted text is parsed: the two
  // trees are never held at once. The formatted tree, which holds the input's tokens,
  // gives the rest.
  // A rule that asks for the formatted document runs last, so the input's tree can go
  // then just the same.
  Violations checked;
  std::optional<FormattedDocument> formatted;
  std::optional<InputLayoutFacts> facts;
  bool lean = false;
  {
    RuleContext ctx(document, config, RuleRunMode::Check, fix_options.project.get(), rule_formatter(fix_options));
    const bool spend = spendable != nullptr && fix_options.formatter == nullptr &&
                       document.text.size() >= fix_options.lean_from_bytes;
    if (spend) ctx.allow_spending(*spendable, [&] { facts.emplace(document); });
    checked = run_rule_table(ctx);
    lean = spend && !ctx.has_formatted_document();
    if (!lean) formatted = std::move(ctx).take_formatted_document();
  }
  // The rule findings wait through the formatter, the run's largest stage: without the
  // slack their list grew with.
  if (lean) checked.shrink_to_fit();
  if (lean) formatted = format_and_parse_spent(*spendable, config, [&] { facts.emplace(document); });
  // The layout findings are gathered as parts while the rule findings wait, so that all
  // findings are made into one list of the right size once both documents' tables are gone.
  LayoutFindings layout(config);
  const FormatError* error = std::get_if<FormatError>(&*formatted);
  bool changed = false;
  if (error == nullptr) {
    Document& formatted_document = std::get<Document>(*formatted);
    changed = formatted_document.text != document.text;
    const auto take = [&layout](const LayoutChangeView& change) { layout.take(change); };
    if (changed && facts) {
      visit_format_findings(*facts, formatted_document, take);
    } else if (changed) {
      visit_format_findings(document, formatted_document, take);
    }
    facts.reset();
    formatted.reset();
  }
  result.violations.reserve(checked.size() + (changed ? layout.count(true) : 0));
  PositionCursor positions = document_positions(document);
  FindingMaker maker(positions, request.fix_positions, request.finding_columns);
  for (Violation& v : checked) maker.append(result.violations, std::move(v));
  Violations().swap(checked);
  if (error != nullptr) {
    result.error = format_failure_text(document, *error);
    return;
  }
  if (changed) layout.append_to(result.violations, true, document.text);
}

// The layout findings of the indent-only preset.
void indent_only_findings(FileResult& result, const Document& document, const Config& config) {
  FormatResult formatted = indent_only_text(document, config);
  if (const auto* error = std::get_if<FormatError>(&formatted)) {
    result.error = format_failure_text(document, *error);
    return;
  }
  std::string& formatted_text = std::get<std::string>(formatted);
  if (formatted_text == document.text) return;
  LayoutFindings layout = collect_layout_findings(document, build_document(std::move(formatted_text)), config);
  result.violations.reserve(layout.count(true));
  layout.append_to(result.violations, true, document.text);
}

}  // namespace

namespace {

// Whether `document` is refused for its syntax errors, set as `result`'s error.
bool syntax_gate(FileResult& result, const Document& document, StyleAction action) {
  if (!has_syntax_failure(document)) return false;
  // Without the style layer nothing was to be formatted: the file's syntax errors are all
  // there is to say.
  result.error = action == StyleAction::SyntaxOnly
                     ? syntax_failure_text(document)
                     : format_failure_text(document, FormatError{FormatSyntaxErrors{document.parse_messages}});
  return true;
}

}  // namespace

FileResult check_document_style(std::string name, Document document, const Config& config,
                                const StyleRequest& request) {
  FileResult result;
  result.name = std::move(name);
  if (syntax_gate(result, document, request.action) || request.action == StyleAction::SyntaxOnly) return result;
  const FixOptions& fix_options = request.fix;

  if (request.action == StyleAction::Fix && request.fix_lines) {
    const std::uint64_t start = line_start_offset(document.text, request.fix_lines->first);
    const std::uint64_t end =
        request.fix_lines->last == 0 ? 0 : line_start_offset(document.text, request.fix_lines->last + 1);
    auto fixed = fix_range(document, config, fix_options, start, end);
    if (auto* error = std::get_if<FormatError>(&fixed)) {
      result.error = format_failure_text(document, *error);
    } else {
      result.output = std::move(std::get<std::string>(fixed));
    }
    return result;
  }
  if (request.action == StyleAction::Fix && request.indent_only) {
    FormatResult formatted = indent_only_text(document, config);
    if (auto* error = std::get_if<FormatError>(&formatted)) {
      result.error = format_failure_text(document, *error);
    } else {
      result.output = std::move(std::get<std::string>(formatted));
    }
    return result;
  }
  if (request.action == StyleAction::Fix) {
    auto fixed = apply_fixes(std::move(document), config, fix_options);
    if (auto* error = std::get_if<FormatError>(&fixed)) {
      result.error = format_failure_text(document, *error);
      return result;
    }
    FixOutcome& outcome = std::get<FixOutcome>(fixed);
    // Positions in the fixed text need only its lines, not another parse.
    const LineStartIndex fixed_lines = compute_line_starts(outcome.text);
    const bool fixed_is_utf8 = text_is_utf8(outcome.text);
    const LongLineColumns fixed_columns(outcome.text, fixed_lines, fixed_is_utf8);
    result.violations.reserve(outcome.remaining.size());
    PositionCursor positions(outcome.text, fixed_lines, &fixed_columns, fixed_is_utf8);
    FindingMaker maker(positions, request.fix_positions, request.finding_columns);
    for (Violation& v : outcome.remaining) maker.append(result.violations, std::move(v));
    result.output = std::move(outcome.text);
    return result;
  }

  if (request.indent_only) {
    indent_only_findings(result, document, config);
    return result;
  }
  check_findings(result, document, &document, config, request);
  return result;
}

FileResult check_kept_document_style(std::string name, const Document& document, const Config& config,
                                     const StyleRequest& request) {
  FileResult result;
  result.name = std::move(name);
  if (syntax_gate(result, document, request.action) || request.action == StyleAction::SyntaxOnly) return result;
  if (request.indent_only) {
    indent_only_findings(result, document, config);
    return result;
  }
  check_findings(result, document, nullptr, config, request);
  return result;
}

namespace {

// Hands the rules a formatted document made elsewhere.
class GivenFormatter final : public DocumentFormatter {
 public:
  explicit GivenFormatter(const std::function<FormattedDocument()>& formatted) : formatted_(formatted) {}
  FormatResult format_document(const Document& document, const Config& config) const override {
    return rule_formatter(FixOptions{}).format_document(document, config);
  }
  FormattedDocument format_and_parse(const Document&, const Config&, const NodeKindIndex*) const override {
    return formatted_();
  }

 private:
  const std::function<FormattedDocument()>& formatted_;
};

StyleFindings style_findings(const Document& document, const Config& config, const DocumentFormatter& formatter) {
  const RuleContext ctx(document, config, RuleRunMode::Check, nullptr, formatter);
  StyleFindings found;
  found.violations = run_rule_table(ctx);
  // The formatted document the rules asked for is the one the layout is read from.
  if (const auto* formatted = std::get_if<Document>(&ctx.formatted_document());
      formatted != nullptr && formatted->text != document.text) {
    found.layout = attributed_layout_findings(document, *formatted, config);
  }
  return found;
}

}  // namespace

StyleFindings check_document_findings(const Document& document, const Config& config) {
  return style_findings(document, config, rule_formatter(FixOptions{}));
}

StyleFindings check_document_findings(const Document& document, const Config& config,
                                      const std::function<FormattedDocument()>& formatted) {
  return style_findings(document, config, GivenFormatter(formatted));
}

FormattedDocument format_and_parse_document(const Document& document, const Config& config) {
  return rule_formatter(FixOptions{}).format_and_parse(document, config, nullptr);
}

Violations document_rule_findings(const Document& document, const Config& config) {
  const FixOptions options;
  const RuleContext ctx(document, config, RuleRunMode::Check, nullptr, rule_formatter(options));
  return run_rule_table(ctx);
}

std::variant<FixOutcome, FormatError> fix_document(const Document& document, const Config& config,
                                                   const FixOptions& options) {
  return apply_fixes(document, config, options);
}

std::variant<std::vector<TextEdit>, FormatError> fix_range_edits(const Document& document, const Config& config,
                                                                const FixOptions& options, std::uint64_t start,
                                                                std::uint64_t end) {
  return range_fix_edits(document, config, options, start, end);
}

std::optional<std::string> sort_document_clauses(const Document& document) { return organize_clauses(document); }

std::vector<NarrowScopeSignal> document_narrow_scope_signals(const Document& document) {
  return find_narrow_scope_signals(document);
}

std::size_t keep_analysis_findings(LintFindings& findings, bool library_map_found,
                                   const std::function<const Config&(std::string_view file)>& settings_of) {
  // The findings are many, their rules and sections few: each pair is looked up once.
  std::unordered_map<std::string_view, std::vector<std::pair<const Config*, bool>>> disabled_by_rule;
  std::erase_if(findings, [&](const LintFinding& finding) {
    const Config& config = settings_of(finding.file);
    std::vector<std::pair<const Config*, bool>>& known = disabled_by_rule[finding.rule];
    for (const auto& [section, disabled] : known) {
      if (section == &config) return disabled;
    }
    const bool disabled = rule_known_and_disabled(config, finding.rule);
    known.emplace_back(&config, disabled);
    return disabled;
  });
  return drop_unmapped_findings(findings, library_map_found);
}

LintFindings buffer_platform_lints(AnalysisProject& project, const std::filesystem::path& path, std::string text,
                                   RelatedItems related, const Config& config, treelex::SyntaxNode root) {
  std::vector<AnalysisInput> inputs;
  AnalysisInput& input = inputs.emplace_back();
  input.path = path;
  input.text = std::move(text);
  input.root = std::move(root);
  PlatformLints lints = run_platform_lints(project, inputs, related);
  keep_analysis_findings(lints.findings, lints.library_map_used, [&](std::string_view) -> const Config& { return config; });
  return std::move(lints.findings);
}

std::variant<LintSection, std::string> lint_section(const Config& config, std::string_view name) {
  LintSection section{config_for_section(config, name), {}};
  auto affixes = read_lint_affixes(*section.config);
  if (auto* error = std::get_if<std::string>(&affixes)) return std::move(*error);
  section.affixes = std::move(std::get<LintAffixOptions>(affixes));
  return section;
}

bool lint_sections_read(const Config& config) {
  for (const std::string_view section : {"rtl", "testbench"}) {
    if (std::holds_alternative<std::string>(read_lint_affixes(*config_for_section(config, section)))) return false;
  }
  return true;
}

std::optional<std::pair<std::string, RunFinding>> lint_finding_to_diagnostic(const Config& section,
                                                                             LintFinding&& finding) {
  const auto settings = resolve_rule_settings(section, finding.rule);
  if (settings && !settings->enabled) return std::nullopt;
  RunFinding diagnostic;
  diagnostic.line = finding.line;
  diagnostic.column = finding.column;
  diagnostic.rule = std::string(finding.rule);
  diagnostic.severity = !settings || settings->severity_error ? "error" : "warning";
  diagnostic.message = std::move(finding.message);
  diagnostic.fixable = false;
  diagnostic.related.reserve(finding.related.size());
  for (LintRelated& related : finding.related) {
    diagnostic.related.push_back(Related{std::move(related.file), related.line, related.column,
                                         std::move(related.message)});
  }
  return std::make_pair(std::move(finding.file), std::move(diagnostic));
}

std::vector<std::pair<std::string, RunFinding>> lint_document(const Document& document, std::string_view path,
                                                              const LintSection& section, const Design& design) {
  // A tree with syntax errors holds guesses, so nothing is linted on it; the style layer
  // reports the errors themselves.
  if (!document.parse_messages.empty()) return {};
  LintFindings findings = run_lint_analyses(document, path, section.affixes,
                                            std::span<const std::string>(section.config->synchronizers),
                                            &*section.config);
  LintFindings cross_file = run_design_lints(document, path, design, &*section.config);
  findings.insert(findings.end(), std::make_move_iterator(cross_file.begin()), std::make_move_iterator(cross_file.end()));
  std::vector<std::pair<std::string, RunFinding>> found;
  found.reserve(findings.size());
  for (LintFinding& finding : findings) {
    if (auto result = lint_finding_to_diagnostic(*section.config, std::move(finding))) {
      found.push_back(std::move(*result));
    }
  }
  return found;
}

}  // namespace dulko

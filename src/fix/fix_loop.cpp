// Fix rounds: a finding's edits are taken whole or not at all; a duplicate of an edit
// already taken is dropped, an overlap waits for the next round, where the rules see the
// new text. Fix-only line numbers always mean lines of the input text, so each round
// carries a map from its lines back to the input's.
#include "fix/fix_loop.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <unordered_set>

#include "document/apply_edits.hpp"
#include "format/format_document.hpp"
#include "format/nesting_stack.hpp"
#include "rules/engine.hpp"
#include "util/heap_pages.hpp"

namespace dulko {
namespace {

constexpr int max_iterations = 8;

bool is_identifier_byte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\\' || c == '_' ||
         c >= 0x80;
}

bool same_edit(const FixEdit& a, const FixEdit& b) {
  return a.start == b.start && a.end == b.end && a.order_mark == b.order_mark && a.replacement == b.replacement;
}

bool overlaps(const FixEdit& n, const FixEdit& t) {
  const bool n_insert = n.start == n.end;
  const bool t_insert = t.start == t.end;
  if (n_insert) return !t_insert && t.start < n.start && n.start < t.end;
  if (t_insert) return n.start < t.start && t.start < n.end;
  return t.start < n.end && n.start < t.end;
}

std::vector<std::uint64_t> line_starts_of(std::string_view text) {
  std::vector<std::uint64_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

std::size_t line_index_of(const std::vector<std::uint64_t>& starts, std::uint64_t offset) {
  const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
  return static_cast<std::size_t>(it - starts.begin()) - 1;
}

// Input line numbers (from 1) of the lines of the text after `edits` (sorted, none
// reaching into the next). A line start inside an inserted replacement maps to where that
// edit started; line starts ascend, so one pass over the edits serves them all.
std::vector<std::uint64_t> carry_origins(const std::vector<std::uint64_t>& old_origin, std::string_view old_text,
                                         std::string_view new_text, std::span<const TextEdit> edits) {
  const std::vector<std::uint64_t> old_starts = line_starts_of(old_text);
  const std::vector<std::uint64_t> new_starts = line_starts_of(new_text);
  std::vector<std::uint64_t> origin;
  origin.reserve(new_starts.size());
  std::size_t k = 0;
  std::int64_t delta = 0;
  for (const std::uint64_t s : new_starts) {
    const auto pos = static_cast<std::int64_t>(s);
    while (k < edits.size() &&
           pos >= static_cast<std::int64_t>(edits[k].start) + delta +
                      static_cast<std::int64_t>(edits[k].replacement.size())) {
      delta += static_cast<std::int64_t>(edits[k].replacement.size()) -
               static_cast<std::int64_t>(edits[k].end - edits[k].start);
      ++k;
    }
    const bool inside = k < edits.size() && pos >= static_cast<std::int64_t>(edits[k].start) + delta;
    const std::uint64_t old_offset = inside ? edits[k].start : static_cast<std::uint64_t>(pos - delta);
    const std::size_t old_line = line_index_of(old_starts, old_offset);
    origin.push_back(old_line < old_origin.size() ? old_origin[old_line] : old_origin.back());
  }
  return origin;
}

// The edits taken in one round, asked whether a new edit repeats one exactly or overlaps
// one in logarithmic time: a round over a large file takes tens of thousands of edits.
// It holds the edits of the round's findings by their places, so they must outlive it.
class TakenEdits {
 public:
  bool repeats(const FixEdit& e) const { return same_.contains(&e); }

  bool overlaps_any(const FixEdit& n) const {
    if (n.start == n.end) {
      // Strictly inside a replaced range; insertions never collide with each other.
      auto it = ranges_.upper_bound(n.start);
      if (it == ranges_.begin()) return false;
      --it;
      return it->first < n.start && n.start < it->second;
    }
    const auto insert = inserts_.upper_bound(n.start);
    if (insert != inserts_.end() && *insert < n.end) return true;
    // Stored ranges are disjoint and ordered: the last one starting before n.end decides.
    auto it = ranges_.lower_bound(n.end);
    if (it == ranges_.begin()) return false;
    --it;
    return n.start < it->second;
  }

  void add(const FixEdit& e) {
    same_.insert(&e);
    if (e.start == e.end) {
      inserts_.insert(e.start);
      return;
    }
    // Joins every stored range that overlaps [start, end); ranges that only touch stay
    // apart, so a position between them is inside neither.
    std::uint64_t start = e.start;
    std::uint64_t end = e.end;
    auto it = ranges_.lower_bound(start);
    if (it != ranges_.begin() && std::prev(it)->second > start) --it;
    while (it != ranges_.end() && it->first < end) {
      start = std::min(start, it->first);
      end = std::max(end, it->second);
      it = ranges_.erase(it);
    }
    ranges_.emplace(start, end);
  }

 private:
  struct SameEdit {
    bool operator()(const FixEdit* a, const FixEdit* b) const { return same_edit(*a, *b); }
  };
  struct EditHash {
    std::size_t operator()(const FixEdit* e) const {
      std::size_t h = std::hash<std::string_view>{}(e->replacement);
      h ^= (e->start * 0x9E3779B97F4A7C15ull) + (e->end << 7) + static_cast<std::size_t>(e->order_mark);
      return h;
    }
  };

  std::unordered_set<const FixEdit*, EditHash, SameEdit> same_;
  std::set<std::uint64_t> inserts_;
  std::map<std::uint64_t, std::uint64_t> ranges_;
};

}  // namespace

std::vector<TextEdit> spaced_text_edits(std::string_view text, std::span<const FixEdit* const> sorted) {
  std::vector<TextEdit> out;
  out.reserve(sorted.size());
  const std::uint64_t n = text.size();
  std::uint64_t cursor = 0;
  bool has_previous = false;
  unsigned char previous = 0;
  for (const FixEdit* const taken : sorted) {
    const FixEdit& edit = *taken;
    if (edit.start > cursor && edit.start <= n) {
      previous = static_cast<unsigned char>(text[edit.start - 1]);
      has_previous = true;
    }
    std::string replacement;
    const std::string& r = edit.replacement;
    if (!r.empty() && is_identifier_byte(static_cast<unsigned char>(r.front())) && has_previous &&
        is_identifier_byte(previous)) {
      replacement += ' ';
    }
    replacement += r;
    TextEdit te;
    te.start = std::max(edit.start, cursor);
    cursor = std::max(cursor, edit.end);
    te.end = cursor;
    if (!r.empty() && is_identifier_byte(static_cast<unsigned char>(r.back())) && cursor < n &&
        is_identifier_byte(static_cast<unsigned char>(text[cursor]))) {
      replacement += ' ';
    }
    if (r.empty() && cursor < n && has_previous) {
      const auto next = static_cast<unsigned char>(text[cursor]);
      if ((is_identifier_byte(previous) && is_identifier_byte(next)) || (previous == '-' && next == '-') ||
          (previous == '/' && next == '*')) {
        replacement = " ";
      }
    }
    if (!replacement.empty()) {
      previous = static_cast<unsigned char>(replacement.back());
      has_previous = true;
    }
    te.replacement = std::move(replacement);
    out.push_back(std::move(te));
  }
  return out;
}

const DocumentFormatter& rule_formatter(const FixOptions& options) {
  return options.formatter != nullptr ? *options.formatter : pipeline_formatter();
}

namespace {

// `disposable`, when given, is `document` itself, whose syntax may go once a round's
// document replaces it.
std::variant<FixOutcome, FormatError> run_fix_loop(const Document& document, Document* disposable,
                                                   const Config& config, const FixOptions& options,
                                                   std::span<const RuleEntry> table) {
  if (has_syntax_failure(document)) return FormatError(FormatSyntaxErrors{document.parse_messages});
  const DeclaredSpellings* project = options.project.get();

  // `current` stays null while the input itself is the current document.
  std::optional<Document> owned;
  const Document* current = &document;
  std::vector<std::uint64_t> origin;
  if (options.fix_only != nullptr) {
    const std::size_t count = line_starts_of(document.text).size();
    origin.resize(count);
    for (std::size_t i = 0; i < count; ++i) origin[i] = i + 1;
  }

  for (int iteration = 0; iteration < max_iterations; ++iteration) {
    Violations violations;
    {
      const auto ctx = build_rule_context(*current, config, RuleRunMode::Fix, project, rule_formatter(options));
      violations = run_rule_table(*ctx, table);
    }
    // The edits taken stay in their findings until they are spaced.
    std::vector<const FixEdit*> taken;
    TakenEdits taken_index;
    // An edit that ends before it starts is refused below; until then it is weighed the
    // same way as ever, by the scans.
    const bool reversed_edit = std::any_of(violations.begin(), violations.end(), [](const Violation& v) {
      return v.fix && std::any_of(v.fix->begin(), v.fix->end(), [](const FixEdit& e) { return e.end < e.start; });
    });
    bool held_back = false;
    for (const Violation& v : violations) {
      if (!v.fix) continue;
      if (v.unsafe_fix && !options.unsafe_fixes) continue;
      if (options.fix_only != nullptr) {
        const std::uint64_t line = offset_to_line_col(*current, v.start).first;
        const std::uint64_t input_line = line - 1 < origin.size() ? origin[line - 1] : origin.back();
        if (!fix_only_allows(*options.fix_only, v.rule_id, input_line)) continue;
      }
      std::vector<const FixEdit*> fresh;
      for (const FixEdit& e : *v.fix) {
        const bool duplicate =
            reversed_edit ? std::any_of(taken.begin(), taken.end(), [&](const FixEdit* t) { return same_edit(e, *t); })
                          : taken_index.repeats(e);
        if (!duplicate) fresh.push_back(&e);
      }
      if (fresh.empty()) continue;
      const bool collides = std::any_of(fresh.begin(), fresh.end(), [&](const FixEdit* e) {
        if (!reversed_edit) return taken_index.overlaps_any(*e);
        return std::any_of(taken.begin(), taken.end(), [&](const FixEdit* t) { return overlaps(*e, *t); });
      });
      if (collides) {
        held_back = true;
        continue;
      }
      for (const FixEdit* e : fresh) {
        taken.push_back(e);
        if (!reversed_edit) taken_index.add(*e);
      }
    }
    if (taken.empty()) break;
    // Each table of the round is made only once the one before it is gone, and the
    // findings go once their edits are spaced.
    taken_index = TakenEdits();
    std::stable_sort(taken.begin(), taken.end(),
                     [](const FixEdit* a, const FixEdit* b) { return edit_applies_before(*a, *b); });
    const std::string_view text = current->text;
    if (std::any_of(taken.begin(), taken.end(),
                    [&](const FixEdit* e) { return e->end < e->start || e->end > text.size(); })) {
      return FormatError(FormatInternal{"a fix edit lies outside the text"});
    }
    std::vector<TextEdit> edits = spaced_text_edits(text, taken);
    std::vector<const FixEdit*>().swap(taken);
    Violations().swap(violations);
    if (text.size() >= options.lean_from_bytes) release_free_heap();
    std::string next_text = apply_edits(text, edits);
    if (options.fix_only != nullptr) origin = carry_origins(origin, text, next_text, edits);
    // The current tree, when it is ours to drop, goes too: the next parse is never held
    // together with it.
    std::vector<TextEdit>().swap(edits);
    Document* spent = owned ? &*owned : disposable;
    if (spent != nullptr) release_syntax(*spent);
    if (text.size() >= options.lean_from_bytes) release_free_heap();
    Document next = build_document(std::move(next_text));
    if (has_syntax_failure(next)) {
      if (parse_stopped_too_deep(next)) {
        // Only this rare failure needs the dropped tree again.
        if (spent == nullptr) return fixes_nest_too_deep(*current);
        return fixes_nest_too_deep(build_document(std::string(current->text)));
      }
      return FormatError(FormatInternal{"fixes produced invalid VHDL (" + next.parse_messages.front().message + ")"});
    }
    owned = std::move(next);
    current = &*owned;
    disposable = nullptr;
    if (!held_back) break;
  }

  // The last rule run reads the formatted text, parsed by the formatter's verification
  // when no later pass changed it; with a fix-only selection it reads the current text,
  // which is parsed already.
  std::optional<Document> formatted_document;
  if (options.fix_only == nullptr) {
    // The last round's document, or the input handed over, is read no further than its
    // text: on a large file its tree goes before the formatted text is parsed.
    Document* spent = current->text.size() < options.lean_from_bytes ? nullptr : owned ? &*owned : disposable;
    FormatExtras extras{nullptr, &formatted_document, spent};
    if (spent != nullptr) release_free_heap();
    // A round's own document is not read again at all; the input's text may be.
    extras.disposable_text = spent != nullptr && owned && spent == &*owned;
    FormatResult formatted = format_document(*current, config.format_settings, extras);
    if (auto* error = std::get_if<FormatError>(&formatted)) return std::move(*error);
    // The last round's document is no longer read: the text comes from the formatted one.
    owned.reset();
    if (!formatted_document) formatted_document.emplace(build_document(std::move(std::get<std::string>(formatted))));
    current = &*formatted_document;
  }
  FixOutcome outcome;
  {
    const auto ctx = build_rule_context(*current, config, options.fix_only != nullptr ? RuleRunMode::Check : RuleRunMode::Fix, project,
                                        rule_formatter(options));
    outcome.remaining = run_rule_table(*ctx, table);
  }
  // `current` is the formatted document, else the last round's, else the input.
  if (formatted_document) {
    outcome.text = std::move(formatted_document->text);
  } else if (owned) {
    outcome.text = std::move(owned->text);
  } else {
    outcome.text = document.text;
  }
  return outcome;
}

}  // namespace

std::variant<FixOutcome, FormatError> apply_fixes(const Document& document, const Config& config,
                                                  const FixOptions& options, std::span<const RuleEntry> table) {
  return run_fix_loop(document, nullptr, config, options, table);
}

std::variant<FixOutcome, FormatError> apply_fixes(Document&& document, const Config& config, const FixOptions& options,
                                                  std::span<const RuleEntry> table) {
  return run_fix_loop(document, &document, config, options, table);
}

}  // namespace dulko

// Case conventions and the shared check of the name, label and keyword case rules.
#include "rules/case.hpp"

#include <functional>
#include <map>
#include <shared_mutex>

#include "config/path_text.hpp"
#include "rules/rule_context.hpp"
#include "tokens/token_kind.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

namespace {

// Judges the letter case of identifiers against a rule's options and turns each wrong one into a
// finding. `check_token_case` gets a convention, runs the selector and passes the identifiers it
// returns to `judge`, whose verdict decides the message and whether a fix is attached. `judge`
// first tries the whole-name exceptions, then splits the name into excepted prefix, middle and
// excepted suffix, and holds just the middle to the convention. The exception lists are views, so
// the text behind them must outlive the convention. Compiled patterns are shared between threads
// through one locked cache.
constexpr std::string_view camel_case_pattern = "^[a-z][a-z0-9]*(?:[A-Z][a-z0-9]*)*$";
// Neither pattern has room for an underscore, so `Rx_Data` fails. Adjacent capitals pass, because
// a hump may be a lone capital: `RXData` reads as `R`, `X`, `Data`.
constexpr std::string_view pascal_case_pattern = "^[A-Z][a-z0-9]*(?:[A-Z][a-z0-9]*)*$";

// Compiled patterns by text. Configurations repeat one pattern over many rules and files,
// so each distinct text compiles once per process; a pattern that does not compile is
// kept as null, which matches every name.
std::shared_ptr<const Regex> compiled_pattern(std::string_view text) {
  if (text.empty()) return nullptr;
  static std::shared_mutex mutex;
  static std::map<std::string, std::shared_ptr<const Regex>, std::less<>> cache;
  {
    // Hits need just the shared lock, so threads can look up patterns side by side. The lock ends
    // with this block, before the slow compile, because the same thread takes the mutex
    // exclusively further down and would otherwise block itself.
    std::shared_lock lock(mutex);
    if (auto it = cache.find(text); it != cache.end()) return it->second;
  }
  std::optional<Regex> regex = Regex::compile(text);
  std::shared_ptr<const Regex> value = regex ? std::make_shared<const Regex>(std::move(*regex)) : nullptr;
  std::unique_lock lock(mutex);
  // Two threads may both have compiled the same text by now. `try_emplace` keeps the entry that
  // came first, and both callers return that one.
  return cache.try_emplace(std::string(text), std::move(value)).first->second;
}

const std::string* text_option(const ResolvedRuleSettings& settings, std::string_view key) {
  const auto it = settings.options.find(key);
  if (it == settings.options.end()) return nullptr;
  // The result is also null when the value is not a text, so callers treat a wrongly typed option
  // like an absent one.
  return it->second.untagged().as_string();
}

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// The longest entry (the last of equally long ones) that `fits` accepts.
template <class Fits>
std::string_view longest_affix(const std::vector<std::string_view>& entries, Fits&& fits) {
  std::string_view best;
  bool found = false;
  for (std::string_view entry : entries) {
    if (!fits(entry)) continue;
    // `>=` lets a later entry of equal length replace an earlier one. When nothing fits, the empty
    // view is returned and counts as an affix of length 0.
    if (!found || entry.size() >= best.size()) best = entry;
    found = true;
  }
  return best;
}

bool ends_with_bytes(std::string_view text, std::string_view tail) { return text.ends_with(tail); }

}  // namespace

CaseConvention::CaseConvention(const ResolvedRuleSettings& settings) {
  const std::string* case_text = text_option(settings, "case");
  case_name_ = case_text ? *case_text : std::string("lower");
  if (!case_text || *case_text == "lower") {
    style_ = Style::Lower;
  } else if (*case_text == "upper") {
    style_ = Style::Upper;
  } else if (*case_text == "camelCase") {
    style_ = Style::Pattern;
    pattern_ = compiled_pattern(camel_case_pattern);
  } else if (*case_text == "PascalCase") {
    style_ = Style::Pattern;
    pattern_ = compiled_pattern(pascal_case_pattern);
  } else if (*case_text == "regex") {
    style_ = Style::Pattern;
    const std::string* regex = text_option(settings, "regex");
    // Without a `regex` text the pattern stays null, and `judge` then accepts any middle.
    if (regex) pattern_ = compiled_pattern(*regex);
  } else {
    // An unknown `case` text switches off the convention but not the whole-name exceptions, which
    // `judge` tests before it looks at the style.
    style_ = Style::Other;
  }
  case_exceptions_ = rule_option_list(settings.options, "case_exceptions");
  prefix_exceptions_ = rule_option_list(settings.options, "prefix_exceptions");
  suffix_exceptions_ = rule_option_list(settings.options, "suffix_exceptions");
}

CaseVerdict CaseConvention::judge(std::string_view name) const {
  using Kind = CaseVerdict::Kind;
  // The first entry that matches without regard to case decides, so list order matters: with `Abc`
  // before `ABC`, the name `ABC` is respelled to `Abc`.
  for (std::string_view entry : case_exceptions_) {
    if (!ascii_iequals(entry, name)) continue;
    if (entry == name) return {};
    return {Kind::Respell, std::string(entry)};
  }
  if (style_ == Style::Other) return {};

  const std::string_view prefix = longest_affix(prefix_exceptions_, [&](std::string_view entry) {
    // The strict `<` means a name that is nothing but the prefix is not split; it is judged whole
    // as the middle.
    return entry.size() < name.size() && ascii_iequals(entry, name.substr(0, entry.size()));
  });
  const std::string_view suffix = longest_affix(suffix_exceptions_, [&](std::string_view entry) {
    // The suffix may use only what the prefix left over, so the two never overlap and a non-empty
    // name keeps at least one middle character. With prefix `g_` and suffix `_t`, `G_WIDTH_t` has
    // the middle `WIDTH` and becomes `g_width_t` under "lower".
    return prefix.size() + entry.size() < name.size() &&
           ascii_iequals(entry, name.substr(name.size() - entry.size()));
  });
  const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const bool affixes_as_written = name.starts_with(prefix) && ends_with_bytes(name, suffix);

  // The middle is recased as it is copied, so a respelling makes one text.
  auto joined = [&](std::string_view m, auto recase) {
    std::string out;
    out.reserve(name.size());
    out.append(prefix).append(m);
    // Starting after the prefix and running before the suffix is appended keeps both affixes in
    // their configured spelling.
    for (std::size_t i = prefix.size(); i < out.size(); ++i) out[i] = recase(out[i]);
    out.append(suffix);
    return out;
  };
  const auto as_is = [](char c) { return c; };

  if (style_ == Style::Pattern) {
    // A pattern can reject a middle but cannot say how to spell it, so no spelling is returned.
    // Once the middle passes, only the affixes can be wrong: with prefix `g_` under "PascalCase",
    // `G_Width` becomes `g_Width`.
    if (pattern_ && !pattern_->is_match(middle)) return {Kind::PatternMismatch, {}};
    if (affixes_as_written) return {};
    return {Kind::Respell, joined(middle, as_is)};
  }
  const bool lower = style_ == Style::Lower;
  bool middle_fits = true;
  for (char c : middle) {
    // Only ASCII letters of the opposite case count; digits, underscores and non-ASCII bytes fit
    // either style.
    if (lower ? is_upper(c) : is_lower(c)) {
      middle_fits = false;
      break;
    }
  }
  if (middle_fits && affixes_as_written) return {};
  if (lower) return {Kind::Respell, joined(middle, [](char c) { return ascii_lower(c); })};
  return {Kind::Respell, joined(middle, [](char c) { return ascii_upper(c); })};
}

const CaseConvention& case_convention(const Config& config, const ResolvedRuleSettings& settings,
                                      std::optional<CaseConvention>& own) {
  const StyleRuleSettingsTable& table = style_rule_settings(config);
  const ResolvedRuleSettings* rows = table.rules.data();
  const std::less<const ResolvedRuleSettings*> before;
  // `settings` may lie outside the table, and `std::less` orders unrelated pointers where a plain
  // `<` gives no dependable answer. The row's index then keys the stored convention.
  if (!table.rules.empty() && !before(&settings, rows) && before(&settings, rows + table.rules.size())) {
    const auto index = static_cast<std::size_t>(&settings - rows);
    return table.derived<CaseConvention>(index, [&] { return CaseConvention(settings); });
  }
  // The returned reference points into the caller's `own`, so it is good only until `own` is reset
  // or destroyed.
  return own.emplace(settings);
}

CaseVerdict expected_case_spelling(const ResolvedRuleSettings& settings, std::string_view name) {
  return CaseConvention(settings).judge(name);
}

void check_token_case(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                      std::string_view rule_id, TokenSelector selector) {
  std::optional<CaseConvention> own;
  const CaseConvention& convention = case_convention(ctx.config(), settings, own);
  const std::vector<treelex::SyntaxToken> tokens = selector(ctx);
  for (const treelex::SyntaxToken& token : tokens) {
    if (token.kind() != treelex::TokenKind::Identifier) continue;
    const std::string_view raw = token.text();
    // VHDL extended identifiers are case-sensitive, so recasing one would name something else.
    if (raw.starts_with('\\')) continue;
    const bool valid = is_well_formed_name(raw);
    std::string lossy;
    // The message is built from this text, so a name with broken bytes still gives a well-formed
    // message.
    if (!valid) lossy = utf8_lossy(raw);
    const std::string_view name = valid ? raw : std::string_view(lossy);
    CaseVerdict verdict = convention.judge(name);
    if (verdict.kind == CaseVerdict::Kind::Correct) continue;

    const treelex::TextRange range = treelex::token_text_range(token);
    Violation v;
    v.rule_id = rule_id;
    v.start = range.start;
    v.end = range.end;
    v.severity_error = settings.severity_error;
    if (verdict.kind == CaseVerdict::Kind::PatternMismatch) {
      v.message = "Change \"" + std::string(name) + "\" to " + convention.case_name() + " case";
      out.push_back(std::move(v));
      continue;
    }
    // One scratch text per thread: the finding keeps a shared copy, equal ones share it.
    thread_local std::string message;
    message.clear();
    message.append("Change \"").append(name).append("\" to \"").append(verdict.spelling).append("\"");
    v.message = message;
    // A text that is not UTF-8 is respelled on its own bytes, so the fix only ever changes
    // the case of ASCII letters and never writes U+FFFD over the source.
    std::string replacement = valid ? std::move(verdict.spelling) : convention.judge(raw).spelling;
    // The replacement is empty when the raw bytes are judged correct or fail a pattern; the
    // finding then stands without a fix.
    if (!replacement.empty() && replacement != raw && ascii_iequals(replacement, raw)) {
      // Built in place: a list initializer would copy the replacement text.
      v.fix.emplace().push_back(FixEdit{std::move(replacement), range.start, range.end});
    }
    out.push_back(std::move(v));
  }
}

}  // namespace dulko

// Building a rule context, its once-only formatted document, and list options.
#include "rules/rule_context.hpp"

#include <cstdio>
#include <cstdlib>

namespace dulko {

// Formats the document on the first request and keeps the outcome, parsed text or error, for later
// ones. The spent path, which gives up the tree and the tables, is taken only if both
// `allow_spending` and `reach_formatted_readers` came before that request. Taking the result moves
// it out and leaves the context without tables or index.
std::string describe_format_error(const FormatError& error) {
  struct Visit {
    std::string operator()(const FormatSyntaxErrors& e) const {
      return "cannot format: " + std::to_string(e.messages.size()) + " syntax error(s)";
    }
    std::string operator()(const FormatUnformattable& e) const { return "cannot format: " + e.message; }
    std::string operator()(const FormatInternal& e) const { return "internal formatter error: " + e.message; }
  };
  return std::visit(Visit{}, error);
}

FormattedDocument DocumentFormatter::format_and_parse(const Document& document, const Config& config,
                                                     const NodeKindIndex*) const {
  FormatResult result = format_document(document, config);
  if (auto* text = std::get_if<std::string>(&result)) {
    return FormattedDocument(std::in_place_index<0>, build_document(std::move(*text)));
  }
  return FormattedDocument(std::in_place_index<1>, std::move(std::get<FormatError>(result)));
}

FormattedDocument DocumentFormatter::format_and_parse_spent(Document& document, const Config& config,
                                                           NodeKindIndex* index,
                                                           const std::function<void()>& before_release) const {
  FormattedDocument formatted = format_and_parse(document, config, index);
  // Runs after a failed format too, so the caller's last read of the tree does not depend on
  // success.
  if (before_release) before_release();
  return formatted;
}

namespace {

class UnavailableFormatter final : public DocumentFormatter {
 public:
  // The inherited `format_and_parse` passes this error on, so a context without a formatter holds
  // an error as its formatted document.
  FormatResult format_document(const Document&, const Config&) const override {
    return FormatError{FormatInternal{"no formatter is available"}};
  }
};

const UnavailableFormatter unavailable_formatter;

}  // namespace

const DocumentFormatter& no_document_formatter() { return unavailable_formatter; }

RuleContext::RuleContext(const Document& document, const Config& config, RuleRunMode mode,
                         const DeclaredSpellings* project, const DocumentFormatter& formatter)
    : document_(&document),
      config_(&config),
      node_index_(document.root),
      formatter_(&formatter),
      project_(project),
      mode_(mode) {}

void RuleContext::reentrant_init() {
  std::fputs("reentrant init\n", stderr);
  std::abort();
}

const FormattedDocument& RuleContext::formatted_document() const {
  if (formatted_) return *formatted_;
  // A request made while the formatter still runs would start a second format inside the first.
  if (formatting_) reentrant_init();
  formatting_ = true;
  // The caller's consent is not enough: before the walk reaches the formatted readers, a later
  // rule could still need the tree or a table.
  if (spendable_ != nullptr && formatted_readers_) {
    // The rules left read no per-run table and no node: all of it goes with the tree.
    slots_.clear();
    // The index is emptied before the caller's hook runs, so the hook can read the tree but not
    // `node_index()`.
    formatted_.emplace(formatter_->format_and_parse_spent(*spendable_, *config_, &node_index_, [this] {
      node_index_ = NodeKindIndex();
      if (before_release_) before_release_();
      spent_ = true;
    }));
  } else {
    formatted_.emplace(formatter_->format_and_parse(*document_, *config_, &node_index_));
  }
  formatting_ = false;
  return *formatted_;
}

void RuleContext::allow_spending(Document& same, std::function<void()> before_release) {
  // Compared by address: an equal copy is ignored, and `spendable()` stays false.
  if (&same != document_) return;
  spendable_ = &same;
  before_release_ = std::move(before_release);
}

FormattedDocument RuleContext::take_formatted_document() && {
  // The formatter reads no per-run table, so on a large file the rules' tables go before
  // its layout is built.
  if (!formatted_) slots_.clear();
  formatted_document();
  FormattedDocument taken = std::move(*formatted_);
  // A moved-from optional still holds a value; the reset makes `has_formatted_document()` false
  // again.
  formatted_.reset();
  slots_.clear();
  node_index_ = NodeKindIndex();
  return taken;
}

std::unique_ptr<RuleContext> build_rule_context(const Document& document, const Config& config, RuleRunMode mode,
                                                const DeclaredSpellings* project, const DocumentFormatter& formatter) {
  return std::make_unique<RuleContext>(document, config, mode, project, formatter);
}

}  // namespace dulko

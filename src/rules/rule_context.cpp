// Building a rule context, its once-only formatted document, and list options.
#include "rules/rule_context.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace dulko {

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

namespace {

// Used until the formatter module installs the real formatter.
class UnavailableFormatter final : public DocumentFormatter {
 public:
  FormatResult format_document(const Document&, const Config&) const override {
    return FormatError{FormatInternal{"no formatter is available"}};
  }
};

const UnavailableFormatter unavailable_formatter;
std::atomic<const DocumentFormatter*> installed_formatter{nullptr};

}  // namespace

void set_default_document_formatter(const DocumentFormatter* formatter) { installed_formatter.store(formatter); }

const DocumentFormatter& default_document_formatter() {
  const DocumentFormatter* f = installed_formatter.load();
  return f ? *f : unavailable_formatter;
}

RuleContext::RuleContext(const Document& document, const Config& config, std::uint8_t fix_mode,
                         const Project* project, const DocumentFormatter& formatter)
    : document_(&document),
      config_(&config),
      node_index_(document.root),
      formatter_(&formatter),
      project_(project),
      fix_mode_(fix_mode) {}

void RuleContext::reentrant_init() {
  std::fputs("reentrant init\n", stderr);
  std::abort();
}

const FormattedDocument& RuleContext::formatted_document() const {
  if (formatted_) return *formatted_;
  if (formatting_) reentrant_init();
  formatting_ = true;
  formatted_.emplace(formatter_->format_and_parse(*document_, *config_, &node_index_));
  formatting_ = false;
  return *formatted_;
}

std::unique_ptr<RuleContext> build_rule_context(const Document& document, const Config& config, std::uint8_t fix_mode,
                                                const Project* project, const DocumentFormatter& formatter) {
  return std::make_unique<RuleContext>(document, config, fix_mode, project, formatter);
}

std::vector<std::string_view> rule_option_list(const OptionMap& options, std::string_view name) {
  std::vector<std::string_view> out;
  const auto it = options.find(std::string(name));
  if (it == options.end()) return out;
  const ConfigValue& value = it->second;
  // Tags are looked through, as everywhere in rule options.
  const ConfigValue& untagged = value.untagged();
  if (const std::string* s = untagged.as_string()) {
    out.push_back(*s);
    return out;
  }
  if (const ConfigSequence* items = untagged.as_sequence()) {
    for (const ConfigValue& item : *items) {
      if (const std::string* s = item.untagged().as_string()) out.push_back(*s);
    }
  }
  return out;
}

}  // namespace dulko

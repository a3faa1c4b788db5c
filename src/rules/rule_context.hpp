// The state of one run of the style rules over one document: the document and
// configuration, the nodes-by-kind index, and per-run results built at most once and
// shared by all rules (the formatted copy of the document and the tables of later checks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "config/config.hpp"
#include "config/rule_settings.hpp"
#include "document/document.hpp"
#include "document/node_index.hpp"

namespace dulko {

struct DeclaredSpellings;

/// The document has syntax errors; holds copies of its messages.
struct FormatSyntaxErrors {
  std::vector<ParseMessage> messages;
};
/// The formatter refuses a construct at `offset`.
struct FormatUnformattable {
  std::string message;
  std::uint64_t offset = 0;
};
/// The formatter's own output failed its verification.
struct FormatInternal {
  std::string message;
};

/// Why a document cannot be formatted.
using FormatError = std::variant<FormatSyntaxErrors, FormatUnformattable, FormatInternal>;

/// "cannot format: {n} syntax error(s)", "cannot format: {message}" or
/// "internal formatter error: {message}".
std::string describe_format_error(const FormatError& error);

/// Formatted text, or why there is none.
using FormatResult = std::variant<std::string, FormatError>;

/// A `Document` made from the formatter's output, or the formatter's error.
using FormattedDocument = std::variant<Document, FormatError>;

/// The formatter as the rule engine sees it; the formatter module provides the real one.
class DocumentFormatter {
 public:
  virtual ~DocumentFormatter() = default;
  /// Formats `document` under `config`.
  virtual FormatResult format_document(const Document& document, const Config& config) const = 0;
  /// Formats `document` and parses the result. `index`, when given, is the nodes-by-kind
  /// index of `document`. The default parses what `format_document` returns; a formatter
  /// that parsed its own output already may hand that parse over instead.
  virtual FormattedDocument format_and_parse(const Document& document, const Config& config,
                                             const NodeKindIndex* index) const;
  /// `format_and_parse` of a document the caller gives up: a formatter may drop its tree
  /// once the text is printed, right after `before_release` (the last moment to read the
  /// tree), and keeps its text, messages and directive lines. `index` goes with it: a
  /// formatter may empty it once read. The default keeps the tree and calls
  /// `before_release` after the parse.
  virtual FormattedDocument format_and_parse_spent(Document& document, const Config& config,
                                                   NodeKindIndex* index,
                                                   const std::function<void()>& before_release) const;
};

/// The formatter of contexts whose caller has none to give (the rules layer cannot reach
/// the formatter itself): every request answers the internal error "no formatter is
/// available".
const DocumentFormatter& no_document_formatter();

/// Who runs the rules: a report (check) or the fix loop.
enum class RuleRunMode : std::uint8_t { Check, Fix };

/// One rule run over one document. Belongs to the thread that made it; the checks only
/// read it (its lazily built slots are filled on first request).
class RuleContext {
 public:
  RuleContext(const Document& document, const Config& config, RuleRunMode mode, const DeclaredSpellings* project,
              const DocumentFormatter& formatter);
  // The context keeps references: temporaries would dangle.
  RuleContext(const Document&&, const Config&, RuleRunMode, const DeclaredSpellings*, const DocumentFormatter&) = delete;
  RuleContext(const Document&, const Config&&, RuleRunMode, const DeclaredSpellings*, const DocumentFormatter&) = delete;
  RuleContext(const RuleContext&) = delete;
  RuleContext& operator=(const RuleContext&) = delete;

  const Document& document() const { return *document_; }
  const Config& config() const { return *config_; }
  /// The nodes-by-kind index of the document.
  const NodeKindIndex& node_index() const { return node_index_; }
  /// The nodes of one kind in document order (empty when the kind does not occur).
  std::span<const treelex::SyntaxNode> nodes(treelex::NodeKind kind) const { return node_index_.nodes(kind); }
  /// The cross-file declarations, when the caller has them.
  const DeclaredSpellings* project() const { return project_; }
  /// Whether the fix loop runs the rules or a report does.
  RuleRunMode mode() const { return mode_; }

  /// The formatted document, formatting on the first request only.
  const FormattedDocument& formatted_document() const;
  /// Whether the formatted document has been requested yet.
  bool has_formatted_document() const { return formatted_.has_value(); }
  /// The formatted document handed over, formatting first if no rule asked for it; the
  /// context is used up (its tables are dropped with it), so a caller that needs only the
  /// formatted document afterwards holds nothing else.
  FormattedDocument take_formatted_document() &&;

  /// Lets the formatted document, once the walk has reached the rules that read it, be
  /// made from `same` (the context's own document, which the caller gives up): the
  /// context's tables and the document's tree then go while the text is formatted, after
  /// `before_release` has read what it needs of the tree.
  void allow_spending(Document& same, std::function<void()> before_release);
  /// Whether the formatted document was made from the given-up document.
  bool spent() const { return spent_; }
  /// Called by the rule walk once only the rules that read the formatted document are
  /// left: from here on no rule reads the tree after asking for the formatted document.
  void reach_formatted_readers() const { formatted_readers_ = true; }
  /// Whether the walk may leave the rules that read the formatted document to the end.
  bool spendable() const { return spendable_ != nullptr; }

  /// A per-run table of type `T`, built by `build` on the first request of that type and
  /// shared by every later request of the run (the identifier uses and declaration table
  /// of the declared-spelling rules live here).
  template <class T, class Build>
  const T& per_run(Build&& build) const {
    const std::type_index key(typeid(T));
    for (const auto& slot : slots_) {
      if (slot.type == key) {
        if (!slot.value) reentrant_init();
        return *static_cast<const T*>(slot.value.get());
      }
    }
    slots_.push_back(Slot{key, nullptr});
    const std::size_t at = slots_.size() - 1;
    std::shared_ptr<const void> value = std::make_shared<const T>(build(*this));
    slots_[at].value = std::move(value);
    return *static_cast<const T*>(slots_[at].value.get());
  }

 private:
  [[noreturn]] static void reentrant_init();

  struct Slot {
    std::type_index type;
    /// Null while the table is being built.
    std::shared_ptr<const void> value;
  };

  const Document* document_;
  const Config* config_;
  // Goes with the tree when the formatted document is made from the given-up document.
  mutable NodeKindIndex node_index_;
  const DocumentFormatter* formatter_;
  mutable std::optional<FormattedDocument> formatted_;
  mutable bool formatting_ = false;
  Document* spendable_ = nullptr;
  std::function<void()> before_release_;
  mutable bool formatted_readers_ = false;
  mutable bool spent_ = false;
  mutable std::vector<Slot> slots_;
  const DeclaredSpellings* project_;
  RuleRunMode mode_;
};

/// A context over `document` with its node index built and every lazy slot empty.
std::unique_ptr<RuleContext> build_rule_context(const Document& document, const Config& config, RuleRunMode mode,
                                                const DeclaredSpellings* project = nullptr,
                                                const DocumentFormatter& formatter = no_document_formatter());
std::unique_ptr<RuleContext> build_rule_context(const Document&&, const Config&, RuleRunMode, const DeclaredSpellings* = nullptr,
                                                const DocumentFormatter& = no_document_formatter()) = delete;
std::unique_ptr<RuleContext> build_rule_context(const Document&, const Config&&, RuleRunMode, const DeclaredSpellings* = nullptr,
                                                const DocumentFormatter& = no_document_formatter()) = delete;

}  // namespace dulko

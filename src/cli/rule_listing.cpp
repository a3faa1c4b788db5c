// Rule listing and explanation cards, built from the built-in tables only (style
// registry, default rule table, rule classes, lint catalogue), never from a
// project's configuration.
#include "cli/rule_listing.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/formatter_keys.hpp"
#include "config/per_file.hpp"
#include "run/args.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "catalogue/lint_catalogue.hpp"
#include "rules/registry.hpp"
#include "catalogue/rule_class.hpp"

namespace dulko {
namespace {

// Produces the text of two commands: a listing with one line per rule, and a card that explains a
// single rule. Both assemble the whole text in a string, write it at once and then clear the
// stream's state. The listing walks the default rule table and then the lint catalogue, while the
// card looks the id up in the lint catalogue, then the style registry, then among the formatter's
// rules, and fails when none knows it.
constexpr std::size_t id_column_width = 42;

void write_line(std::string& out, std::string_view id, std::string_view text) {
  out += id;
  // The check also keeps the unsigned subtraction from wrapping. A 15-character id gets 27 spaces
  // of padding and the separating one; an id of 42 characters or more is written whole, and its
  // text simply starts further right.
  if (id.size() < id_column_width) {
    out.append(id_column_width - id.size(), ' ');
  }
  out += ' ';
  out += text;
  out += '\n';
}

std::string lint_line_text(const LintCatalogueRow& row) {
  std::string text = "lint (--check lint), ";
  text += lint_class_certainty_word(row.lint_class);
  text += row.enabled ? " [on]: " : " [off]: ";
  text += row.description;
  return text;
}

// What configuration changes about the layout a formatter rule stands for.
void append_formatter_settings(std::string& card, std::string_view id) {
  const FormatterRuleKeys keys = formatter_rule_keys(id);
  // Only a rule that is neither attributed nor has keys stops here. With either of the two the
  // Disable line follows, while the list of keys is printed just when there are some.
  if (!keys.attributed && keys.keys.empty()) {
    card += "Settings:  none of its own; dulko reports this layout as `format` (see --explain format)\n";
    return;
  }
  if (!keys.keys.empty()) {
    card += "Settings:  ";
    for (std::size_t i = 0; i < keys.keys.size(); ++i) {
      if (i > 0) card += ", ";
      card += keys.keys[i];
    }
    card += '\n';
  }
  card += "Disable:   rule.";
  card += id;
  // Each case finishes the line begun above, including its line feed, so a new kind of Disable
  // needs a case of its own here.
  switch (keys.disable) {
    case FormatterRuleKeys::Disable::KeepsAsWritten:
      card += ".disable: true leaves this layout as written\n";
      break;
    case FormatterRuleKeys::Disable::UsesDefault:
      card += ".disable: true hides the findings; --fix lays the code out the formatter's default way\n";
      break;
    case FormatterRuleKeys::Disable::HidesFindings:
      card += ".disable: true hides the findings; --fix still lays the code out\n";
      break;
  }
}

// The pseudo rule of layout differences that no rule of their own covers.
void explain_format(std::ostream& out) {
  std::string card =
      "format\n\nA layout difference that no rule of its own covers: the formatter decided the indentation, "
      "spacing, line breaks, blank lines or keyword case, and --fix applies it.\n\n"
      "Layer:     layout\nRun by:    dulko (the default layer)\nFixed:     yes, by --fix\n\n"
      "The formatter's layout follows these keys:\n";
  std::size_t width = 0;
  const std::vector<FormatterKey> keys = formatter_keys();
  // The longest key must be known before the first row is written. It is followed by two spaces,
  // and shorter keys get more: with a width of 10, a key of 4 characters gets 8.
  for (const FormatterKey& key : keys) width = std::max(width, key.key.size());
  for (const FormatterKey& key : keys) {
    card += "  ";
    card += key.key;
    card.append(width + 2 - key.key.size(), ' ');
    card += key.sets;
    card += '\n';
  }
  card += "--explain RULE lists the keys of one rule; the findings name the rule of each change where one "
          "covers it.\n";
  out << card << std::flush;
  out.clear();
}

}  // namespace

void list_rules(std::ostream& stream) {
  std::string out;
  out.reserve(1 << 17);
  for (const auto id : builtin_default_rule_ids()) {
    if (id == "global") {
      continue;
    }
    // A registry entry takes precedence over the rule class, so the class decides the text only
    // for ids without an entry.
    if (const RuleEntry* entry = find_rule_entry(id)) {
      write_line(out, id, "rule: " + std::string(entry->description));
      continue;
    }
    switch (const RunBy run_by = rule_class(id)) {
      case RunBy::Formatter:
        write_line(out, id, "formatter (applied by --fix)");
        break;
      case RunBy::CommandLine:
        write_line(out, id, "command line (missing files are reported)");
        break;
      default:
        write_line(out, id, "not implemented (" + std::string(fmt_run_by(run_by)) + ")");
        break;
    }
  }
  for (const LintCatalogueRow& row : lint_rules()) write_line(out, row.id, lint_line_text(row));
  // A reader that went away is no reason to fail the listing.
  stream << out << std::flush;
  stream.clear();
}

// Returns false only for an unknown id; the message then goes to err and nothing is written to
// out.
bool explain_rule(std::string_view id, std::ostream& out, std::ostream& err) {
  if (id == "format") {
    explain_format(out);
    return true;
  }
  std::string_view layer;
  // The layer is chosen from the id's prefix or class before it is known whether the rule exists.
  // An unknown id that starts with "lint_" still passes through here and is turned down by the
  // lookups below.
  if (id.size() >= 5 && id.starts_with("lint_")) {
    layer = "lint";
  } else if (id == "format" || rule_class(id) == RunBy::Formatter) {
    layer = "layout";
  } else {
    layer = "style";
  }
  const LintCatalogueRow* lint_row = lint_rule_row(id);

  std::string description;
  if (lint_row != nullptr) {
    description = lint_row->description;
  } else if (const RuleEntry* entry = find_rule_entry(id)) {
    // A formatter rule has no description of its own in these tables, so it gets a common
    // sentence, provided that rule_is_known accepts the id.
    description = entry->description;
  } else if (layer == "layout" && rule_is_known(id)) {
    description = "Layout, decided by the formatter and applied by --fix.";
  } else {
    err << "ERROR: unknown rule `" << id << "`; `--list_rules` lists them all\n" << std::flush;
    return false;
  }

  std::string card;
  card += id;
  card += "\n\n";
  card += description;
  card += "\n\n";
  card += "Layer:     ";
  card += layer;
  card += '\n';
  if (lint_row != nullptr) {
    card += "Certainty: ";
    card += lint_class_certainty_word(lint_row->lint_class);
    card += '\n';
    card += "Default:   ";
    // For a rule that is off, the card names both keys that turn it on: the one of the rule itself
    // and the one of its certainty group.
    if (lint_row->enabled) {
      card += "on";
    } else {
      card += "off (rule.";
      card += id;
      card += ".disable: false, or rule.group.";
      card += lint_class_group_word(lint_row->lint_class);
      card += ".disable: false)";
    }
    card += '\n';
  }
  card += "Run by:    ";
  card += layer == "lint" ? "dulko lint (or --check style,lint)" : "dulko (the default layer)";
  card += '\n';
  card += "Fixed:     ";
  if (layer == "layout") {
    card += "yes, by --fix";
  } else if (layer == "lint") {
    card += "no, a lint finding never carries a fix";
  } else {
    card += "only if the rule's fixes are enabled (see --fix)";
  }
  card += '\n';
  if (layer == "layout") append_formatter_settings(card, id);
  if (layer != "lint") {
    // The page is found by cutting the id at its last underscore, so "some_group_012" leads to
    // "some_group_rules.html". An id without an underscore is used whole.
    const std::size_t last_underscore = id.rfind('_');
    const std::string_view group = last_underscore == std::string_view::npos ? id : id.substr(0, last_underscore);
    card += "\nKDR documents this rule:\n  ";
    card += kdr_documentation_base;
    card += "/en/latest/";
    card += group;
    card += "_rules.html\n";
  }
  out << card << std::flush;
  out.clear();
  return true;
}

}  // namespace dulko

// Reads an argument list against a table of option definitions. Options are
// "--name", "--name=value", "-x", "-xvalue", "-x=value" and clusters of short
// flags; "--" ends the options; everything else is positional.
#include "run/option_parser.hpp"

#include "config/path_text.hpp"
#include "util/jaro.hpp"

namespace dulko {
namespace {

// One pass over the arguments turns them into typed values, and the same option table is rendered
// as help screen, usage line and error text. `Parser::run` sorts an argument into positional,
// value of a waiting option, or option. The state carried between arguments is mainly `pending_`,
// the option still waiting for values, which has to be settled before the next option, at "--" and
// at the end. The first error or help request ends the parse, so the earlier of two problems is
// the one reported. Flags and defaults are filled in by `finish` after the whole line was
// accepted.
constexpr std::string_view help_long = "help";
constexpr char help_short = 'h';
constexpr std::string_view help_text = "Print help";

std::string in_quotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  out += text;
  out += '\'';
  return out;
}

// `shown` is the text quoted to the user and `long_name` the bare name compared with the table. A
// similar long name wins over the hint about "--", so an error carries one tip at most.
ParseError unknown_argument(const CommandDef& command, std::string_view shown,
                            std::string_view long_name, bool is_long) {
  ParseError error;
  error.kind = ParseErrorKind::UnknownArgument;
  error.message = "unexpected argument " + in_quotes(shown) + " found";
  error.with_usage = true;
  if (is_long) {
    std::vector<std::string_view> longs;
    for (const auto& option : command.options) {
      if (!option.long_name.empty()) {
        longs.push_back(option.long_name);
      }
    }
    // Help is handled outside the option table, so it has to be added by hand for a mistyped
    // "--hlep" to be compared with it.
    longs.push_back(help_long);
    if (const auto near = closest_candidate(long_name, longs)) {
      error.tip = "a similar argument exists: " + in_quotes("--" + std::string(*near));
      return error;
    }
  }
  bool has_positional = false;
  for (const auto& option : command.options) {
    has_positional = has_positional || option.long_name.empty();
  }
  // The "--" hint makes sense only if the command accepts positional arguments. For "--foo" it
  // reads: to pass '--foo' as a value, use '-- --foo'.
  if (has_positional) {
    error.tip = "to pass " + in_quotes(shown) + " as a value, use " + in_quotes("-- " + std::string(shown));
  }
  return error;
}

// Holds the state of one parse. `finish` moves the matches out, so an instance serves a single
// call of `run`.
class Parser {
 public:
  Parser(const CommandDef& command) : command_(command) {
    // The three lists run parallel to `command.options`, so one index addresses a definition and
    // its results everywhere below.
    matches_.values.resize(command.options.size());
    matches_.given.resize(command.options.size(), false);
    matches_.last_named.resize(command.options.size(), 0);
    for (std::size_t i = 0; i < command.options.size(); ++i) {
      // The first definition without a long name becomes the positional list; a later one would
      // never receive arguments.
      if (command.options[i].long_name.empty() && !positional_) {
        positional_ = i;
      }
    }
  }

  ParseOutcome run(std::span<const std::string> arguments) {
    bool trailing = false;
    for (const auto& raw : arguments) {
      std::string_view argument = raw;
      // After "--" even "-x" or a second "--" is taken as a positional value.
      if (trailing) {
        if (auto error = add_positional(argument)) {
          return std::move(*error);
        }
        continue;
      }
      if (argument == "--") {
        // An option still without a value cannot take it from behind "--": "--name --" is reported
        // as a missing value.
        if (auto error = resolve_pending()) {
          return std::move(*error);
        }
        trailing = true;
        continue;
      }
      // A lone "-" counts as a value. Text such as "-5" looks like an option, so it reaches an
      // option as a value only when attached, as in "--name=-5".
      const bool looks_like_option = argument.size() > 1 && argument.front() == '-';
      if (pending_ && !looks_like_option) {
        if (auto error = add_value(*pending_, argument)) {
          return std::move(*error);
        }
        // A `Many` option stays pending and takes the following plain arguments too, so a
        // positional argument after it needs "--" or another option in between.
        if (command_.options[*pending_].arity == ValueArity::One) {
          pending_.reset();
        }
        pending_values_ = true;
        continue;
      }
      if (auto error = resolve_pending()) {
        return std::move(*error);
      }
      if (!looks_like_option) {
        if (auto error = add_positional(argument)) {
          return std::move(*error);
        }
        continue;
      }
      // Aliases match the whole argument, and just where an option is expected, so a waiting
      // option's value or text after "--" is never replaced. The first match is final. The
      // replacement must begin with a dash, because its first character is cut off below without
      // another check.
      for (const auto& alias : command_.aliases) {
        if (argument == alias.argument) {
          argument = alias.replacement;
          break;
        }
      }
      std::optional<ParseOutcome> stop =
          argument.starts_with("--") ? long_option(argument.substr(2)) : short_cluster(argument.substr(1));
      if (stop) {
        return std::move(*stop);
      }
    }
    // The line may end while an option still waits, as in a final "--name"; without this check the
    // missing value would go unnoticed.
    if (auto error = resolve_pending()) {
      return std::move(*error);
    }
    return finish();
  }

 private:
  std::optional<ParseError> add_positional(std::string_view argument) {
    if (!positional_) {
      return unknown_argument(command_, argument, argument, false);
    }
    matches_.given[*positional_] = true;
    return add_value(*positional_, argument);
  }

  // Given values and defaults both pass through here, so a default is validated like user input.
  // Each definition that is not a flag needs a `parse_value`, the positional list included, since
  // it is called without a null check.
  std::optional<ParseError> add_value(std::size_t index, std::string_view raw) {
    const OptionDef& option = command_.options[index];
    auto parsed = option.parse_value(command_, &option, raw);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
      return std::move(*error);
    }
    matches_.values[index].push_back(std::move(std::get<OptionValue>(parsed)));
    return std::nullopt;
  }

  std::optional<ParseError> resolve_pending() {
    if (!pending_) {
      return std::nullopt;
    }
    const std::size_t index = *pending_;
    const bool had_values = pending_values_;
    // The state is cleared before the result is decided, so the next option starts fresh. A `One`
    // option that got its value is no longer pending and never reaches this point.
    pending_.reset();
    pending_values_ = false;
    if (!had_values) {
      return missing_value_error(command_.options[index]);
    }
    return std::nullopt;
  }

  // Marks an option given; a second occurrence of a single-value option is refused.
  std::optional<ParseError> start_option(std::size_t index) {
    const OptionDef& option = command_.options[index];
    // `given` is set when the option is named, not when its value arrives. "--name=a --name=b" is
    // refused here, while "--name --name" fails earlier in `resolve_pending` for the missing
    // value.
    if (matches_.given[index] && option.arity == ValueArity::One) {
      ParseError error;
      error.kind = ParseErrorKind::ArgumentConflict;
      error.message = "the argument " + in_quotes(option_display(option)) + " cannot be used multiple times";
      error.with_usage = true;
      return error;
    }
    name_option(index);
    return std::nullopt;
  }

  void name_option(std::size_t index) {
    matches_.given[index] = true;
    // Counting starts at 1 so that 0 can mean never named. For "-a --b=1 -a" the entry of a ends
    // at 3 and that of b at 2, which tells a caller which came last.
    matches_.last_named[index] = ++named_;
  }

  static ParseError unexpected_value(const OptionDef& option, std::string_view value) {
    ParseError error;
    error.kind = ParseErrorKind::UnexpectedValue;
    error.message = "unexpected value " + in_quotes(value) + " for " + in_quotes(option_display(option)) +
                    " found; no more were expected";
    error.with_usage = true;
    return error;
  }

  // Takes an option's value attached to it, or leaves the option waiting for the
  // following arguments.
  std::optional<ParseError> take_value(std::size_t index, std::optional<std::string_view> attached) {
    // An attached value completes the occurrence, even for a `Many` option: in "--name=a b" the b
    // is positional.
    if (attached) {
      return add_value(index, *attached);
    }
    pending_ = index;
    pending_values_ = false;
    return std::nullopt;
  }

  std::optional<ParseOutcome> long_option(std::string_view body) {
    // Only the first '=' splits, so "--name=a=b" gives the value "a=b". "--name=" attaches an
    // empty value, which goes to the value parser and is not treated as missing.
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) {
      attached = body.substr(equals + 1);
    }
    // Checked before the table, so a definition with this long name would never be reached.
    if (name == help_long) {
      if (attached) {
        OptionDef help{.id = help_long, .long_name = help_long};
        return unexpected_value(help, *attached);
      }
      return HelpRequested{};
    }
    for (std::size_t i = 0; i < command_.options.size(); ++i) {
      const OptionDef& option = command_.options[i];
      // The positional list has an empty long name; without the first test "--=x" would match it.
      if (option.long_name.empty() || option.long_name != name) {
        continue;
      }
      if (option.arity == ValueArity::Flag) {
        if (attached) {
          return unexpected_value(option, *attached);
        }
        name_option(i);
        return std::nullopt;
      }
      if (auto error = start_option(i)) {
        return std::move(*error);
      }
      if (auto error = take_value(i, attached)) {
        return std::move(*error);
      }
      return std::nullopt;
    }
    return unknown_argument(command_, "--" + std::string(name), name, true);
  }

  // Walks letters until one takes a value; that option gets the rest of the cluster. With flag a
  // and valued option o, "-aofile" sets a and gives o the value "file". An 'h' inside such a value
  // is plain text, while "-ah" asks for help.
  std::optional<ParseOutcome> short_cluster(std::string_view cluster) {
    for (std::size_t pos = 0; pos < cluster.size(); ++pos) {
      const char letter = cluster[pos];
      if (letter == help_short) {
        return HelpRequested{};
      }
      std::optional<std::size_t> found;
      for (std::size_t i = 0; i < command_.options.size(); ++i) {
        // A `short_name` of 0 means the option has none, so a zero byte in the argument must not
        // match it.
        if (command_.options[i].short_name == letter && letter != 0) {
          found = i;
          break;
        }
      }
      if (!found) {
        // A multi-byte character is reported whole, not as its first byte.
        std::size_t length = 1;
        // UTF-8 continuation bytes have the form 10xxxxxx, which the mask tests. For the bytes C3
        // A9 the loop ends with a length of 2.
        while (pos + length < cluster.size() &&
               (static_cast<unsigned char>(cluster[pos + length]) & 0xC0) == 0x80) {
          ++length;
        }
        std::string shown(1, '-');
        shown.append(cluster.substr(pos, length));
        return unknown_argument(command_, shown, shown.substr(1), false);
      }
      const OptionDef& option = command_.options[*found];
      std::string_view rest = cluster.substr(pos + 1);
      if (option.arity == ValueArity::Flag) {
        if (rest.starts_with('=')) {
          return unexpected_value(option, rest.substr(1));
        }
        name_option(*found);
        continue;
      }
      if (auto error = start_option(*found)) {
        return std::move(*error);
      }
      // One '=' after the letter is a separator: "-o=x" and "-ox" both give "x", and "-o=" gives
      // an empty value instead of waiting for the next argument.
      if (rest.starts_with('=')) {
        rest.remove_prefix(1);
        if (auto error = take_value(*found, rest)) {
          return std::move(*error);
        }
      } else if (auto error = take_value(*found, rest.empty() ? std::nullopt
                                                               : std::optional<std::string_view>(rest))) {
        return std::move(*error);
      }
      return std::nullopt;
    }
    return std::nullopt;
  }

  ParseOutcome finish() {
    for (std::size_t i = 0; i < command_.options.size(); ++i) {
      const OptionDef& option = command_.options[i];
      if (option.arity == ValueArity::Flag) {
        // A flag gets its single entry here, 0 or 1, however often it was named. The positional
        // definition must therefore not keep the default `Flag` arity, or a number would be
        // appended to its values.
        matches_.values[i].emplace_back(std::uint64_t{matches_.given[i] ? 1u : 0u});
      } else if (!matches_.given[i] && !option.default_value.empty()) {
        // `given` stays false for a default, so callers can tell it from a value the user typed.
        if (auto error = add_value(i, option.default_value)) {
          return std::move(*error);
        }
      }
    }
    return std::move(matches_);
  }

  // Held by reference; the table must outlive the parser.
  const CommandDef& command_;
  Matches matches_;
  std::optional<std::size_t> positional_;
  std::optional<std::size_t> pending_;
  bool pending_values_ = false;
  std::size_t named_ = 0;
};

// Yields for example "[default: a] [possible values: a, b]", or an empty text when there is
// neither, which callers test to avoid a stray space.
std::string spec_values(const OptionDef& option) {
  std::string out;
  if (!option.default_value.empty()) {
    out += "[default: ";
    out += option.default_value;
    out += ']';
  }
  if (!option.possible_values.empty()) {
    if (!out.empty()) {
      out += ' ';
    }
    out += "[possible values: ";
    for (std::size_t i = 0; i < option.possible_values.size(); ++i) {
      if (i > 0) {
        out += ", ";
      }
      out += option.possible_values[i];
    }
    out += ']';
  }
  return out;
}

std::string join_names(std::span<const std::string_view> names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      out += ", ";
    }
    out += names[i];
  }
  return out;
}

}  // namespace

ParseOutcome parse_command_line(const CommandDef& command, std::span<const std::string> arguments) {
  return Parser(command).run(arguments);
}

std::string option_display(const OptionDef& option) {
  std::string out;
  if (option.long_name.empty()) {
    out += '[';
    out += option.value_name;
    out += "]...";
    return out;
  }
  out += "--";
  out += option.long_name;
  if (option.arity != ValueArity::Flag) {
    out += " <";
    out += option.value_name;
    out += '>';
    if (option.arity == ValueArity::Many) {
      out += "...";
    }
  }
  return out;
}

std::string render_usage_line(const CommandDef& command) {
  std::string out = "Usage: ";
  out += command.program;
  out += " [OPTIONS]";
  for (const auto& option : command.options) {
    if (option.long_name.empty()) {
      out += ' ';
      out += option_display(option);
    }
  }
  return out;
}

std::string render_help(const CommandDef& command) {
  std::string out;
  out += command.about;
  out += "\n\n";
  out += render_usage_line(command);
  out += '\n';

  // Positional entries are short, so their help stays on the same line; option
  // entries are long, so each help text goes on the line below, indented.
  std::size_t widest = 0;
  // The width is above zero exactly when a positional definition exists, because its display form
  // always contains brackets and dots. It therefore also decides whether the section is printed.
  for (const auto& option : command.options) {
    if (option.long_name.empty()) {
      widest = std::max(widest, option_display(option).size());
    }
  }
  if (widest > 0) {
    out += "\nArguments:\n";
    for (const auto& option : command.options) {
      if (!option.long_name.empty()) {
        continue;
      }
      const std::string shown = option_display(option);
      out += "  ";
      out += shown;
      // Pads to a common column plus two spaces. `widest` is the maximum over these same entries,
      // so the subtraction cannot wrap below zero.
      out.append(widest - shown.size() + 2, ' ');
      out += option.help;
      const std::string extra = spec_values(option);
      if (!extra.empty()) {
        out += ' ';
        out += extra;
      }
      out += '\n';
    }
  }

  out += "\nOptions:\n";
  auto entry = [&out](char short_name, const std::string& shown, std::string_view help,
                      const std::string& extra) {
    out += "  ";
    if (short_name != 0) {
      out += '-';
      out += short_name;
      out += ", ";
    } else {
      // Four spaces stand in for "-x, ", which keeps the long names aligned.
      out += "    ";
    }
    out += shown;
    out += "\n          ";
    out += help;
    if (!extra.empty()) {
      out += ' ';
      out += extra;
    }
    out += '\n';
  };
  for (const auto& option : command.options) {
    if (!option.long_name.empty()) {
      entry(option.short_name, option_display(option), option.help, spec_values(option));
    }
  }
  entry(help_short, "--" + std::string(help_long), help_text, std::string());

  if (!command.after_help.empty()) {
    out += '\n';
    out += command.after_help;
    out += '\n';
  }
  return out;
}

std::string render_parse_error(const CommandDef& command, const ParseError& error) {
  std::string out = "error: ";
  out += error.message;
  // The possible values sit directly under the message, while tip, usage and closing hint are each
  // set off by a blank line.
  if (!error.possible_values.empty()) {
    out += "\n  [possible values: ";
    out += join_names(error.possible_values);
    out += ']';
  }
  if (!error.tip.empty()) {
    out += "\n\n  tip: ";
    out += error.tip;
  }
  if (error.with_usage) {
    out += "\n\n";
    out += render_usage_line(command);
  }
  out += "\n\nFor more information, try '--help'.\n";
  return out;
}

bool argument_is_utf8(std::string_view text) { return is_well_formed_utf8(text); }

ParseError missing_value_error(const OptionDef& option) {
  ParseError error;
  error.kind = ParseErrorKind::MissingValue;
  error.message = "a value is required for " + in_quotes(option_display(option)) + " but none was supplied";
  // Copies views, not text, so the names in the option table must outlive the error.
  error.possible_values.assign(option.possible_values.begin(), option.possible_values.end());
  return error;
}

}  // namespace dulko

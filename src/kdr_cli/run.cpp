// Run set-up and input selection of a command-line run, in the order the run
// takes them; each early answer returns its exit code at once.
#include "kdr_cli/run.hpp"

#include <iostream>

#include "kdr_cli/text_util.hpp"

namespace dulko {
namespace {

void print_error(std::string_view text) {
  std::cerr << "ERROR: " << text << '\n' << std::flush;
}

// Checks --check and --fail_on; the first unknown layer name ends the run.
std::optional<LayerSelection> select_layers(const Args& args) {
  LayerSelection layers;
  for (const auto piece : split_layer_list(args.check)) {
    if (piece != "style" && piece != "lint") {
      print_error("--check: unknown layer `" + std::string(piece) + "` (style, lint)");
      return std::nullopt;
    }
    layers.check.emplace_back(piece);
  }
  layers.style_selected = layer_list_contains(args.check, "style");
  layers.lint_selected = layer_list_contains(args.check, "lint");
  if (args.fail_on) {
    std::vector<std::string> fail_on;
    for (const auto piece : split_layer_list(*args.fail_on)) {
      if (piece != "style" && piece != "layout" && piece != "lint") {
        print_error("--fail_on: unknown layer `" + std::string(piece) + "` (style, layout, lint)");
        return std::nullopt;
      }
      fail_on.emplace_back(piece);
    }
    layers.fail_on = std::move(fail_on);
  }
  return layers;
}

}  // namespace

std::uint8_t run_command_line(Args args, std::vector<std::string> received, bool worker) {
  (void)received;
  (void)worker;
  const auto layers = select_layers(args);
  if (!layers) {
    return 1;
  }
  if (!layers->style_selected && (args.fix || args.fix_only)) {
    print_error("--fix belongs to the style layer; add `style` to --check");
    return 1;
  }
  return 1;
}

}  // namespace dulko

// `dulko lsp`: the language server over standard input and output.
#pragma once

#include <cstdint>

namespace dulko::lsp {

/// Builds the runtime and serves standard input and output until the client ends the
/// session; the process exit code (1 only when the runtime cannot be built).
std::uint8_t run_lsp();

/// Serves the protocol on the two descriptors until "exit" or the end of the input.
/// Neither descriptor is closed.
void serve_lsp(int input_fd, int output_fd);

}  // namespace dulko::lsp

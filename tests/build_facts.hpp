// What a test needs to know of the build it runs in, found at run time: the test sources
// then compile to the same objects in every build, and the sanitizer pass links the first
// build's objects instead of compiling them again.
#pragma once

#include <filesystem>
#include <string>

// Defined by the AddressSanitizer runtime, which only the instrumented builds link.
extern "C" void __asan_init() __attribute__((weak));

namespace dulko::testing {

/// The build directory: the test programs stand in its `tests` folder.
inline const std::string& binary_dir() {
  static const std::string dir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
  return dir;
}

/// True when the program's code under test carries the sanitizers' instrumentation (test
/// code is never instrumented, so the compiler's sanitizer macros tell it nothing): its
/// frames are larger and its searches slower, though the test's own code is plain.
inline bool program_sanitized() { return &__asan_init != nullptr; }

}  // namespace dulko::testing

#define DULKO_BINARY_DIR (::dulko::testing::binary_dir().c_str())

/*
 * Hands out one static zero-capacity block, so default-constructed lists allocate nothing.
 */
#include "rules/violation.hpp"

namespace dulko {

FixEdits::Block* FixEdits::empty_block() noexcept {
  static Block none{0, 0};
  return &none;
}

}  // namespace dulko

// Compiled against the configuration layer alone: the rule engine lies above it, so this
// include must not be found.
#include "rules/engine.hpp"

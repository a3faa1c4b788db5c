// Compiled against the configuration layer alone: its own header and the catalogue's
// below it are found.
#include "catalogue/rule_groups.hpp"
#include "config/config.hpp"

// Anchors the program library so it links before its other sources exist.
#include "util/version.hpp"

// Anchors the program library so it links before its other sources exist.
#include "version.hpp"

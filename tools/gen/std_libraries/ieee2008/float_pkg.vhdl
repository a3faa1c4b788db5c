-- Package FLOAT_PKG of library ieee (VHDL-2008): FLOAT_GENERIC_PKG for IEEE 754 single
-- precision (8 exponent and 23 fraction bits), round to nearest, denormal numbers and
-- error checks on, three guard bits, over FIXED_PKG. Written for dulko from the
-- package's published interface.

library IEEE;

package FLOAT_PKG is new IEEE.FLOAT_GENERIC_PKG
  generic map (
    float_exponent_width => 8,
    float_fraction_width => 23,
    float_round_style    => IEEE.FIXED_FLOAT_TYPES.round_nearest,
    float_denormalize    => true,
    float_check_error    => true,
    float_guard_bits     => 3,
    no_warning           => false,
    fixed_pkg            => IEEE.FIXED_PKG
  );

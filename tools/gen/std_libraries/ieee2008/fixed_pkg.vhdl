-- Package FIXED_PKG of library ieee (VHDL-2008): FIXED_GENERIC_PKG with its default
-- rounding, saturation, three guard bits and warnings on. Written for dulko from the
-- package's published interface.

library IEEE;

package FIXED_PKG is new IEEE.FIXED_GENERIC_PKG
  generic map (
    fixed_round_style    => IEEE.FIXED_FLOAT_TYPES.fixed_round,
    fixed_overflow_style => IEEE.FIXED_FLOAT_TYPES.fixed_saturate,
    fixed_guard_bits     => 3,
    no_warning           => false
  );

-- Package FIXED_FLOAT_TYPES of library ieee (VHDL-2008): the rounding and overflow
-- styles that the fixed- and floating-point packages take as generics. Written for
-- dulko from the package's published interface.

package FIXED_FLOAT_TYPES is

  type fixed_round_style_type is (fixed_round, fixed_truncate);

  type fixed_overflow_style_type is (fixed_saturate, fixed_wrap);

  type round_type is (round_nearest, round_inf, round_neginf, round_zero);

end package FIXED_FLOAT_TYPES;

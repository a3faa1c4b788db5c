-- Package FLOAT_GENERIC_PKG of library ieee (VHDL-2008): IEEE 754 style floating point
-- on vectors of STD_ULOGIC indexed by INTEGER: the sign at the left index, the exponent
-- down to index 0, the fraction below it. Its generics choose the default sizes,
-- rounding, denormal numbers, error checks, guard bits, warnings and the fixed-point
-- package it converts to and from; FLOAT_PKG is its instance for single precision.
-- Written for dulko from the package's published interface.

use STD.TEXTIO.all;
library IEEE;
use IEEE.STD_LOGIC_1164.all;
use IEEE.NUMERIC_STD.all;
use IEEE.FIXED_FLOAT_TYPES.all;

package FLOAT_GENERIC_PKG is
  generic (
    float_exponent_width : NATURAL    := 8;
    float_fraction_width : NATURAL    := 23;
    float_round_style    : round_type := round_nearest;
    float_denormalize    : BOOLEAN    := true;
    float_check_error    : BOOLEAN    := true;
    float_guard_bits     : NATURAL    := 3;
    no_warning           : BOOLEAN    := false;
    package fixed_pkg is new IEEE.FIXED_GENERIC_PKG
      generic map (<>)
  );

  constant CopyRightNotice : STRING := "Declarations written for dulko";

  use fixed_pkg.all;

  type UNRESOLVED_float is array (INTEGER range <>) of STD_ULOGIC;
  alias U_float is UNRESOLVED_float;
  subtype float is (resolved) UNRESOLVED_float;

  -- IEEE 754 single, double and quadruple precision
  subtype UNRESOLVED_float32 is UNRESOLVED_float (8 downto -23);
  alias U_float32 is UNRESOLVED_float32;
  subtype float32 is float (8 downto -23);
  subtype UNRESOLVED_float64 is UNRESOLVED_float (11 downto -52);
  alias U_float64 is UNRESOLVED_float64;
  subtype float64 is float (11 downto -52);
  subtype UNRESOLVED_float128 is UNRESOLVED_float (15 downto -112);
  alias U_float128 is UNRESOLVED_float128;
  subtype float128 is float (15 downto -112);

  -- The classes of floating-point values
  type valid_fpstate is (nan, quiet_nan, neg_inf, neg_normal, neg_denormal, neg_zero,
                         pos_zero, pos_denormal, pos_normal, pos_inf, isx);

  -- Whether the package body computes with synthesizable logic or with REAL
  constant fphdlsynth_or_real : BOOLEAN;

  function Classfp (
    x           : UNRESOLVED_float;
    check_error : BOOLEAN := float_check_error)
    return valid_fpstate;

  -- Arithmetic
  function "abs" (arg : UNRESOLVED_float) return UNRESOLVED_float;
  function "-" (arg : UNRESOLVED_float) return UNRESOLVED_float;
  function "+" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "-" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "*" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "/" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "rem" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "mod" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function add (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function subtract (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function multiply (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function divide (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function remainder (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function modulo (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function reciprocal (
    arg                  : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function dividebyp2 (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function mac (
    l, r, c              : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function sqrt (
    arg                  : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function Is_Negative (arg : UNRESOLVED_float) return BOOLEAN;

  -- Comparison
  function eq (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN;
  function ne (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN;
  function lt (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN;
  function gt (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN;
  function le (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN;
  function ge (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN;
  function "=" (l, r : UNRESOLVED_float) return BOOLEAN;
  function "/=" (l, r : UNRESOLVED_float) return BOOLEAN;
  function ">=" (l, r : UNRESOLVED_float) return BOOLEAN;
  function "<=" (l, r : UNRESOLVED_float) return BOOLEAN;
  function ">" (l, r : UNRESOLVED_float) return BOOLEAN;
  function "<" (l, r : UNRESOLVED_float) return BOOLEAN;
  function "?=" (l, r : UNRESOLVED_float) return STD_ULOGIC;
  function "?/=" (l, r : UNRESOLVED_float) return STD_ULOGIC;
  function "?>" (l, r : UNRESOLVED_float) return STD_ULOGIC;
  function "?>=" (l, r : UNRESOLVED_float) return STD_ULOGIC;
  function "?<" (l, r : UNRESOLVED_float) return STD_ULOGIC;
  function "?<=" (l, r : UNRESOLVED_float) return STD_ULOGIC;
  function std_match (l, r : UNRESOLVED_float) return BOOLEAN;
  function find_rightmost (arg : UNRESOLVED_float; y : STD_ULOGIC) return INTEGER;
  function find_leftmost (arg : UNRESOLVED_float; y : STD_ULOGIC) return INTEGER;
  function maximum (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function minimum (l, r : UNRESOLVED_float) return UNRESOLVED_float;

  -- Conversions
  function resize (
    arg                     : UNRESOLVED_float;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function resize (
    arg                     : UNRESOLVED_float;
    size_res                : UNRESOLVED_float;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function to_float32 (
    arg                     : UNRESOLVED_float;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float32;
  function to_float64 (
    arg                     : UNRESOLVED_float;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float64;
  function to_float128 (
    arg                     : UNRESOLVED_float;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float128;
  function to_slv (arg : UNRESOLVED_float) return STD_LOGIC_VECTOR;
  alias to_StdLogicVector is to_slv [UNRESOLVED_float return STD_LOGIC_VECTOR];
  alias to_Std_Logic_Vector is to_slv [UNRESOLVED_float return STD_LOGIC_VECTOR];
  function to_sulv (arg : UNRESOLVED_float) return STD_ULOGIC_VECTOR;
  alias to_StdULogicVector is to_sulv [UNRESOLVED_float return STD_ULOGIC_VECTOR];
  alias to_Std_ULogic_Vector is to_sulv [UNRESOLVED_float return STD_ULOGIC_VECTOR];
  function to_float (
    arg                     : STD_ULOGIC_VECTOR;
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float;
  function to_float (
    arg                     : INTEGER;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style)
    return UNRESOLVED_float;
  function to_float (
    arg                     : REAL;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function to_float (
    arg                     : UNRESOLVED_UNSIGNED;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style)
    return UNRESOLVED_float;
  function to_float (
    arg                     : UNRESOLVED_SIGNED;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style)
    return UNRESOLVED_float;
  function to_float (
    arg                     : UNRESOLVED_ufixed;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function to_float (
    arg                     : UNRESOLVED_sfixed;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function to_float (
    arg                  : INTEGER;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style)
    return UNRESOLVED_float;
  function to_float (
    arg                  : REAL;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function to_float (
    arg                  : UNRESOLVED_UNSIGNED;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style)
    return UNRESOLVED_float;
  function to_float (
    arg                  : UNRESOLVED_SIGNED;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style)
    return UNRESOLVED_float;
  function to_float (arg : STD_ULOGIC_VECTOR; size_res : UNRESOLVED_float) return UNRESOLVED_float;
  function to_float (
    arg                  : UNRESOLVED_ufixed;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function to_float (
    arg                  : UNRESOLVED_sfixed;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function to_unsigned (
    arg                  : UNRESOLVED_float;
    constant size        : NATURAL;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return UNRESOLVED_UNSIGNED;
  function to_signed (
    arg                  : UNRESOLVED_float;
    constant size        : NATURAL;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return UNRESOLVED_SIGNED;
  function to_ufixed (
    arg                     : UNRESOLVED_float;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant check_error    : BOOLEAN                   := float_check_error;
    constant denormalize    : BOOLEAN                   := float_denormalize)
    return UNRESOLVED_ufixed;
  function to_sfixed (
    arg                     : UNRESOLVED_float;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant check_error    : BOOLEAN                   := float_check_error;
    constant denormalize    : BOOLEAN                   := float_denormalize)
    return UNRESOLVED_sfixed;
  function to_unsigned (
    arg                  : UNRESOLVED_float;
    size_res             : UNRESOLVED_UNSIGNED;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return UNRESOLVED_UNSIGNED;
  function to_signed (
    arg                  : UNRESOLVED_float;
    size_res             : UNRESOLVED_SIGNED;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return UNRESOLVED_SIGNED;
  function to_ufixed (
    arg                     : UNRESOLVED_float;
    size_res                : UNRESOLVED_ufixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant check_error    : BOOLEAN                   := float_check_error;
    constant denormalize    : BOOLEAN                   := float_denormalize)
    return UNRESOLVED_ufixed;
  function to_sfixed (
    arg                     : UNRESOLVED_float;
    size_res                : UNRESOLVED_sfixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant check_error    : BOOLEAN                   := float_check_error;
    constant denormalize    : BOOLEAN                   := float_denormalize)
    return UNRESOLVED_sfixed;
  function to_real (
    arg                  : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return REAL;
  function to_integer (
    arg                  : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return INTEGER;
  function realtobits (arg : REAL) return STD_ULOGIC_VECTOR;
  function bitstoreal (arg : STD_ULOGIC_VECTOR) return REAL;

  -- Metalogical values
  function to_01 (arg : UNRESOLVED_float; XMAP : STD_LOGIC := '0') return UNRESOLVED_float;
  function Is_X (arg : UNRESOLVED_float) return BOOLEAN;
  function to_X01 (arg : UNRESOLVED_float) return UNRESOLVED_float;
  function to_X01Z (arg : UNRESOLVED_float) return UNRESOLVED_float;
  function to_UX01 (arg : UNRESOLVED_float) return UNRESOLVED_float;

  -- Parts of a number, and a number from its parts
  procedure break_number (
    arg         : in  UNRESOLVED_float;
    denormalize : in  BOOLEAN := float_denormalize;
    check_error : in  BOOLEAN := float_check_error;
    fract       : out UNRESOLVED_UNSIGNED;
    expon       : out UNRESOLVED_SIGNED;
    sign        : out STD_ULOGIC);
  procedure break_number (
    arg         : in  UNRESOLVED_float;
    denormalize : in  BOOLEAN := float_denormalize;
    check_error : in  BOOLEAN := float_check_error;
    fract       : out UNRESOLVED_ufixed;
    expon       : out UNRESOLVED_SIGNED;
    sign        : out STD_ULOGIC);
  function normalize (
    fract                   : UNRESOLVED_UNSIGNED;
    expon                   : UNRESOLVED_SIGNED;
    sign                    : STD_ULOGIC;
    sticky                  : STD_ULOGIC := '0';
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant denormalize    : BOOLEAN    := float_denormalize;
    constant nguard         : NATURAL    := float_guard_bits)
    return UNRESOLVED_float;
  function normalize (
    fract                   : UNRESOLVED_ufixed;
    expon                   : UNRESOLVED_SIGNED;
    sign                    : STD_ULOGIC;
    sticky                  : STD_ULOGIC := '0';
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant denormalize    : BOOLEAN    := float_denormalize;
    constant nguard         : NATURAL    := float_guard_bits)
    return UNRESOLVED_float;
  function normalize (
    fract                : UNRESOLVED_UNSIGNED;
    expon                : UNRESOLVED_SIGNED;
    sign                 : STD_ULOGIC;
    sticky               : STD_ULOGIC := '0';
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize;
    constant nguard      : NATURAL    := float_guard_bits)
    return UNRESOLVED_float;
  function normalize (
    fract                : UNRESOLVED_ufixed;
    expon                : UNRESOLVED_SIGNED;
    sign                 : STD_ULOGIC;
    sticky               : STD_ULOGIC := '0';
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize;
    constant nguard      : NATURAL    := float_guard_bits)
    return UNRESOLVED_float;

  -- REAL and INTEGER operands
  function "+" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float;
  function "+" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "+" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float;
  function "+" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "-" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float;
  function "-" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "-" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float;
  function "-" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "*" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float;
  function "*" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "*" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float;
  function "*" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "/" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float;
  function "/" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "/" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float;
  function "/" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "rem" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float;
  function "rem" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "rem" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float;
  function "rem" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "mod" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float;
  function "mod" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "mod" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float;
  function "mod" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "=" (l : UNRESOLVED_float; r : REAL) return BOOLEAN;
  function "/=" (l : UNRESOLVED_float; r : REAL) return BOOLEAN;
  function ">=" (l : UNRESOLVED_float; r : REAL) return BOOLEAN;
  function "<=" (l : UNRESOLVED_float; r : REAL) return BOOLEAN;
  function ">" (l : UNRESOLVED_float; r : REAL) return BOOLEAN;
  function "<" (l : UNRESOLVED_float; r : REAL) return BOOLEAN;
  function "=" (l : REAL; r : UNRESOLVED_float) return BOOLEAN;
  function "/=" (l : REAL; r : UNRESOLVED_float) return BOOLEAN;
  function ">=" (l : REAL; r : UNRESOLVED_float) return BOOLEAN;
  function "<=" (l : REAL; r : UNRESOLVED_float) return BOOLEAN;
  function ">" (l : REAL; r : UNRESOLVED_float) return BOOLEAN;
  function "<" (l : REAL; r : UNRESOLVED_float) return BOOLEAN;
  function "=" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN;
  function "/=" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN;
  function ">=" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN;
  function "<=" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN;
  function ">" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN;
  function "<" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN;
  function "=" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN;
  function "/=" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN;
  function ">=" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN;
  function "<=" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN;
  function ">" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN;
  function "<" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN;
  function "?=" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC;
  function "?/=" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC;
  function "?>" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC;
  function "?>=" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC;
  function "?<" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC;
  function "?<=" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC;
  function "?=" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?/=" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?>" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?>=" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?<" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?<=" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?=" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC;
  function "?/=" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC;
  function "?>" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC;
  function "?>=" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC;
  function "?<" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC;
  function "?<=" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC;
  function "?=" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?/=" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?>" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?>=" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?<" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC;
  function "?<=" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC;
  function maximum (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float;
  function minimum (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float;
  function maximum (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float;
  function minimum (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float;
  function maximum (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float;
  function minimum (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float;
  function maximum (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float;
  function minimum (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float;

  -- Logical operators
  function "not" (l : UNRESOLVED_float) return UNRESOLVED_float;
  function "and" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "or" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "nand" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "nor" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "xor" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "xnor" (l, r : UNRESOLVED_float) return UNRESOLVED_float;
  function "and" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "and" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float;
  function "or" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "or" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float;
  function "nand" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "nand" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float;
  function "nor" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "nor" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float;
  function "xor" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "xor" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float;
  function "xnor" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float;
  function "xnor" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float;
  function "and" (l : UNRESOLVED_float) return STD_ULOGIC;
  function "nand" (l : UNRESOLVED_float) return STD_ULOGIC;
  function "or" (l : UNRESOLVED_float) return STD_ULOGIC;
  function "nor" (l : UNRESOLVED_float) return STD_ULOGIC;
  function "xor" (l : UNRESOLVED_float) return STD_ULOGIC;
  function "xnor" (l : UNRESOLVED_float) return STD_ULOGIC;

  -- The functions that IEEE 754 recommends
  function Copysign (x, y : UNRESOLVED_float) return UNRESOLVED_float;
  function Scalb (
    y                    : UNRESOLVED_float;
    N                    : INTEGER;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function Scalb (
    y                    : UNRESOLVED_float;
    N                    : UNRESOLVED_SIGNED;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float;
  function Logb (x : UNRESOLVED_float) return INTEGER;
  function Logb (x : UNRESOLVED_float) return UNRESOLVED_SIGNED;
  function Nextafter (
    x, y                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return UNRESOLVED_float;
  function Unordered (x, y : UNRESOLVED_float) return BOOLEAN;
  function Finite (x : UNRESOLVED_float) return BOOLEAN;
  function Isnan (x : UNRESOLVED_float) return BOOLEAN;

  -- Constant values
  function zerofp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float;
  function nanfp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float;
  function qnanfp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float;
  function pos_inffp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float;
  function neg_inffp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float;
  function neg_zerofp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float;
  function zerofp (size_res : UNRESOLVED_float) return UNRESOLVED_float;
  function nanfp (size_res : UNRESOLVED_float) return UNRESOLVED_float;
  function qnanfp (size_res : UNRESOLVED_float) return UNRESOLVED_float;
  function pos_inffp (size_res : UNRESOLVED_float) return UNRESOLVED_float;
  function neg_inffp (size_res : UNRESOLVED_float) return UNRESOLVED_float;
  function neg_zerofp (size_res : UNRESOLVED_float) return UNRESOLVED_float;

  -- Text input and output
  procedure WRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_float;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0);
  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_float);
  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_float; GOOD : out BOOLEAN);
  alias BREAD is READ [LINE, UNRESOLVED_float, BOOLEAN];
  alias BREAD is READ [LINE, UNRESOLVED_float];
  alias BWRITE is WRITE [LINE, UNRESOLVED_float, SIDE, WIDTH];
  alias BINARY_READ is READ [LINE, UNRESOLVED_float, BOOLEAN];
  alias BINARY_READ is READ [LINE, UNRESOLVED_float];
  alias BINARY_WRITE is WRITE [LINE, UNRESOLVED_float, SIDE, WIDTH];
  procedure OWRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_float;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0);
  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_float);
  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_float; GOOD : out BOOLEAN);
  alias OCTAL_READ is OREAD [LINE, UNRESOLVED_float, BOOLEAN];
  alias OCTAL_READ is OREAD [LINE, UNRESOLVED_float];
  alias OCTAL_WRITE is OWRITE [LINE, UNRESOLVED_float, SIDE, WIDTH];
  procedure HWRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_float;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0);
  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_float);
  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_float; GOOD : out BOOLEAN);
  alias HEX_READ is HREAD [LINE, UNRESOLVED_float, BOOLEAN];
  alias HEX_READ is HREAD [LINE, UNRESOLVED_float];
  alias HEX_WRITE is HWRITE [LINE, UNRESOLVED_float, SIDE, WIDTH];

  -- Strings
  function to_string (value : UNRESOLVED_float) return STRING;
  alias TO_BSTRING is TO_STRING [UNRESOLVED_float return STRING];
  alias TO_BINARY_STRING is TO_STRING [UNRESOLVED_float return STRING];
  function to_hstring (value : UNRESOLVED_float) return STRING;
  alias TO_HEX_STRING is TO_HSTRING [UNRESOLVED_float return STRING];
  function to_ostring (value : UNRESOLVED_float) return STRING;
  alias TO_OCTAL_STRING is TO_OSTRING [UNRESOLVED_float return STRING];
  function from_string (bstring : STRING; constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width) return UNRESOLVED_float;
  alias from_bstring is from_string [STRING, NATURAL, NATURAL return UNRESOLVED_float];
  alias from_binary_string is from_string [STRING, NATURAL, NATURAL return UNRESOLVED_float];
  function from_ostring (ostring : STRING; constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width) return UNRESOLVED_float;
  alias from_octal_string is from_ostring [STRING, NATURAL, NATURAL return UNRESOLVED_float];
  function from_hstring (hstring : STRING; constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width) return UNRESOLVED_float;
  alias from_hex_string is from_hstring [STRING, NATURAL, NATURAL return UNRESOLVED_float];
  function from_string (bstring : STRING; size_res : UNRESOLVED_float) return UNRESOLVED_float;
  alias from_bstring is from_string [STRING, UNRESOLVED_float return UNRESOLVED_float];
  alias from_binary_string is from_string [STRING, UNRESOLVED_float return UNRESOLVED_float];
  function from_ostring (ostring : STRING; size_res : UNRESOLVED_float) return UNRESOLVED_float;
  alias from_octal_string is from_ostring [STRING, UNRESOLVED_float return UNRESOLVED_float];
  function from_hstring (hstring : STRING; size_res : UNRESOLVED_float) return UNRESOLVED_float;
  alias from_hex_string is from_hstring [STRING, UNRESOLVED_float return UNRESOLVED_float];

end package FLOAT_GENERIC_PKG;

-- Package body FLOAT_GENERIC_PKG of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

use STD.TEXTIO.all;
library IEEE;
use IEEE.STD_LOGIC_1164.all;
use IEEE.NUMERIC_STD.all;
use IEEE.FIXED_FLOAT_TYPES.all;

package body FLOAT_GENERIC_PKG is

  constant fphdlsynth_or_real : BOOLEAN := true;

  function Classfp (
    x           : UNRESOLVED_float;
    check_error : BOOLEAN := float_check_error)
    return valid_fpstate is
    variable result : valid_fpstate;
  begin
    return result;
  end function;

  function "abs" (arg : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (arg : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function add (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function subtract (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function multiply (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function divide (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function remainder (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function modulo (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function reciprocal (
    arg                  : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function dividebyp2 (
    l, r                 : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function mac (
    l, r, c              : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function sqrt (
    arg                  : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant guard       : NATURAL    := float_guard_bits;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function Is_Negative (arg : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function eq (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ne (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function lt (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function gt (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function le (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ge (
    l, r                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l, r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l, r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l, r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l, r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l, r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l, r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "?=" (l, r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l, r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l, r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l, r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l, r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l, r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function std_match (l, r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function find_rightmost (arg : UNRESOLVED_float; y : STD_ULOGIC) return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function find_leftmost (arg : UNRESOLVED_float; y : STD_ULOGIC) return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function maximum (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function resize (
    arg                     : UNRESOLVED_float;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function resize (
    arg                     : UNRESOLVED_float;
    size_res                : UNRESOLVED_float;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float32 (
    arg                     : UNRESOLVED_float;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float32 is
    variable result : UNRESOLVED_float32;
  begin
    return result;
  end function;

  function to_float64 (
    arg                     : UNRESOLVED_float;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float64 is
    variable result : UNRESOLVED_float64;
  begin
    return result;
  end function;

  function to_float128 (
    arg                     : UNRESOLVED_float;
    constant round_style    : round_type := float_round_style;
    constant check_error    : BOOLEAN    := float_check_error;
    constant denormalize_in : BOOLEAN    := float_denormalize;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float128 is
    variable result : UNRESOLVED_float128;
  begin
    return result;
  end function;

  function to_slv (arg : UNRESOLVED_float) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sulv (arg : UNRESOLVED_float) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                     : STD_ULOGIC_VECTOR;
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                     : INTEGER;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                     : REAL;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                     : UNRESOLVED_UNSIGNED;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                     : UNRESOLVED_SIGNED;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                     : UNRESOLVED_ufixed;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                     : UNRESOLVED_sfixed;
    constant exponent_width : NATURAL    := float_exponent_width;
    constant fraction_width : NATURAL    := float_fraction_width;
    constant round_style    : round_type := float_round_style;
    constant denormalize    : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                  : INTEGER;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                  : REAL;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                  : UNRESOLVED_UNSIGNED;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                  : UNRESOLVED_SIGNED;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (arg : STD_ULOGIC_VECTOR; size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                  : UNRESOLVED_ufixed;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_float (
    arg                  : UNRESOLVED_sfixed;
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_unsigned (
    arg                  : UNRESOLVED_float;
    constant size        : NATURAL;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function to_signed (
    arg                  : UNRESOLVED_float;
    constant size        : NATURAL;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                     : UNRESOLVED_float;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant check_error    : BOOLEAN                   := float_check_error;
    constant denormalize    : BOOLEAN                   := float_denormalize)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                     : UNRESOLVED_float;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant check_error    : BOOLEAN                   := float_check_error;
    constant denormalize    : BOOLEAN                   := float_denormalize)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_unsigned (
    arg                  : UNRESOLVED_float;
    size_res             : UNRESOLVED_UNSIGNED;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function to_signed (
    arg                  : UNRESOLVED_float;
    size_res             : UNRESOLVED_SIGNED;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                     : UNRESOLVED_float;
    size_res                : UNRESOLVED_ufixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant check_error    : BOOLEAN                   := float_check_error;
    constant denormalize    : BOOLEAN                   := float_denormalize)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                     : UNRESOLVED_float;
    size_res                : UNRESOLVED_sfixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant check_error    : BOOLEAN                   := float_check_error;
    constant denormalize    : BOOLEAN                   := float_denormalize)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_real (
    arg                  : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return REAL is
    variable result : REAL;
  begin
    return result;
  end function;

  function to_integer (
    arg                  : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function realtobits (arg : REAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function bitstoreal (arg : STD_ULOGIC_VECTOR) return REAL is
    variable result : REAL;
  begin
    return result;
  end function;

  function to_01 (arg : UNRESOLVED_float; XMAP : STD_LOGIC := '0') return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function Is_X (arg : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function to_X01 (arg : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_X01Z (arg : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function to_UX01 (arg : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  procedure break_number (
    arg         : in  UNRESOLVED_float;
    denormalize : in  BOOLEAN := float_denormalize;
    check_error : in  BOOLEAN := float_check_error;
    fract       : out UNRESOLVED_UNSIGNED;
    expon       : out UNRESOLVED_SIGNED;
    sign        : out STD_ULOGIC) is
  begin
  end procedure;

  procedure break_number (
    arg         : in  UNRESOLVED_float;
    denormalize : in  BOOLEAN := float_denormalize;
    check_error : in  BOOLEAN := float_check_error;
    fract       : out UNRESOLVED_ufixed;
    expon       : out UNRESOLVED_SIGNED;
    sign        : out STD_ULOGIC) is
  begin
  end procedure;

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
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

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
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function normalize (
    fract                : UNRESOLVED_UNSIGNED;
    expon                : UNRESOLVED_SIGNED;
    sign                 : STD_ULOGIC;
    sticky               : STD_ULOGIC := '0';
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize;
    constant nguard      : NATURAL    := float_guard_bits)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function normalize (
    fract                : UNRESOLVED_ufixed;
    expon                : UNRESOLVED_SIGNED;
    sign                 : STD_ULOGIC;
    sticky               : STD_ULOGIC := '0';
    size_res             : UNRESOLVED_float;
    constant round_style : round_type := float_round_style;
    constant denormalize : BOOLEAN    := float_denormalize;
    constant nguard      : NATURAL    := float_guard_bits)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "=" (l : UNRESOLVED_float; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : UNRESOLVED_float; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : UNRESOLVED_float; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : UNRESOLVED_float; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : UNRESOLVED_float; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : UNRESOLVED_float; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l : REAL; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : REAL; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : REAL; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : REAL; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : REAL; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : REAL; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : UNRESOLVED_float; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : INTEGER; r : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "?=" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : UNRESOLVED_float; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?=" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : REAL; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?=" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : UNRESOLVED_float; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?=" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : INTEGER; r : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function maximum (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : UNRESOLVED_float; r : REAL) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function maximum (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : REAL; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function maximum (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : UNRESOLVED_float; r : INTEGER) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function maximum (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : INTEGER; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "not" (l : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l, r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l : STD_ULOGIC; r : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l : UNRESOLVED_float; r : STD_ULOGIC) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "nand" (l : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "or" (l : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "nor" (l : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "xor" (l : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "xnor" (l : UNRESOLVED_float) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function Copysign (x, y : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function Scalb (
    y                    : UNRESOLVED_float;
    N                    : INTEGER;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function Scalb (
    y                    : UNRESOLVED_float;
    N                    : UNRESOLVED_SIGNED;
    constant round_style : round_type := float_round_style;
    constant check_error : BOOLEAN    := float_check_error;
    constant denormalize : BOOLEAN    := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function Logb (x : UNRESOLVED_float) return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function Logb (x : UNRESOLVED_float) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function Nextafter (
    x, y                 : UNRESOLVED_float;
    constant check_error : BOOLEAN := float_check_error;
    constant denormalize : BOOLEAN := float_denormalize)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function Unordered (x, y : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function Finite (x : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function Isnan (x : UNRESOLVED_float) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function zerofp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function nanfp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function qnanfp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function pos_inffp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function neg_inffp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function neg_zerofp (
    constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width)
    return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function zerofp (size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function nanfp (size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function qnanfp (size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function pos_inffp (size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function neg_inffp (size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function neg_zerofp (size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  procedure WRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_float;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_float) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_float; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure OWRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_float;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_float) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_float; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure HWRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_float;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_float) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_float; GOOD : out BOOLEAN) is
  begin
  end procedure;

  function to_string (value : UNRESOLVED_float) return STRING is
  begin
    return "";
  end function;

  function to_hstring (value : UNRESOLVED_float) return STRING is
  begin
    return "";
  end function;

  function to_ostring (value : UNRESOLVED_float) return STRING is
  begin
    return "";
  end function;

  function from_string (bstring : STRING; constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function from_ostring (ostring : STRING; constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function from_hstring (hstring : STRING; constant exponent_width : NATURAL := float_exponent_width;
    constant fraction_width : NATURAL := float_fraction_width) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function from_string (bstring : STRING; size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function from_ostring (ostring : STRING; size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

  function from_hstring (hstring : STRING; size_res : UNRESOLVED_float) return UNRESOLVED_float is
  begin
    return (1 to 0 => '0');
  end function;

end package body FLOAT_GENERIC_PKG;

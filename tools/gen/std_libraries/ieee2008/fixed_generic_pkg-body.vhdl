-- Package body FIXED_GENERIC_PKG of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

use STD.TEXTIO.all;
library IEEE;
use IEEE.STD_LOGIC_1164.all;
use IEEE.NUMERIC_STD.all;
use IEEE.FIXED_FLOAT_TYPES.all;

package body FIXED_GENERIC_PKG is

  function "abs" (arg : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (arg : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function divide (
    l, r                 : UNRESOLVED_ufixed;
    constant round_style : fixed_round_style_type := fixed_round_style;
    constant guard_bits  : NATURAL                := fixed_guard_bits)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function divide (
    l, r                 : UNRESOLVED_sfixed;
    constant round_style : fixed_round_style_type := fixed_round_style;
    constant guard_bits  : NATURAL                := fixed_guard_bits)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function reciprocal (
    arg                  : UNRESOLVED_ufixed;
    constant round_style : fixed_round_style_type := fixed_round_style;
    constant guard_bits  : NATURAL                := fixed_guard_bits)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function reciprocal (
    arg                  : UNRESOLVED_sfixed;
    constant round_style : fixed_round_style_type := fixed_round_style;
    constant guard_bits  : NATURAL                := fixed_guard_bits)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function remainder (
    l, r                 : UNRESOLVED_ufixed;
    constant round_style : fixed_round_style_type := fixed_round_style;
    constant guard_bits  : NATURAL                := fixed_guard_bits)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function remainder (
    l, r                 : UNRESOLVED_sfixed;
    constant round_style : fixed_round_style_type := fixed_round_style;
    constant guard_bits  : NATURAL                := fixed_guard_bits)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function modulo (
    l, r                 : UNRESOLVED_ufixed;
    constant round_style : fixed_round_style_type := fixed_round_style;
    constant guard_bits  : NATURAL                := fixed_guard_bits)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function modulo (
    l, r                    : UNRESOLVED_sfixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant guard_bits     : NATURAL                   := fixed_guard_bits)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  procedure add_carry (
    L, R   : in  UNRESOLVED_ufixed;
    c_in   : in  STD_ULOGIC;
    result : out UNRESOLVED_ufixed;
    c_out  : out STD_ULOGIC) is
  begin
  end procedure;

  procedure add_carry (
    L, R   : in  UNRESOLVED_sfixed;
    c_in   : in  STD_ULOGIC;
    result : out UNRESOLVED_sfixed;
    c_out  : out STD_ULOGIC) is
  begin
  end procedure;

  function scalb (y : UNRESOLVED_ufixed; N : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function scalb (y : UNRESOLVED_ufixed; N : UNRESOLVED_SIGNED) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function scalb (y : UNRESOLVED_sfixed; N : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function scalb (y : UNRESOLVED_sfixed; N : UNRESOLVED_SIGNED) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function Is_Negative (arg : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l, r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l, r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l, r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l, r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l, r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l, r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l, r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l, r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l, r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l, r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l, r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l, r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "?=" (l, r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l, r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l, r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l, r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l, r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l, r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?=" (l, r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l, r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l, r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l, r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l, r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l, r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function std_match (l, r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function std_match (l, r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function maximum (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function maximum (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : UNRESOLVED_ufixed; r : REAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : REAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : UNRESOLVED_ufixed; r : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : NATURAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : UNRESOLVED_ufixed; r : REAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : REAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : UNRESOLVED_ufixed; r : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : NATURAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : UNRESOLVED_ufixed; r : REAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : REAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : UNRESOLVED_ufixed; r : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : NATURAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : UNRESOLVED_ufixed; r : REAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : REAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : UNRESOLVED_ufixed; r : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : NATURAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : UNRESOLVED_ufixed; r : REAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : REAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : UNRESOLVED_ufixed; r : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : NATURAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : UNRESOLVED_ufixed; r : REAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : REAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : UNRESOLVED_ufixed; r : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : NATURAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "=" (l : UNRESOLVED_ufixed; r : NATURAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : UNRESOLVED_ufixed; r : NATURAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : UNRESOLVED_ufixed; r : NATURAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : UNRESOLVED_ufixed; r : NATURAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : UNRESOLVED_ufixed; r : NATURAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : UNRESOLVED_ufixed; r : NATURAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l : NATURAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : NATURAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : NATURAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : NATURAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : NATURAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : NATURAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "?=" (l : UNRESOLVED_ufixed; r : NATURAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : UNRESOLVED_ufixed; r : NATURAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : UNRESOLVED_ufixed; r : NATURAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : UNRESOLVED_ufixed; r : NATURAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : UNRESOLVED_ufixed; r : NATURAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : UNRESOLVED_ufixed; r : NATURAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?=" (l : NATURAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : NATURAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : NATURAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : NATURAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : NATURAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : NATURAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function maximum (l : UNRESOLVED_ufixed; r : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : UNRESOLVED_ufixed; r : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function maximum (l : NATURAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : NATURAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "=" (l : UNRESOLVED_ufixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : UNRESOLVED_ufixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : UNRESOLVED_ufixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : UNRESOLVED_ufixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : UNRESOLVED_ufixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : UNRESOLVED_ufixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l : REAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : REAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : REAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : REAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : REAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : REAL; r : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "?=" (l : UNRESOLVED_ufixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : UNRESOLVED_ufixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : UNRESOLVED_ufixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : UNRESOLVED_ufixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : UNRESOLVED_ufixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : UNRESOLVED_ufixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?=" (l : REAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : REAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : REAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : REAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : REAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : REAL; r : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function maximum (l : UNRESOLVED_ufixed; r : REAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : UNRESOLVED_ufixed; r : REAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function maximum (l : REAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : REAL; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : UNRESOLVED_sfixed; r : REAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : REAL; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : UNRESOLVED_sfixed; r : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (l : INTEGER; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : UNRESOLVED_sfixed; r : REAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : REAL; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : UNRESOLVED_sfixed; r : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (l : INTEGER; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : UNRESOLVED_sfixed; r : REAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : REAL; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : UNRESOLVED_sfixed; r : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (l : INTEGER; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : UNRESOLVED_sfixed; r : REAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : REAL; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : UNRESOLVED_sfixed; r : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (l : INTEGER; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : UNRESOLVED_sfixed; r : REAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : REAL; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : UNRESOLVED_sfixed; r : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (l : INTEGER; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : UNRESOLVED_sfixed; r : REAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : REAL; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : UNRESOLVED_sfixed; r : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (l : INTEGER; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "=" (l : UNRESOLVED_sfixed; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : UNRESOLVED_sfixed; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : UNRESOLVED_sfixed; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : UNRESOLVED_sfixed; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : UNRESOLVED_sfixed; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : UNRESOLVED_sfixed; r : INTEGER) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l : INTEGER; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : INTEGER; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : INTEGER; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : INTEGER; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : INTEGER; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : INTEGER; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "?=" (l : UNRESOLVED_sfixed; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : UNRESOLVED_sfixed; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : UNRESOLVED_sfixed; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : UNRESOLVED_sfixed; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : UNRESOLVED_sfixed; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : UNRESOLVED_sfixed; r : INTEGER) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?=" (l : INTEGER; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : INTEGER; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : INTEGER; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : INTEGER; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : INTEGER; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : INTEGER; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function maximum (l : UNRESOLVED_sfixed; r : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : UNRESOLVED_sfixed; r : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function maximum (l : INTEGER; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : INTEGER; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "=" (l : UNRESOLVED_sfixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : UNRESOLVED_sfixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : UNRESOLVED_sfixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : UNRESOLVED_sfixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : UNRESOLVED_sfixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : UNRESOLVED_sfixed; r : REAL) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "=" (l : REAL; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "/=" (l : REAL; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">=" (l : REAL; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<=" (l : REAL; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function ">" (l : REAL; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "<" (l : REAL; r : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function "?=" (l : UNRESOLVED_sfixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : UNRESOLVED_sfixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : UNRESOLVED_sfixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : UNRESOLVED_sfixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : UNRESOLVED_sfixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : UNRESOLVED_sfixed; r : REAL) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?=" (l : REAL; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?/=" (l : REAL; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>=" (l : REAL; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<=" (l : REAL; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?>" (l : REAL; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "?<" (l : REAL; r : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function maximum (l : UNRESOLVED_sfixed; r : REAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : UNRESOLVED_sfixed; r : REAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function maximum (l : REAL; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function minimum (l : REAL; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "sll" (ARG : UNRESOLVED_ufixed; COUNT : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "srl" (ARG : UNRESOLVED_ufixed; COUNT : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rol" (ARG : UNRESOLVED_ufixed; COUNT : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "ror" (ARG : UNRESOLVED_ufixed; COUNT : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "sla" (ARG : UNRESOLVED_ufixed; COUNT : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "sra" (ARG : UNRESOLVED_ufixed; COUNT : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "sll" (ARG : UNRESOLVED_sfixed; COUNT : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "srl" (ARG : UNRESOLVED_sfixed; COUNT : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "rol" (ARG : UNRESOLVED_sfixed; COUNT : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "ror" (ARG : UNRESOLVED_sfixed; COUNT : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "sla" (ARG : UNRESOLVED_sfixed; COUNT : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "sra" (ARG : UNRESOLVED_sfixed; COUNT : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_LEFT (ARG : UNRESOLVED_ufixed; COUNT : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_RIGHT (ARG : UNRESOLVED_ufixed; COUNT : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_LEFT (ARG : UNRESOLVED_sfixed; COUNT : NATURAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_RIGHT (ARG : UNRESOLVED_sfixed; COUNT : NATURAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "not" (l : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l, r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "not" (l : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l, r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l : STD_ULOGIC; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l : UNRESOLVED_ufixed; r : STD_ULOGIC) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l : STD_ULOGIC; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l : UNRESOLVED_ufixed; r : STD_ULOGIC) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l : STD_ULOGIC; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l : UNRESOLVED_ufixed; r : STD_ULOGIC) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l : STD_ULOGIC; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l : UNRESOLVED_ufixed; r : STD_ULOGIC) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l : STD_ULOGIC; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l : UNRESOLVED_ufixed; r : STD_ULOGIC) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l : STD_ULOGIC; r : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l : UNRESOLVED_ufixed; r : STD_ULOGIC) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l : STD_ULOGIC; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l : UNRESOLVED_sfixed; r : STD_ULOGIC) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l : STD_ULOGIC; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (l : UNRESOLVED_sfixed; r : STD_ULOGIC) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l : STD_ULOGIC; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (l : UNRESOLVED_sfixed; r : STD_ULOGIC) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l : STD_ULOGIC; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (l : UNRESOLVED_sfixed; r : STD_ULOGIC) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l : STD_ULOGIC; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (l : UNRESOLVED_sfixed; r : STD_ULOGIC) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l : STD_ULOGIC; r : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (l : UNRESOLVED_sfixed; r : STD_ULOGIC) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (l : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "nand" (l : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "or" (l : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "nor" (l : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "xor" (l : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "xnor" (l : UNRESOLVED_ufixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "and" (l : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "nand" (l : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "or" (l : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "nor" (l : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "xor" (l : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function "xnor" (l : UNRESOLVED_sfixed) return STD_ULOGIC is
    variable result : STD_ULOGIC;
  begin
    return result;
  end function;

  function find_leftmost (arg : UNRESOLVED_ufixed; y : STD_ULOGIC) return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function find_leftmost (arg : UNRESOLVED_sfixed; y : STD_ULOGIC) return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function find_rightmost (arg : UNRESOLVED_ufixed; y : STD_ULOGIC) return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function find_rightmost (arg : UNRESOLVED_sfixed; y : STD_ULOGIC) return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function resize (
    arg                     : UNRESOLVED_ufixed;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function resize (
    arg                     : UNRESOLVED_ufixed;
    size_res                : UNRESOLVED_ufixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function resize (
    arg                     : UNRESOLVED_sfixed;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function resize (
    arg                     : UNRESOLVED_sfixed;
    size_res                : UNRESOLVED_sfixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                     : NATURAL;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER                   := 0;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                     : NATURAL;
    size_res                : UNRESOLVED_ufixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                     : REAL;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant guard_bits     : NATURAL                   := fixed_guard_bits)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                     : REAL;
    size_res                : UNRESOLVED_ufixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant guard_bits     : NATURAL                   := fixed_guard_bits)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                     : UNRESOLVED_UNSIGNED;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER                   := 0;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                     : UNRESOLVED_UNSIGNED;
    size_res                : UNRESOLVED_ufixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (arg : UNRESOLVED_UNSIGNED) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                     : INTEGER;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER                   := 0;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                     : INTEGER;
    size_res                : UNRESOLVED_sfixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                     : REAL;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant guard_bits     : NATURAL                   := fixed_guard_bits)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                     : REAL;
    size_res                : UNRESOLVED_sfixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style;
    constant guard_bits     : NATURAL                   := fixed_guard_bits)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                     : UNRESOLVED_SIGNED;
    constant left_index     : INTEGER;
    constant right_index    : INTEGER                   := 0;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                     : UNRESOLVED_SIGNED;
    size_res                : UNRESOLVED_sfixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (arg : UNRESOLVED_SIGNED) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (arg : UNRESOLVED_ufixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_unsigned (
    arg                     : UNRESOLVED_ufixed;
    constant size           : NATURAL;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function to_unsigned (
    arg                     : UNRESOLVED_ufixed;
    size_res                : UNRESOLVED_UNSIGNED;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function to_signed (
    arg                     : UNRESOLVED_sfixed;
    constant size           : NATURAL;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function to_signed (
    arg                     : UNRESOLVED_sfixed;
    size_res                : UNRESOLVED_SIGNED;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function to_real (arg : UNRESOLVED_ufixed) return REAL is
    variable result : REAL;
  begin
    return result;
  end function;

  function to_real (arg : UNRESOLVED_sfixed) return REAL is
    variable result : REAL;
  begin
    return result;
  end function;

  function to_integer (
    arg                     : UNRESOLVED_ufixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return NATURAL is
    variable result : NATURAL;
  begin
    return result;
  end function;

  function to_integer (
    arg                     : UNRESOLVED_sfixed;
    constant overflow_style : fixed_overflow_style_type := fixed_overflow_style;
    constant round_style    : fixed_round_style_type    := fixed_round_style)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function ufixed_high (
    left_index, right_index   : INTEGER;
    operation                 : CHARACTER := 'X';
    left_index2, right_index2 : INTEGER   := 0)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function ufixed_low (
    left_index, right_index   : INTEGER;
    operation                 : CHARACTER := 'X';
    left_index2, right_index2 : INTEGER   := 0)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function sfixed_high (
    left_index, right_index   : INTEGER;
    operation                 : CHARACTER := 'X';
    left_index2, right_index2 : INTEGER   := 0)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function sfixed_low (
    left_index, right_index   : INTEGER;
    operation                 : CHARACTER := 'X';
    left_index2, right_index2 : INTEGER   := 0)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function ufixed_high (
    size_res  : UNRESOLVED_ufixed;
    operation : CHARACTER := 'X';
    size_res2 : UNRESOLVED_ufixed)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function ufixed_low (
    size_res  : UNRESOLVED_ufixed;
    operation : CHARACTER := 'X';
    size_res2 : UNRESOLVED_ufixed)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function sfixed_high (
    size_res  : UNRESOLVED_sfixed;
    operation : CHARACTER := 'X';
    size_res2 : UNRESOLVED_sfixed)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function sfixed_low (
    size_res  : UNRESOLVED_sfixed;
    operation : CHARACTER := 'X';
    size_res2 : UNRESOLVED_sfixed)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function saturate (
    constant left_index  : INTEGER;
    constant right_index : INTEGER)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function saturate (
    constant left_index  : INTEGER;
    constant right_index : INTEGER)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function saturate (size_res : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function saturate (size_res : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function To_01 (s : UNRESOLVED_ufixed; constant XMAP : STD_ULOGIC := '0') return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function To_01 (s : UNRESOLVED_sfixed; constant XMAP : STD_ULOGIC := '0') return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function Is_X (arg : UNRESOLVED_ufixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function Is_X (arg : UNRESOLVED_sfixed) return BOOLEAN is
    variable result : BOOLEAN;
  begin
    return result;
  end function;

  function To_X01 (arg : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function To_X01 (arg : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function To_X01Z (arg : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function To_X01Z (arg : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function To_UX01 (arg : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function To_UX01 (arg : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_slv (arg : UNRESOLVED_ufixed) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function to_slv (arg : UNRESOLVED_sfixed) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sulv (arg : UNRESOLVED_ufixed) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sulv (arg : UNRESOLVED_sfixed) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (
    arg                  : STD_ULOGIC_VECTOR;
    constant left_index  : INTEGER;
    constant right_index : INTEGER)
    return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_ufixed (arg : STD_ULOGIC_VECTOR; size_res : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (
    arg                  : STD_ULOGIC_VECTOR;
    constant left_index  : INTEGER;
    constant right_index : INTEGER)
    return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_sfixed (arg : STD_ULOGIC_VECTOR; size_res : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_UFix (arg : STD_ULOGIC_VECTOR; width : NATURAL; fraction : NATURAL) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function to_SFix (arg : STD_ULOGIC_VECTOR; width : NATURAL; fraction : NATURAL) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function UFix_high (
    width, fraction   : NATURAL;
    operation         : CHARACTER := 'X';
    width2, fraction2 : NATURAL   := 0)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function UFix_low (
    width, fraction   : NATURAL;
    operation         : CHARACTER := 'X';
    width2, fraction2 : NATURAL   := 0)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function SFix_high (
    width, fraction   : NATURAL;
    operation         : CHARACTER := 'X';
    width2, fraction2 : NATURAL   := 0)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  function SFix_low (
    width, fraction   : NATURAL;
    operation         : CHARACTER := 'X';
    width2, fraction2 : NATURAL   := 0)
    return INTEGER is
    variable result : INTEGER;
  begin
    return result;
  end function;

  procedure WRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_ufixed;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure WRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_sfixed;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_ufixed) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_ufixed; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_sfixed) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_sfixed; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure OWRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_ufixed;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure OWRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_sfixed;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_ufixed) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_ufixed; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_sfixed) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_sfixed; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure HWRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_ufixed;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure HWRITE (
    L         : inout LINE;
    VALUE     : in    UNRESOLVED_sfixed;
    JUSTIFIED : in    SIDE  := right;
    FIELD     : in    WIDTH := 0) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_ufixed) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_ufixed; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_sfixed) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_sfixed; GOOD : out BOOLEAN) is
  begin
  end procedure;

  function to_string (value : UNRESOLVED_ufixed) return STRING is
  begin
    return "";
  end function;

  function to_ostring (value : UNRESOLVED_ufixed) return STRING is
  begin
    return "";
  end function;

  function to_hstring (value : UNRESOLVED_ufixed) return STRING is
  begin
    return "";
  end function;

  function to_string (value : UNRESOLVED_sfixed) return STRING is
  begin
    return "";
  end function;

  function to_ostring (value : UNRESOLVED_sfixed) return STRING is
  begin
    return "";
  end function;

  function to_hstring (value : UNRESOLVED_sfixed) return STRING is
  begin
    return "";
  end function;

  function from_string (bstring : STRING; constant left_index : INTEGER; constant right_index : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_ostring (ostring : STRING; constant left_index : INTEGER; constant right_index : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_hstring (hstring : STRING; constant left_index : INTEGER; constant right_index : INTEGER) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_string (bstring : STRING; constant left_index : INTEGER; constant right_index : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_ostring (ostring : STRING; constant left_index : INTEGER; constant right_index : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_hstring (hstring : STRING; constant left_index : INTEGER; constant right_index : INTEGER) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_string (bstring : STRING; size_res : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_ostring (ostring : STRING; size_res : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_hstring (hstring : STRING; size_res : UNRESOLVED_ufixed) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_string (bstring : STRING; size_res : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_ostring (ostring : STRING; size_res : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_hstring (hstring : STRING; size_res : UNRESOLVED_sfixed) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_string (bstring : STRING) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_ostring (ostring : STRING) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_hstring (hstring : STRING) return UNRESOLVED_ufixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_string (bstring : STRING) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_ostring (ostring : STRING) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

  function from_hstring (hstring : STRING) return UNRESOLVED_sfixed is
  begin
    return (1 to 0 => '0');
  end function;

end package body FIXED_GENERIC_PKG;

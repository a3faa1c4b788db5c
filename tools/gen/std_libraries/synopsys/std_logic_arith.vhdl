-- Package STD_LOGIC_ARITH of library ieee: written for dulko from the package's published
-- interface. The package body is minimal: legal VHDL, not the package's behaviour.

library IEEE;
use IEEE.STD_LOGIC_1164.all;

package STD_LOGIC_ARITH is

  type UNSIGNED is array (NATURAL range <>) of STD_LOGIC;
  type SIGNED is array (NATURAL range <>) of STD_LOGIC;
  subtype SMALL_INT is INTEGER range 0 to 1;

  function "+" (L : UNSIGNED; R : UNSIGNED) return UNSIGNED;
  function "+" (L : SIGNED; R : SIGNED) return SIGNED;
  function "+" (L : UNSIGNED; R : SIGNED) return SIGNED;
  function "+" (L : SIGNED; R : UNSIGNED) return SIGNED;
  function "+" (L : UNSIGNED; R : INTEGER) return UNSIGNED;
  function "+" (L : INTEGER; R : UNSIGNED) return UNSIGNED;
  function "+" (L : SIGNED; R : INTEGER) return SIGNED;
  function "+" (L : INTEGER; R : SIGNED) return SIGNED;
  function "+" (L : UNSIGNED; R : STD_ULOGIC) return UNSIGNED;
  function "+" (L : STD_ULOGIC; R : UNSIGNED) return UNSIGNED;
  function "+" (L : SIGNED; R : STD_ULOGIC) return SIGNED;
  function "+" (L : STD_ULOGIC; R : SIGNED) return SIGNED;

  function "+" (L : UNSIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "+" (L : SIGNED; R : SIGNED) return STD_LOGIC_VECTOR;
  function "+" (L : UNSIGNED; R : SIGNED) return STD_LOGIC_VECTOR;
  function "+" (L : SIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "+" (L : UNSIGNED; R : INTEGER) return STD_LOGIC_VECTOR;
  function "+" (L : INTEGER; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "+" (L : SIGNED; R : INTEGER) return STD_LOGIC_VECTOR;
  function "+" (L : INTEGER; R : SIGNED) return STD_LOGIC_VECTOR;
  function "+" (L : UNSIGNED; R : STD_ULOGIC) return STD_LOGIC_VECTOR;
  function "+" (L : STD_ULOGIC; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "+" (L : SIGNED; R : STD_ULOGIC) return STD_LOGIC_VECTOR;
  function "+" (L : STD_ULOGIC; R : SIGNED) return STD_LOGIC_VECTOR;

  function "-" (L : UNSIGNED; R : UNSIGNED) return UNSIGNED;
  function "-" (L : SIGNED; R : SIGNED) return SIGNED;
  function "-" (L : UNSIGNED; R : SIGNED) return SIGNED;
  function "-" (L : SIGNED; R : UNSIGNED) return SIGNED;
  function "-" (L : UNSIGNED; R : INTEGER) return UNSIGNED;
  function "-" (L : INTEGER; R : UNSIGNED) return UNSIGNED;
  function "-" (L : SIGNED; R : INTEGER) return SIGNED;
  function "-" (L : INTEGER; R : SIGNED) return SIGNED;
  function "-" (L : UNSIGNED; R : STD_ULOGIC) return UNSIGNED;
  function "-" (L : STD_ULOGIC; R : UNSIGNED) return UNSIGNED;
  function "-" (L : SIGNED; R : STD_ULOGIC) return SIGNED;
  function "-" (L : STD_ULOGIC; R : SIGNED) return SIGNED;

  function "-" (L : UNSIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "-" (L : SIGNED; R : SIGNED) return STD_LOGIC_VECTOR;
  function "-" (L : UNSIGNED; R : SIGNED) return STD_LOGIC_VECTOR;
  function "-" (L : SIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "-" (L : UNSIGNED; R : INTEGER) return STD_LOGIC_VECTOR;
  function "-" (L : INTEGER; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "-" (L : SIGNED; R : INTEGER) return STD_LOGIC_VECTOR;
  function "-" (L : INTEGER; R : SIGNED) return STD_LOGIC_VECTOR;
  function "-" (L : UNSIGNED; R : STD_ULOGIC) return STD_LOGIC_VECTOR;
  function "-" (L : STD_ULOGIC; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "-" (L : SIGNED; R : STD_ULOGIC) return STD_LOGIC_VECTOR;
  function "-" (L : STD_ULOGIC; R : SIGNED) return STD_LOGIC_VECTOR;

  function "+" (L : UNSIGNED) return UNSIGNED;
  function "+" (L : SIGNED) return SIGNED;
  function "-" (L : SIGNED) return SIGNED;
  function "ABS" (L : SIGNED) return SIGNED;

  function "+" (L : UNSIGNED) return STD_LOGIC_VECTOR;
  function "+" (L : SIGNED) return STD_LOGIC_VECTOR;
  function "-" (L : SIGNED) return STD_LOGIC_VECTOR;
  function "ABS" (L : SIGNED) return STD_LOGIC_VECTOR;

  function "*" (L : UNSIGNED; R : UNSIGNED) return UNSIGNED;
  function "*" (L : SIGNED; R : SIGNED) return SIGNED;
  function "*" (L : UNSIGNED; R : SIGNED) return SIGNED;
  function "*" (L : SIGNED; R : UNSIGNED) return SIGNED;

  function "*" (L : UNSIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR;
  function "*" (L : SIGNED; R : SIGNED) return STD_LOGIC_VECTOR;
  function "*" (L : UNSIGNED; R : SIGNED) return STD_LOGIC_VECTOR;
  function "*" (L : SIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR;

  function "<" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN;
  function "<" (L : SIGNED; R : SIGNED) return BOOLEAN;
  function "<" (L : UNSIGNED; R : SIGNED) return BOOLEAN;
  function "<" (L : SIGNED; R : UNSIGNED) return BOOLEAN;
  function "<" (L : UNSIGNED; R : INTEGER) return BOOLEAN;
  function "<" (L : INTEGER; R : UNSIGNED) return BOOLEAN;
  function "<" (L : SIGNED; R : INTEGER) return BOOLEAN;
  function "<" (L : INTEGER; R : SIGNED) return BOOLEAN;

  function "<=" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN;
  function "<=" (L : SIGNED; R : SIGNED) return BOOLEAN;
  function "<=" (L : UNSIGNED; R : SIGNED) return BOOLEAN;
  function "<=" (L : SIGNED; R : UNSIGNED) return BOOLEAN;
  function "<=" (L : UNSIGNED; R : INTEGER) return BOOLEAN;
  function "<=" (L : INTEGER; R : UNSIGNED) return BOOLEAN;
  function "<=" (L : SIGNED; R : INTEGER) return BOOLEAN;
  function "<=" (L : INTEGER; R : SIGNED) return BOOLEAN;

  function ">" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN;
  function ">" (L : SIGNED; R : SIGNED) return BOOLEAN;
  function ">" (L : UNSIGNED; R : SIGNED) return BOOLEAN;
  function ">" (L : SIGNED; R : UNSIGNED) return BOOLEAN;
  function ">" (L : UNSIGNED; R : INTEGER) return BOOLEAN;
  function ">" (L : INTEGER; R : UNSIGNED) return BOOLEAN;
  function ">" (L : SIGNED; R : INTEGER) return BOOLEAN;
  function ">" (L : INTEGER; R : SIGNED) return BOOLEAN;

  function ">=" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN;
  function ">=" (L : SIGNED; R : SIGNED) return BOOLEAN;
  function ">=" (L : UNSIGNED; R : SIGNED) return BOOLEAN;
  function ">=" (L : SIGNED; R : UNSIGNED) return BOOLEAN;
  function ">=" (L : UNSIGNED; R : INTEGER) return BOOLEAN;
  function ">=" (L : INTEGER; R : UNSIGNED) return BOOLEAN;
  function ">=" (L : SIGNED; R : INTEGER) return BOOLEAN;
  function ">=" (L : INTEGER; R : SIGNED) return BOOLEAN;

  function "=" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN;
  function "=" (L : SIGNED; R : SIGNED) return BOOLEAN;
  function "=" (L : UNSIGNED; R : SIGNED) return BOOLEAN;
  function "=" (L : SIGNED; R : UNSIGNED) return BOOLEAN;
  function "=" (L : UNSIGNED; R : INTEGER) return BOOLEAN;
  function "=" (L : INTEGER; R : UNSIGNED) return BOOLEAN;
  function "=" (L : SIGNED; R : INTEGER) return BOOLEAN;
  function "=" (L : INTEGER; R : SIGNED) return BOOLEAN;

  function "/=" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN;
  function "/=" (L : SIGNED; R : SIGNED) return BOOLEAN;
  function "/=" (L : UNSIGNED; R : SIGNED) return BOOLEAN;
  function "/=" (L : SIGNED; R : UNSIGNED) return BOOLEAN;
  function "/=" (L : UNSIGNED; R : INTEGER) return BOOLEAN;
  function "/=" (L : INTEGER; R : UNSIGNED) return BOOLEAN;
  function "/=" (L : SIGNED; R : INTEGER) return BOOLEAN;
  function "/=" (L : INTEGER; R : SIGNED) return BOOLEAN;

  function SHL (ARG : UNSIGNED; COUNT : UNSIGNED) return UNSIGNED;
  function SHL (ARG : SIGNED; COUNT : UNSIGNED) return SIGNED;
  function SHR (ARG : UNSIGNED; COUNT : UNSIGNED) return UNSIGNED;
  function SHR (ARG : SIGNED; COUNT : UNSIGNED) return SIGNED;

  function CONV_INTEGER (ARG : INTEGER) return INTEGER;
  function CONV_INTEGER (ARG : UNSIGNED) return INTEGER;
  function CONV_INTEGER (ARG : SIGNED) return INTEGER;
  function CONV_INTEGER (ARG : STD_ULOGIC) return SMALL_INT;

  function CONV_UNSIGNED (ARG : INTEGER; SIZE : INTEGER) return UNSIGNED;
  function CONV_UNSIGNED (ARG : UNSIGNED; SIZE : INTEGER) return UNSIGNED;
  function CONV_UNSIGNED (ARG : SIGNED; SIZE : INTEGER) return UNSIGNED;
  function CONV_UNSIGNED (ARG : STD_ULOGIC; SIZE : INTEGER) return UNSIGNED;

  function CONV_SIGNED (ARG : INTEGER; SIZE : INTEGER) return SIGNED;
  function CONV_SIGNED (ARG : UNSIGNED; SIZE : INTEGER) return SIGNED;
  function CONV_SIGNED (ARG : SIGNED; SIZE : INTEGER) return SIGNED;
  function CONV_SIGNED (ARG : STD_ULOGIC; SIZE : INTEGER) return SIGNED;

  function CONV_STD_LOGIC_VECTOR (ARG : INTEGER; SIZE : INTEGER) return STD_LOGIC_VECTOR;
  function CONV_STD_LOGIC_VECTOR (ARG : UNSIGNED; SIZE : INTEGER) return STD_LOGIC_VECTOR;
  function CONV_STD_LOGIC_VECTOR (ARG : SIGNED; SIZE : INTEGER) return STD_LOGIC_VECTOR;
  function CONV_STD_LOGIC_VECTOR (ARG : STD_ULOGIC; SIZE : INTEGER) return STD_LOGIC_VECTOR;

  function EXT (ARG : STD_LOGIC_VECTOR; SIZE : INTEGER) return STD_LOGIC_VECTOR;
  function SXT (ARG : STD_LOGIC_VECTOR; SIZE : INTEGER) return STD_LOGIC_VECTOR;

end package STD_LOGIC_ARITH;

package body STD_LOGIC_ARITH is

  function "+" (L : UNSIGNED; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : UNSIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED; R : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : INTEGER; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : INTEGER; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED; R : STD_ULOGIC) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : STD_ULOGIC) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED; R : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : INTEGER; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : INTEGER; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED; R : STD_ULOGIC) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : STD_ULOGIC) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : UNSIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : INTEGER; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : INTEGER; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : STD_ULOGIC) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : STD_ULOGIC) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : INTEGER; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : INTEGER; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : STD_ULOGIC) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : STD_ULOGIC) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "ABS" (L : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "ABS" (L : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : UNSIGNED; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : SIGNED; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : UNSIGNED; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : SIGNED; R : UNSIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : UNSIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : SIGNED; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : UNSIGNED; R : SIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : SIGNED; R : UNSIGNED) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "<" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : SIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : UNSIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : SIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : UNSIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : INTEGER; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : SIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : UNSIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : SIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : UNSIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : INTEGER; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : SIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : UNSIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : SIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : UNSIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : INTEGER; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : SIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : UNSIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : SIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : UNSIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : INTEGER; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : SIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : UNSIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : SIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : UNSIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : INTEGER; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : UNSIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : SIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : UNSIGNED; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : SIGNED; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : UNSIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : INTEGER; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function SHL (ARG : UNSIGNED; COUNT : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHL (ARG : SIGNED; COUNT : UNSIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHR (ARG : UNSIGNED; COUNT : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHR (ARG : SIGNED; COUNT : UNSIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_INTEGER (ARG : INTEGER) return INTEGER is
  begin
    return 0;
  end function;

  function CONV_INTEGER (ARG : UNSIGNED) return INTEGER is
  begin
    return 0;
  end function;

  function CONV_INTEGER (ARG : SIGNED) return INTEGER is
  begin
    return 0;
  end function;

  function CONV_INTEGER (ARG : STD_ULOGIC) return SMALL_INT is
  begin
    return 0;
  end function;

  function CONV_UNSIGNED (ARG : INTEGER; SIZE : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_UNSIGNED (ARG : UNSIGNED; SIZE : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_UNSIGNED (ARG : SIGNED; SIZE : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_UNSIGNED (ARG : STD_ULOGIC; SIZE : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_SIGNED (ARG : INTEGER; SIZE : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_SIGNED (ARG : UNSIGNED; SIZE : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_SIGNED (ARG : SIGNED; SIZE : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_SIGNED (ARG : STD_ULOGIC; SIZE : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_STD_LOGIC_VECTOR (ARG : INTEGER; SIZE : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_STD_LOGIC_VECTOR (ARG : UNSIGNED; SIZE : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_STD_LOGIC_VECTOR (ARG : SIGNED; SIZE : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_STD_LOGIC_VECTOR (ARG : STD_ULOGIC; SIZE : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function EXT (ARG : STD_LOGIC_VECTOR; SIZE : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function SXT (ARG : STD_LOGIC_VECTOR; SIZE : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

end package body STD_LOGIC_ARITH;

-- Package STD_LOGIC_UNSIGNED of library ieee: written for dulko from the package's published
-- interface. The package body is minimal: legal VHDL, not the package's behaviour.

library IEEE;
use IEEE.STD_LOGIC_1164.all;
use IEEE.STD_LOGIC_ARITH.all;

package STD_LOGIC_UNSIGNED is

  function "+" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;
  function "+" (L : STD_LOGIC_VECTOR; R : INTEGER) return STD_LOGIC_VECTOR;
  function "+" (L : INTEGER; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;
  function "+" (L : STD_LOGIC_VECTOR; R : STD_LOGIC) return STD_LOGIC_VECTOR;
  function "+" (L : STD_LOGIC; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;

  function "-" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;
  function "-" (L : STD_LOGIC_VECTOR; R : INTEGER) return STD_LOGIC_VECTOR;
  function "-" (L : INTEGER; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;
  function "-" (L : STD_LOGIC_VECTOR; R : STD_LOGIC) return STD_LOGIC_VECTOR;
  function "-" (L : STD_LOGIC; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;

  function "+" (L : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;

  function "*" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;

  function "<" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN;
  function "<" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN;
  function "<" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN;

  function "<=" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN;
  function "<=" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN;
  function "<=" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN;

  function ">" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN;
  function ">" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN;
  function ">" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN;

  function ">=" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN;
  function ">=" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN;
  function ">=" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN;

  function "=" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN;
  function "=" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN;
  function "=" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN;

  function "/=" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN;
  function "/=" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN;
  function "/=" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN;

  function SHL (ARG : STD_LOGIC_VECTOR; COUNT : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;
  function SHR (ARG : STD_LOGIC_VECTOR; COUNT : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR;

  function CONV_INTEGER (ARG : STD_LOGIC_VECTOR) return INTEGER;

end package STD_LOGIC_UNSIGNED;

package body STD_LOGIC_UNSIGNED is

  function "+" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_LOGIC_VECTOR; R : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : INTEGER; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_LOGIC_VECTOR; R : STD_LOGIC) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_LOGIC; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_LOGIC_VECTOR; R : INTEGER) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : INTEGER; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_LOGIC_VECTOR; R : STD_LOGIC) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_LOGIC; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "<" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : STD_LOGIC_VECTOR; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : STD_LOGIC_VECTOR; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : INTEGER; R : STD_LOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function SHL (ARG : STD_LOGIC_VECTOR; COUNT : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function SHR (ARG : STD_LOGIC_VECTOR; COUNT : STD_LOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function CONV_INTEGER (ARG : STD_LOGIC_VECTOR) return INTEGER is
  begin
    return 0;
  end function;

end package body STD_LOGIC_UNSIGNED;

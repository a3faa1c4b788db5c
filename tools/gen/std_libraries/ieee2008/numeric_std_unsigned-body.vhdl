-- Package body NUMERIC_STD_UNSIGNED of library ieee: minimal bodies, legal but not
-- the standard's behaviour; they exist so the package can be analysed.

library IEEE;
use IEEE.STD_LOGIC_1164.all;

package body NUMERIC_STD_UNSIGNED is

  function "+" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC_VECTOR; R : STD_ULOGIC) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC_VECTOR; R : STD_ULOGIC) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function find_leftmost (ARG : STD_ULOGIC_VECTOR; Y : STD_ULOGIC) return INTEGER is
  begin
    return -1;
  end function;

  function find_rightmost (ARG : STD_ULOGIC_VECTOR; Y : STD_ULOGIC) return INTEGER is
  begin
    return -1;
  end function;

  function ">" (L, R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : NATURAL; R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : STD_ULOGIC_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L, R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : NATURAL; R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : STD_ULOGIC_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L, R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : NATURAL; R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : STD_ULOGIC_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L, R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : NATURAL; R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : STD_ULOGIC_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L, R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : NATURAL; R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : STD_ULOGIC_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L, R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : NATURAL; R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : STD_ULOGIC_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "?>" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function MINIMUM (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L, R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : NATURAL; R : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : STD_ULOGIC_VECTOR; R : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_LEFT (ARG : STD_ULOGIC_VECTOR; COUNT : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_RIGHT (ARG : STD_ULOGIC_VECTOR; COUNT : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_LEFT (ARG : STD_ULOGIC_VECTOR; COUNT : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_RIGHT (ARG : STD_ULOGIC_VECTOR; COUNT : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "sla" (ARG : STD_ULOGIC_VECTOR; COUNT : INTEGER) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "sra" (ARG : STD_ULOGIC_VECTOR; COUNT : INTEGER) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG : STD_ULOGIC_VECTOR; NEW_SIZE : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG, SIZE_RES : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_INTEGER (ARG : STD_ULOGIC_VECTOR) return NATURAL is
  begin
    return 0;
  end function;

  function To_StdLogicVector (ARG, SIZE : NATURAL) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function To_StdLogicVector (ARG : NATURAL; SIZE_RES : STD_ULOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function To_StdULogicVector (ARG, SIZE : NATURAL) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function To_StdULogicVector (ARG : NATURAL; SIZE_RES : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

end package body NUMERIC_STD_UNSIGNED;

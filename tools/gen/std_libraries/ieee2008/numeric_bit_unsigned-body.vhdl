-- Package body NUMERIC_BIT_UNSIGNED of library ieee: minimal bodies, legal but not
-- the standard's behaviour; they exist so the package can be analysed.

library IEEE;
use IEEE.NUMERIC_BIT.all;

package body NUMERIC_BIT_UNSIGNED is

  function "+" (L, R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : BIT_VECTOR; R : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : NATURAL; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : BIT_VECTOR; R : BIT) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : BIT; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L, R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : BIT_VECTOR; R : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : NATURAL; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : BIT_VECTOR; R : BIT) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : BIT; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L, R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : BIT_VECTOR; R : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : NATURAL; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L, R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : BIT_VECTOR; R : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : NATURAL; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L, R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : BIT_VECTOR; R : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : NATURAL; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L, R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : BIT_VECTOR; R : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : NATURAL; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function find_leftmost (ARG : BIT_VECTOR; Y : BIT) return INTEGER is
  begin
    return -1;
  end function;

  function find_rightmost (ARG : BIT_VECTOR; Y : BIT) return INTEGER is
  begin
    return -1;
  end function;

  function ">" (L, R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : NATURAL; R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : BIT_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L, R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : NATURAL; R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : BIT_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L, R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : NATURAL; R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : BIT_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L, R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : NATURAL; R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : BIT_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L, R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : NATURAL; R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : BIT_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L, R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : NATURAL; R : BIT_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : BIT_VECTOR; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "?>" (L, R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?>" (L : NATURAL; R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?>" (L : BIT_VECTOR; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L, R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L : NATURAL; R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L : BIT_VECTOR; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L, R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L : NATURAL; R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L : BIT_VECTOR; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L, R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L : NATURAL; R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L : BIT_VECTOR; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L, R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L : NATURAL; R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L : BIT_VECTOR; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L, R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L : NATURAL; R : BIT_VECTOR) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L : BIT_VECTOR; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function MINIMUM (L, R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : NATURAL; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : BIT_VECTOR; R : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L, R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : NATURAL; R : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : BIT_VECTOR; R : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_LEFT (ARG : BIT_VECTOR; COUNT : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_RIGHT (ARG : BIT_VECTOR; COUNT : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_LEFT (ARG : BIT_VECTOR; COUNT : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_RIGHT (ARG : BIT_VECTOR; COUNT : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "sla" (ARG : BIT_VECTOR; COUNT : INTEGER) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function "sra" (ARG : BIT_VECTOR; COUNT : INTEGER) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG : BIT_VECTOR; NEW_SIZE : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG, SIZE_RES : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_INTEGER (ARG : BIT_VECTOR) return NATURAL is
  begin
    return 0;
  end function;

  function To_BitVector (ARG, SIZE : NATURAL) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function To_BitVector (ARG : NATURAL; SIZE_RES : BIT_VECTOR) return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

end package body NUMERIC_BIT_UNSIGNED;

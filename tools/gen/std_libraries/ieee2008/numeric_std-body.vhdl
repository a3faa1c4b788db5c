-- Package body NUMERIC_STD of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

use STD.TEXTIO.all;
library IEEE;
use IEEE.STD_LOGIC_1164.all;

package body NUMERIC_STD is

  function "abs" (ARG : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (ARG : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNRESOLVED_SIGNED; R : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : INTEGER; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNRESOLVED_UNSIGNED; R : STD_ULOGIC) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNRESOLVED_SIGNED; R : STD_ULOGIC) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : STD_ULOGIC; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNRESOLVED_SIGNED; R : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : INTEGER; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNRESOLVED_UNSIGNED; R : STD_ULOGIC) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNRESOLVED_SIGNED; R : STD_ULOGIC) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : STD_ULOGIC; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : UNRESOLVED_SIGNED; R : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : INTEGER; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : UNRESOLVED_SIGNED; R : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : INTEGER; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : UNRESOLVED_SIGNED; R : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : INTEGER; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : UNRESOLVED_SIGNED; R : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : INTEGER; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function find_leftmost (ARG : UNRESOLVED_UNSIGNED; Y : STD_ULOGIC) return INTEGER is
  begin
    return -1;
  end function;

  function find_leftmost (ARG : UNRESOLVED_SIGNED; Y : STD_ULOGIC) return INTEGER is
  begin
    return -1;
  end function;

  function find_rightmost (ARG : UNRESOLVED_UNSIGNED; Y : STD_ULOGIC) return INTEGER is
  begin
    return -1;
  end function;

  function find_rightmost (ARG : UNRESOLVED_SIGNED; Y : STD_ULOGIC) return INTEGER is
  begin
    return -1;
  end function;

  function ">" (L, R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L, R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : INTEGER; R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : UNRESOLVED_SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L, R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L, R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : INTEGER; R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : UNRESOLVED_SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L, R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L, R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : INTEGER; R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : UNRESOLVED_SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L, R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L, R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : INTEGER; R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : UNRESOLVED_SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L, R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L, R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : INTEGER; R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : UNRESOLVED_SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L, R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L, R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : INTEGER; R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : UNRESOLVED_SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function MINIMUM (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : NATURAL; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : INTEGER; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : UNRESOLVED_UNSIGNED; R : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : UNRESOLVED_SIGNED; R : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : NATURAL; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : INTEGER; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : UNRESOLVED_UNSIGNED; R : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : UNRESOLVED_SIGNED; R : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "?>" (L, R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>" (L, R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>" (L : INTEGER; R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>" (L : UNRESOLVED_SIGNED; R : INTEGER) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L, R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L, R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L : INTEGER; R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<" (L : UNRESOLVED_SIGNED; R : INTEGER) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L, R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L, R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L : INTEGER; R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?<=" (L : UNRESOLVED_SIGNED; R : INTEGER) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L, R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L, R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L : INTEGER; R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?>=" (L : UNRESOLVED_SIGNED; R : INTEGER) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L, R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L, R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L : INTEGER; R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?=" (L : UNRESOLVED_SIGNED; R : INTEGER) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L, R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L, R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L : NATURAL; R : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L : INTEGER; R : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L : UNRESOLVED_UNSIGNED; R : NATURAL) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "?/=" (L : UNRESOLVED_SIGNED; R : INTEGER) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function SHIFT_LEFT (ARG : UNRESOLVED_UNSIGNED; COUNT : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_LEFT (ARG : UNRESOLVED_SIGNED; COUNT : NATURAL) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_RIGHT (ARG : UNRESOLVED_UNSIGNED; COUNT : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_RIGHT (ARG : UNRESOLVED_SIGNED; COUNT : NATURAL) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_LEFT (ARG : UNRESOLVED_UNSIGNED; COUNT : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_LEFT (ARG : UNRESOLVED_SIGNED; COUNT : NATURAL) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_RIGHT (ARG : UNRESOLVED_UNSIGNED; COUNT : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_RIGHT (ARG : UNRESOLVED_SIGNED; COUNT : NATURAL) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sll" (ARG : UNRESOLVED_SIGNED; COUNT : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sll" (ARG : UNRESOLVED_UNSIGNED; COUNT : INTEGER) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "srl" (ARG : UNRESOLVED_SIGNED; COUNT : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "srl" (ARG : UNRESOLVED_UNSIGNED; COUNT : INTEGER) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rol" (ARG : UNRESOLVED_SIGNED; COUNT : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rol" (ARG : UNRESOLVED_UNSIGNED; COUNT : INTEGER) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "ror" (ARG : UNRESOLVED_SIGNED; COUNT : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "ror" (ARG : UNRESOLVED_UNSIGNED; COUNT : INTEGER) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sla" (ARG : UNRESOLVED_SIGNED; COUNT : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sla" (ARG : UNRESOLVED_UNSIGNED; COUNT : INTEGER) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sra" (ARG : UNRESOLVED_SIGNED; COUNT : INTEGER) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sra" (ARG : UNRESOLVED_UNSIGNED; COUNT : INTEGER) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG : UNRESOLVED_SIGNED; NEW_SIZE : NATURAL) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG : UNRESOLVED_UNSIGNED; NEW_SIZE : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG, SIZE_RES : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG, SIZE_RES : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_INTEGER (ARG : UNRESOLVED_UNSIGNED) return NATURAL is
  begin
    return 0;
  end function;

  function TO_INTEGER (ARG : UNRESOLVED_SIGNED) return INTEGER is
  begin
    return -1;
  end function;

  function TO_UNSIGNED (ARG, SIZE : NATURAL) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_SIGNED (ARG : INTEGER; SIZE : NATURAL) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_UNSIGNED (ARG : NATURAL; SIZE_RES : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_SIGNED (ARG : INTEGER; SIZE_RES : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "not" (L : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : STD_ULOGIC; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : UNRESOLVED_UNSIGNED; R : STD_ULOGIC) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L : STD_ULOGIC; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L : UNRESOLVED_UNSIGNED; R : STD_ULOGIC) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L : STD_ULOGIC; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L : UNRESOLVED_UNSIGNED; R : STD_ULOGIC) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L : STD_ULOGIC; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L : UNRESOLVED_UNSIGNED; R : STD_ULOGIC) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L : STD_ULOGIC; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L : UNRESOLVED_UNSIGNED; R : STD_ULOGIC) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L, R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L : STD_ULOGIC; R : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L : UNRESOLVED_UNSIGNED; R : STD_ULOGIC) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "not" (L : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : STD_ULOGIC; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : UNRESOLVED_SIGNED; R : STD_ULOGIC) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L : STD_ULOGIC; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L : UNRESOLVED_SIGNED; R : STD_ULOGIC) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L : STD_ULOGIC; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L : UNRESOLVED_SIGNED; R : STD_ULOGIC) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L : STD_ULOGIC; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L : UNRESOLVED_SIGNED; R : STD_ULOGIC) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L : STD_ULOGIC; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L : UNRESOLVED_SIGNED; R : STD_ULOGIC) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L, R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L : STD_ULOGIC; R : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L : UNRESOLVED_SIGNED; R : STD_ULOGIC) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "and" (L : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "nand" (L : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "nand" (L : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "or" (L : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "or" (L : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "nor" (L : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "nor" (L : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "xor" (L : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "xor" (L : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "xnor" (L : UNRESOLVED_SIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function "xnor" (L : UNRESOLVED_UNSIGNED) return STD_ULOGIC is
  begin
    return 'X';
  end function;

  function STD_MATCH (L, R : STD_ULOGIC) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function STD_MATCH (L, R : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function STD_MATCH (L, R : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function STD_MATCH (L, R : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function TO_01 (S : UNRESOLVED_UNSIGNED; XMAP : STD_ULOGIC := '0') return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_01 (S : UNRESOLVED_SIGNED; XMAP : STD_ULOGIC := '0') return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_X01 (S : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_X01 (S : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_X01Z (S : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_X01Z (S : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_UX01 (S : UNRESOLVED_UNSIGNED) return UNRESOLVED_UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_UX01 (S : UNRESOLVED_SIGNED) return UNRESOLVED_SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function IS_X (S : UNRESOLVED_UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function IS_X (S : UNRESOLVED_SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function TO_OSTRING (value : UNRESOLVED_UNSIGNED) return STRING is
  begin
    return "";
  end function;

  function TO_HSTRING (value : UNRESOLVED_UNSIGNED) return STRING is
  begin
    return "";
  end function;

  function TO_OSTRING (value : UNRESOLVED_SIGNED) return STRING is
  begin
    return "";
  end function;

  function TO_HSTRING (value : UNRESOLVED_SIGNED) return STRING is
  begin
    return "";
  end function;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_UNSIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_UNSIGNED) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_UNSIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_UNSIGNED) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_UNSIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_UNSIGNED) is
  begin
  end procedure;

  procedure WRITE (L : inout LINE; VALUE : in UNRESOLVED_UNSIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure OWRITE (L : inout LINE; VALUE : in UNRESOLVED_UNSIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure HWRITE (L : inout LINE; VALUE : in UNRESOLVED_UNSIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_SIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNRESOLVED_SIGNED) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_SIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNRESOLVED_SIGNED) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_SIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNRESOLVED_SIGNED) is
  begin
  end procedure;

  procedure WRITE (L : inout LINE; VALUE : in UNRESOLVED_SIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure OWRITE (L : inout LINE; VALUE : in UNRESOLVED_SIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure HWRITE (L : inout LINE; VALUE : in UNRESOLVED_SIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

end package body NUMERIC_STD;

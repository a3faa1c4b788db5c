-- Package body NUMERIC_BIT of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

use STD.TEXTIO.all;

package body NUMERIC_BIT is

  function "abs" (ARG : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (ARG : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : UNSIGNED; R : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : NATURAL; R : UNSIGNED) return UNSIGNED is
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

  function "+" (L : UNSIGNED; R : BIT) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : BIT; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : SIGNED; R : BIT) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "+" (L : BIT; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : UNSIGNED; R : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : NATURAL; R : UNSIGNED) return UNSIGNED is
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

  function "-" (L : UNSIGNED; R : BIT) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : BIT; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : SIGNED; R : BIT) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "-" (L : BIT; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : UNSIGNED; R : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : NATURAL; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : SIGNED; R : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "*" (L : INTEGER; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : UNSIGNED; R : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : NATURAL; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : SIGNED; R : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "/" (L : INTEGER; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : UNSIGNED; R : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : NATURAL; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : SIGNED; R : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rem" (L : INTEGER; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : UNSIGNED; R : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : NATURAL; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : SIGNED; R : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "mod" (L : INTEGER; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function find_leftmost (ARG : UNSIGNED; Y : BIT) return INTEGER is
  begin
    return -1;
  end function;

  function find_leftmost (ARG : SIGNED; Y : BIT) return INTEGER is
  begin
    return -1;
  end function;

  function find_rightmost (ARG : UNSIGNED; Y : BIT) return INTEGER is
  begin
    return -1;
  end function;

  function find_rightmost (ARG : SIGNED; Y : BIT) return INTEGER is
  begin
    return -1;
  end function;

  function ">" (L, R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L, R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : NATURAL; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L, R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L, R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : NATURAL; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L, R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L, R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : NATURAL; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "<=" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L, R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L, R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : NATURAL; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function ">=" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L, R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L, R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : NATURAL; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "=" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L, R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L, R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : NATURAL; R : UNSIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : INTEGER; R : SIGNED) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : UNSIGNED; R : NATURAL) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : SIGNED; R : INTEGER) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function MINIMUM (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : NATURAL; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : INTEGER; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : UNSIGNED; R : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MINIMUM (L : SIGNED; R : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : NATURAL; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : INTEGER; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : UNSIGNED; R : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function MAXIMUM (L : SIGNED; R : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "?>" (L, R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?>" (L, R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?>" (L : NATURAL; R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?>" (L : INTEGER; R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?>" (L : UNSIGNED; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?>" (L : SIGNED; R : INTEGER) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L, R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L, R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L : NATURAL; R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L : INTEGER; R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L : UNSIGNED; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?<" (L : SIGNED; R : INTEGER) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L, R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L, R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L : NATURAL; R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L : INTEGER; R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L : UNSIGNED; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?<=" (L : SIGNED; R : INTEGER) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L, R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L, R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L : NATURAL; R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L : INTEGER; R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L : UNSIGNED; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?>=" (L : SIGNED; R : INTEGER) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L, R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L, R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L : NATURAL; R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L : INTEGER; R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L : UNSIGNED; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?=" (L : SIGNED; R : INTEGER) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L, R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L, R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L : NATURAL; R : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L : INTEGER; R : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L : UNSIGNED; R : NATURAL) return BIT is
  begin
    return '0';
  end function;

  function "?/=" (L : SIGNED; R : INTEGER) return BIT is
  begin
    return '0';
  end function;

  function SHIFT_LEFT (ARG : UNSIGNED; COUNT : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_LEFT (ARG : SIGNED; COUNT : NATURAL) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_RIGHT (ARG : UNSIGNED; COUNT : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function SHIFT_RIGHT (ARG : SIGNED; COUNT : NATURAL) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_LEFT (ARG : UNSIGNED; COUNT : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_LEFT (ARG : SIGNED; COUNT : NATURAL) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_RIGHT (ARG : UNSIGNED; COUNT : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function ROTATE_RIGHT (ARG : SIGNED; COUNT : NATURAL) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sll" (ARG : SIGNED; COUNT : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sll" (ARG : UNSIGNED; COUNT : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "srl" (ARG : SIGNED; COUNT : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "srl" (ARG : UNSIGNED; COUNT : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rol" (ARG : SIGNED; COUNT : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "rol" (ARG : UNSIGNED; COUNT : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "ror" (ARG : SIGNED; COUNT : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "ror" (ARG : UNSIGNED; COUNT : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sla" (ARG : SIGNED; COUNT : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sla" (ARG : UNSIGNED; COUNT : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sra" (ARG : SIGNED; COUNT : INTEGER) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "sra" (ARG : UNSIGNED; COUNT : INTEGER) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG : SIGNED; NEW_SIZE : NATURAL) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG : UNSIGNED; NEW_SIZE : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG, SIZE_RES : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function RESIZE (ARG, SIZE_RES : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_INTEGER (ARG : UNSIGNED) return NATURAL is
  begin
    return 0;
  end function;

  function TO_INTEGER (ARG : SIGNED) return INTEGER is
  begin
    return -1;
  end function;

  function TO_UNSIGNED (ARG, SIZE : NATURAL) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_SIGNED (ARG : INTEGER; SIZE : NATURAL) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_UNSIGNED (ARG : NATURAL; SIZE_RES : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function TO_SIGNED (ARG : INTEGER; SIZE_RES : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "not" (L : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : BIT; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : UNSIGNED; R : BIT) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L : BIT; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L : UNSIGNED; R : BIT) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L : BIT; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L : UNSIGNED; R : BIT) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L : BIT; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L : UNSIGNED; R : BIT) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L : BIT; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L : UNSIGNED; R : BIT) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L, R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L : BIT; R : UNSIGNED) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L : UNSIGNED; R : BIT) return UNSIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "not" (L : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : BIT; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : SIGNED; R : BIT) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L : BIT; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "or" (L : SIGNED; R : BIT) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L : BIT; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nand" (L : SIGNED; R : BIT) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L : BIT; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "nor" (L : SIGNED; R : BIT) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L : BIT; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xor" (L : SIGNED; R : BIT) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L, R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L : BIT; R : SIGNED) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "xnor" (L : SIGNED; R : BIT) return SIGNED is
  begin
    return (1 to 0 => '0');
  end function;

  function "and" (L : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "and" (L : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "nand" (L : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "nand" (L : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "or" (L : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "or" (L : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "nor" (L : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "nor" (L : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "xor" (L : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "xor" (L : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function "xnor" (L : SIGNED) return BIT is
  begin
    return '0';
  end function;

  function "xnor" (L : UNSIGNED) return BIT is
  begin
    return '0';
  end function;

  function RISING_EDGE (signal S : BIT) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function FALLING_EDGE (signal S : BIT) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function TO_OSTRING (value : UNSIGNED) return STRING is
  begin
    return "";
  end function;

  function TO_HSTRING (value : UNSIGNED) return STRING is
  begin
    return "";
  end function;

  function TO_OSTRING (value : SIGNED) return STRING is
  begin
    return "";
  end function;

  function TO_HSTRING (value : SIGNED) return STRING is
  begin
    return "";
  end function;

  procedure READ (L : inout LINE; VALUE : out UNSIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out UNSIGNED) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNSIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out UNSIGNED) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNSIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out UNSIGNED) is
  begin
  end procedure;

  procedure WRITE (L : inout LINE; VALUE : in UNSIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure OWRITE (L : inout LINE; VALUE : in UNSIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure HWRITE (L : inout LINE; VALUE : in UNSIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out SIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out SIGNED) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out SIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out SIGNED) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out SIGNED; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out SIGNED) is
  begin
  end procedure;

  procedure WRITE (L : inout LINE; VALUE : in SIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure OWRITE (L : inout LINE; VALUE : in SIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure HWRITE (L : inout LINE; VALUE : in SIGNED; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

end package body NUMERIC_BIT;

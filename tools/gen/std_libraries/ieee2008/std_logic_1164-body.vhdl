-- Package body STD_LOGIC_1164 of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

use STD.TEXTIO.all;

package body STD_LOGIC_1164 is

  function RESOLVED (s : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function "and" (l : STD_ULOGIC; r : STD_ULOGIC) return UX01 is
  begin
    return 'U';
  end function;

  function "nand" (l : STD_ULOGIC; r : STD_ULOGIC) return UX01 is
  begin
    return 'U';
  end function;

  function "or" (l : STD_ULOGIC; r : STD_ULOGIC) return UX01 is
  begin
    return 'U';
  end function;

  function "nor" (l : STD_ULOGIC; r : STD_ULOGIC) return UX01 is
  begin
    return 'U';
  end function;

  function "xor" (l : STD_ULOGIC; r : STD_ULOGIC) return UX01 is
  begin
    return 'U';
  end function;

  function "xnor" (l : STD_ULOGIC; r : STD_ULOGIC) return UX01 is
  begin
    return 'U';
  end function;

  function "not" (l : STD_ULOGIC) return UX01 is
  begin
    return 'U';
  end function;

  function "and" (l, r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "nand" (l, r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "or" (l, r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "nor" (l, r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "xor" (l, r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "xnor" (l, r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "not" (l : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "and" (l : STD_ULOGIC_VECTOR; r : STD_ULOGIC) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "and" (l : STD_ULOGIC; r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "nand" (l : STD_ULOGIC_VECTOR; r : STD_ULOGIC) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "nand" (l : STD_ULOGIC; r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "or" (l : STD_ULOGIC_VECTOR; r : STD_ULOGIC) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "or" (l : STD_ULOGIC; r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "nor" (l : STD_ULOGIC_VECTOR; r : STD_ULOGIC) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "nor" (l : STD_ULOGIC; r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "xor" (l : STD_ULOGIC_VECTOR; r : STD_ULOGIC) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "xor" (l : STD_ULOGIC; r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "xnor" (l : STD_ULOGIC_VECTOR; r : STD_ULOGIC) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "xnor" (l : STD_ULOGIC; r : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "and" (l : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function "nand" (l : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function "or" (l : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function "nor" (l : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function "xor" (l : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function "xnor" (l : STD_ULOGIC_VECTOR) return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function "sll" (l : STD_ULOGIC_VECTOR; r : INTEGER) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "srl" (l : STD_ULOGIC_VECTOR; r : INTEGER) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "rol" (l : STD_ULOGIC_VECTOR; r : INTEGER) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function "ror" (l : STD_ULOGIC_VECTOR; r : INTEGER) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_bit (s : STD_ULOGIC; xmap : BIT := '0') return BIT is
  begin
    return '0';
  end function;

  function To_bitvector (s : STD_ULOGIC_VECTOR; xmap : BIT := '0') return BIT_VECTOR is
  begin
    return (1 to 0 => '0');
  end function;

  function To_StdULogic (b : BIT) return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function To_StdLogicVector (b : BIT_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_StdLogicVector (s : STD_ULOGIC_VECTOR) return STD_LOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_StdULogicVector (b : BIT_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_StdULogicVector (s : STD_LOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function TO_01 (s : STD_ULOGIC_VECTOR; xmap : STD_ULOGIC := '0') return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function TO_01 (s : STD_ULOGIC; xmap : STD_ULOGIC := '0') return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function TO_01 (s : BIT_VECTOR; xmap : STD_ULOGIC := '0') return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function TO_01 (s : BIT; xmap : STD_ULOGIC := '0') return STD_ULOGIC is
  begin
    return 'U';
  end function;

  function To_X01 (s : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_X01 (s : STD_ULOGIC) return X01 is
  begin
    return 'X';
  end function;

  function To_X01 (b : BIT_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_X01 (b : BIT) return X01 is
  begin
    return 'X';
  end function;

  function To_X01Z (s : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_X01Z (s : STD_ULOGIC) return X01Z is
  begin
    return 'X';
  end function;

  function To_X01Z (b : BIT_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_X01Z (b : BIT) return X01Z is
  begin
    return 'X';
  end function;

  function To_UX01 (s : STD_ULOGIC_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_UX01 (s : STD_ULOGIC) return UX01 is
  begin
    return 'U';
  end function;

  function To_UX01 (b : BIT_VECTOR) return STD_ULOGIC_VECTOR is
  begin
    return (1 to 0 => 'U');
  end function;

  function To_UX01 (b : BIT) return UX01 is
  begin
    return 'U';
  end function;

  function "??" (l : STD_ULOGIC) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function rising_edge (signal s : STD_ULOGIC) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function falling_edge (signal s : STD_ULOGIC) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function Is_X (s : STD_ULOGIC_VECTOR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function Is_X (s : STD_ULOGIC) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function TO_STRING (value : STD_ULOGIC_VECTOR) return STRING is
  begin
    return "";
  end function;

  function TO_OSTRING (value : STD_ULOGIC_VECTOR) return STRING is
  begin
    return "";
  end function;

  function TO_HSTRING (value : STD_ULOGIC_VECTOR) return STRING is
  begin
    return "";
  end function;

  procedure READ (L : inout LINE; VALUE : out STD_ULOGIC; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out STD_ULOGIC) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out STD_ULOGIC_VECTOR; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure READ (L : inout LINE; VALUE : out STD_ULOGIC_VECTOR) is
  begin
  end procedure;

  procedure WRITE (L : inout LINE; VALUE : in STD_ULOGIC; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure WRITE (L : inout LINE; VALUE : in STD_ULOGIC_VECTOR; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out STD_ULOGIC_VECTOR; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure OREAD (L : inout LINE; VALUE : out STD_ULOGIC_VECTOR) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out STD_ULOGIC_VECTOR; GOOD : out BOOLEAN) is
  begin
  end procedure;

  procedure HREAD (L : inout LINE; VALUE : out STD_ULOGIC_VECTOR) is
  begin
  end procedure;

  procedure OWRITE (L : inout LINE; VALUE : in STD_ULOGIC_VECTOR; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

  procedure HWRITE (L : inout LINE; VALUE : in STD_ULOGIC_VECTOR; JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure;

end package body STD_LOGIC_1164;

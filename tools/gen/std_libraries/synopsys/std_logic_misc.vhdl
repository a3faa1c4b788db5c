-- Package STD_LOGIC_MISC of library ieee: written for dulko from the package's published
-- interface. The package body is minimal: legal VHDL, not the package's behaviour.

library IEEE;
use IEEE.STD_LOGIC_1164.all;

package STD_LOGIC_MISC is

  type STRENGTH is (strn_X01, strn_X0H, strn_XL1, strn_X0Z, strn_XZ1,
                    strn_WLH, strn_WLZ, strn_WZH, strn_W0H, strn_WL1);

  type MINOMAX is array (1 to 3) of TIME;

  function strength_map (input : STD_ULOGIC; strn : STRENGTH) return STD_LOGIC;
  function strength_map_z (input : STD_ULOGIC; strn : STRENGTH) return STD_LOGIC;

  -- STD_LOGIC_VECTOR is a subtype of STD_ULOGIC_VECTOR here, so one declaration of each
  -- reduce function serves both; a second one on STD_ULOGIC_VECTOR would be a homograph.
  function AND_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01;
  function NAND_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01;
  function OR_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01;
  function NOR_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01;
  function XOR_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01;
  function XNOR_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01;

  function fun_BUF3S (Input, Enable : UX01; Strn : STRENGTH) return STD_LOGIC;
  function fun_BUF3SL (Input, Enable : UX01; Strn : STRENGTH) return STD_LOGIC;
  function fun_MUX2x1 (Input0, Input1, CTRL : UX01) return UX01;
  function fun_MAJ23 (Input0, Input1, Input2 : UX01) return UX01;
  function fun_WiredX (Input0, Input1 : STD_ULOGIC) return STD_LOGIC;

end package STD_LOGIC_MISC;

package body STD_LOGIC_MISC is

  function strength_map (input : STD_ULOGIC; strn : STRENGTH) return STD_LOGIC is
  begin
    return '0';
  end function;

  function strength_map_z (input : STD_ULOGIC; strn : STRENGTH) return STD_LOGIC is
  begin
    return '0';
  end function;

  function AND_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01 is
  begin
    return '0';
  end function;

  function NAND_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01 is
  begin
    return '0';
  end function;

  function OR_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01 is
  begin
    return '0';
  end function;

  function NOR_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01 is
  begin
    return '0';
  end function;

  function XOR_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01 is
  begin
    return '0';
  end function;

  function XNOR_REDUCE (ARG : STD_LOGIC_VECTOR) return UX01 is
  begin
    return '0';
  end function;

  function fun_BUF3S (Input, Enable : UX01; Strn : STRENGTH) return STD_LOGIC is
  begin
    return '0';
  end function;

  function fun_BUF3SL (Input, Enable : UX01; Strn : STRENGTH) return STD_LOGIC is
  begin
    return '0';
  end function;

  function fun_MUX2x1 (Input0, Input1, CTRL : UX01) return UX01 is
  begin
    return '0';
  end function;

  function fun_MAJ23 (Input0, Input1, Input2 : UX01) return UX01 is
  begin
    return '0';
  end function;

  function fun_WiredX (Input0, Input1 : STD_ULOGIC) return STD_LOGIC is
  begin
    return '0';
  end function;

end package body STD_LOGIC_MISC;

-- Package body VITAL_PRIMITIVES of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

library IEEE;
use IEEE.STD_LOGIC_1164.all;
use IEEE.VITAL_Timing.all;

package body VITAL_Primitives is

  constant VitalDefDelay01 : VitalDelayType01 := (others => 0 ns);
  constant VitalDefDelay01Z : VitalDelayType01Z := (others => 0 ns);

  function VitalAND (
    constant Data      : in std_logic_vector;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalOR (
    constant Data      : in std_logic_vector;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalXOR (
    constant Data      : in std_logic_vector;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalNAND (
    constant Data      : in std_logic_vector;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalNOR (
    constant Data      : in std_logic_vector;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalXNOR (
    constant Data      : in std_logic_vector;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalAND2 (
    constant a, b : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalOR2 (
    constant a, b : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalXOR2 (
    constant a, b : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalNAND2 (
    constant a, b : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalNOR2 (
    constant a, b : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalXNOR2 (
    constant a, b : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalAND3 (
    constant a, b, c : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalOR3 (
    constant a, b, c : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalXOR3 (
    constant a, b, c : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalNAND3 (
    constant a, b, c : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalNOR3 (
    constant a, b, c : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalXNOR3 (
    constant a, b, c : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalAND4 (
    constant a, b, c, d : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalOR4 (
    constant a, b, c, d : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalXOR4 (
    constant a, b, c, d : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalNAND4 (
    constant a, b, c, d : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalNOR4 (
    constant a, b, c, d : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalXNOR4 (
    constant a, b, c, d : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalBUF (
    constant Data      : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalBUFIF0 (
    constant Data, Enable : in std_ulogic;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalBUFIF1 (
    constant Data, Enable : in std_ulogic;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalIDENT (
    constant Data      : in std_ulogic;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalINV (
    constant Data      : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalINVIF0 (
    constant Data, Enable : in std_ulogic;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalINVIF1 (
    constant Data, Enable : in std_ulogic;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalMUX (
    constant Data      : in std_logic_vector;
    constant dSelect   : in std_logic_vector;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalMUX2 (
    constant Data1, Data0 : in std_ulogic;
    constant dSelect      : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalMUX4 (
    constant Data      : in std_logic_vector4;
    constant dSelect   : in std_logic_vector2;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalMUX8 (
    constant Data      : in std_logic_vector8;
    constant dSelect   : in std_logic_vector3;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_ulogic is
    variable result : std_ulogic;
  begin
    return result;
  end function;

  function VitalDECODER (
    constant Data      : in std_logic_vector;
    constant Enable    : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_logic_vector is
  begin
    return (1 to 0 => '0');
  end function;

  function VitalDECODER2 (
    constant Data      : in std_ulogic;
    constant Enable    : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_logic_vector2 is
    variable result : std_logic_vector2;
  begin
    return result;
  end function;

  function VitalDECODER4 (
    constant Data      : in std_logic_vector2;
    constant Enable    : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_logic_vector4 is
    variable result : std_logic_vector4;
  begin
    return result;
  end function;

  function VitalDECODER8 (
    constant Data      : in std_logic_vector3;
    constant Enable    : in std_ulogic;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap)
    return std_logic_vector8 is
    variable result : std_logic_vector8;
  begin
    return result;
  end function;

  procedure VitalAND (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalOR (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalXOR (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalNAND (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalNOR (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalXNOR (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalAND2 (
    signal   q          : out std_ulogic;
    signal   a, b : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalOR2 (
    signal   q          : out std_ulogic;
    signal   a, b : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalXOR2 (
    signal   q          : out std_ulogic;
    signal   a, b : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalNAND2 (
    signal   q          : out std_ulogic;
    signal   a, b : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalNOR2 (
    signal   q          : out std_ulogic;
    signal   a, b : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalXNOR2 (
    signal   q          : out std_ulogic;
    signal   a, b : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalAND3 (
    signal   q          : out std_ulogic;
    signal   a, b, c : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalOR3 (
    signal   q          : out std_ulogic;
    signal   a, b, c : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalXOR3 (
    signal   q          : out std_ulogic;
    signal   a, b, c : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalNAND3 (
    signal   q          : out std_ulogic;
    signal   a, b, c : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalNOR3 (
    signal   q          : out std_ulogic;
    signal   a, b, c : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalXNOR3 (
    signal   q          : out std_ulogic;
    signal   a, b, c : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalAND4 (
    signal   q          : out std_ulogic;
    signal   a, b, c, d : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_d_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalOR4 (
    signal   q          : out std_ulogic;
    signal   a, b, c, d : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_d_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalXOR4 (
    signal   q          : out std_ulogic;
    signal   a, b, c, d : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_d_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalNAND4 (
    signal   q          : out std_ulogic;
    signal   a, b, c, d : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_d_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalNOR4 (
    signal   q          : out std_ulogic;
    signal   a, b, c, d : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_d_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalXNOR4 (
    signal   q          : out std_ulogic;
    signal   a, b, c, d : in  std_ulogic;
    constant tpd_a_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_b_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_c_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_d_q  : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalBUF (
    signal   q         : out std_ulogic;
    signal   a         : in  std_ulogic;
    constant tpd_a_q   : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalBUFIF0 (
    signal   q            : out std_ulogic;
    signal   Data         : in  std_ulogic;
    signal   Enable       : in  std_ulogic;
    constant tpd_data_q   : in  VitalDelayType01  := VitalDefDelay01;
    constant tpd_enable_q : in  VitalDelayType01Z := VitalDefDelay01Z;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap) is
  begin
  end procedure;

  procedure VitalBUFIF1 (
    signal   q            : out std_ulogic;
    signal   Data         : in  std_ulogic;
    signal   Enable       : in  std_ulogic;
    constant tpd_data_q   : in  VitalDelayType01  := VitalDefDelay01;
    constant tpd_enable_q : in  VitalDelayType01Z := VitalDefDelay01Z;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap) is
  begin
  end procedure;

  procedure VitalIDENT (
    signal   q         : out std_ulogic;
    signal   a         : in  std_ulogic;
    constant tpd_a_q   : in  VitalDelayType01Z := VitalDefDelay01Z;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap) is
  begin
  end procedure;

  procedure VitalINV (
    signal   q         : out std_ulogic;
    signal   a         : in  std_ulogic;
    constant tpd_a_q   : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalINVIF0 (
    signal   q            : out std_ulogic;
    signal   Data         : in  std_ulogic;
    signal   Enable       : in  std_ulogic;
    constant tpd_data_q   : in  VitalDelayType01  := VitalDefDelay01;
    constant tpd_enable_q : in  VitalDelayType01Z := VitalDefDelay01Z;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap) is
  begin
  end procedure;

  procedure VitalINVIF1 (
    signal   q            : out std_ulogic;
    signal   Data         : in  std_ulogic;
    signal   Enable       : in  std_ulogic;
    constant tpd_data_q   : in  VitalDelayType01  := VitalDefDelay01;
    constant tpd_enable_q : in  VitalDelayType01Z := VitalDefDelay01Z;
    constant ResultMap : in VitalResultZMapType := VitalDefaultResultZMap) is
  begin
  end procedure;

  procedure VitalMUX (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector;
    signal   dSel       : in  std_logic_vector;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant tpd_dsel_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalMUX2 (
    signal   q          : out std_ulogic;
    signal   d1, d0     : in  std_ulogic;
    signal   dSel       : in  std_ulogic;
    constant tpd_d1_q   : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_d0_q   : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_dsel_q : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalMUX4 (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector4;
    signal   dSel       : in  std_logic_vector2;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant tpd_dsel_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalMUX8 (
    signal   q          : out std_ulogic;
    signal   Data       : in  std_logic_vector8;
    signal   dSel       : in  std_logic_vector3;
    constant tpd_data_q : in  VitalDelayArrayType01;
    constant tpd_dsel_q : in  VitalDelayArrayType01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalDECODER (
    signal   q            : out std_logic_vector;
    signal   Data         : in  std_logic_vector;
    signal   Enable       : in  std_ulogic;
    constant tpd_data_q   : in  VitalDelayArrayType01;
    constant tpd_enable_q : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalDECODER2 (
    signal   q            : out std_logic_vector2;
    signal   Data         : in  std_ulogic;
    signal   Enable       : in  std_ulogic;
    constant tpd_data_q   : in  VitalDelayType01 := VitalDefDelay01;
    constant tpd_enable_q : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalDECODER4 (
    signal   q            : out std_logic_vector4;
    signal   Data         : in  std_logic_vector2;
    signal   Enable       : in  std_ulogic;
    constant tpd_data_q   : in  VitalDelayArrayType01;
    constant tpd_enable_q : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  procedure VitalDECODER8 (
    signal   q            : out std_logic_vector8;
    signal   Data         : in  std_logic_vector3;
    signal   Enable       : in  std_ulogic;
    constant tpd_data_q   : in  VitalDelayArrayType01;
    constant tpd_enable_q : in  VitalDelayType01 := VitalDefDelay01;
    constant ResultMap : in VitalResultMapType := VitalDefaultResultMap) is
  begin
  end procedure;

  function VitalTruthTable (
    constant TruthTable : in VitalTruthTableType;
    constant DataIn     : in std_logic_vector)
    return std_logic_vector is
  begin
    return (1 to 0 => '0');
  end function;

  function VitalTruthTable (
    constant TruthTable : in VitalTruthTableType;
    constant DataIn     : in std_logic_vector)
    return std_logic is
    variable result : std_logic;
  begin
    return result;
  end function;

  procedure VitalTruthTable (
    signal   Result     : out std_logic_vector;
    constant TruthTable : in  VitalTruthTableType;
    signal   DataIn     : in  std_logic_vector) is
  begin
  end procedure;

  procedure VitalTruthTable (
    signal   Result     : out std_logic;
    constant TruthTable : in  VitalTruthTableType;
    signal   DataIn     : in  std_logic_vector) is
  begin
  end procedure;

  procedure VitalStateTable (
    variable Result         : inout std_logic_vector;
    variable PreviousDataIn : inout std_logic_vector;
    constant StateTable     : in    VitalStateTableType;
    constant DataIn         : in    std_logic_vector;
    constant NumStates      : in    NATURAL) is
  begin
  end procedure;

  procedure VitalStateTable (
    variable Result         : inout std_logic;
    variable PreviousDataIn : inout std_logic_vector;
    constant StateTable     : in    VitalStateTableType;
    constant DataIn         : in    std_logic_vector) is
  begin
  end procedure;

  procedure VitalStateTable (
    signal   Result     : inout std_logic_vector;
    constant StateTable : in    VitalStateTableType;
    signal   DataIn     : in    std_logic_vector;
    constant NumStates  : in    NATURAL) is
  begin
  end procedure;

  procedure VitalStateTable (
    signal   Result     : inout std_logic;
    constant StateTable : in    VitalStateTableType;
    signal   DataIn     : in    std_logic_vector) is
  begin
  end procedure;

  procedure VitalResolve (
    signal q    : out std_ulogic;
    signal Data : in  std_logic_vector) is
  begin
  end procedure;

end package body VITAL_Primitives;

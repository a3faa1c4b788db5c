-- Package body VITAL_TIMING of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

library IEEE;
use IEEE.STD_LOGIC_1164.all;

package body VITAL_Timing is

  impure function VitalTimingDataInit return VitalTimingDataType is
    variable result : VitalTimingDataType;
  begin
    return result;
  end function;

  function VitalExtendToFillDelay (
    constant Delay : in VitalDelayType)
    return VitalDelayType01Z is
    variable result : VitalDelayType01Z;
  begin
    return result;
  end function;

  function VitalExtendToFillDelay (
    constant Delay : in VitalDelayType01)
    return VitalDelayType01Z is
    variable result : VitalDelayType01Z;
  begin
    return result;
  end function;

  function VitalExtendToFillDelay (
    constant Delay : in VitalDelayType01Z)
    return VitalDelayType01Z is
    variable result : VitalDelayType01Z;
  begin
    return result;
  end function;

  function VitalCalcDelay (
    constant NewVal : in std_ulogic := 'X';
    constant OldVal : in std_ulogic := 'X';
    constant Delay  : in VitalDelayType)
    return TIME is
    variable result : TIME;
  begin
    return result;
  end function;

  function VitalCalcDelay (
    constant NewVal : in std_ulogic := 'X';
    constant OldVal : in std_ulogic := 'X';
    constant Delay  : in VitalDelayType01)
    return TIME is
    variable result : TIME;
  begin
    return result;
  end function;

  function VitalCalcDelay (
    constant NewVal : in std_ulogic := 'X';
    constant OldVal : in std_ulogic := 'X';
    constant Delay  : in VitalDelayType01Z)
    return TIME is
    variable result : TIME;
  begin
    return result;
  end function;

  procedure VitalPathDelay (
    signal   OutSignal          : out   std_logic;
    variable GlitchData         : inout VitalGlitchDataType;
    constant OutSignalName      : in    STRING;
    constant OutTemp            : in    std_logic;
    constant Paths              : in    VitalPathArrayType;
    constant DefaultDelay       : in    VitalDelayType      := VitalZeroDelay;
    constant Mode               : in    VitalGlitchKindType := OnEvent;
    constant XOn                : in    BOOLEAN             := true;
    constant MsgOn              : in    BOOLEAN             := true;
    constant MsgSeverity        : in    SEVERITY_LEVEL      := WARNING;
    constant NegPreemptOn       : in    BOOLEAN             := false;
    constant IgnoreDefaultDelay : in    BOOLEAN             := false;
    constant RejectFastPath     : in    BOOLEAN             := false) is
  begin
  end procedure;

  procedure VitalPathDelay01 (
    signal   OutSignal          : out   std_logic;
    variable GlitchData         : inout VitalGlitchDataType;
    constant OutSignalName      : in    STRING;
    constant OutTemp            : in    std_logic;
    constant Paths              : in    VitalPathArray01Type;
    constant DefaultDelay       : in    VitalDelayType01    := VitalZeroDelay01;
    constant Mode               : in    VitalGlitchKindType := OnEvent;
    constant XOn                : in    BOOLEAN             := true;
    constant MsgOn              : in    BOOLEAN             := true;
    constant MsgSeverity        : in    SEVERITY_LEVEL      := WARNING;
    constant NegPreemptOn       : in    BOOLEAN             := false;
    constant IgnoreDefaultDelay : in    BOOLEAN             := false;
    constant RejectFastPath     : in    BOOLEAN             := false) is
  begin
  end procedure;

  procedure VitalPathDelay01Z (
    signal   OutSignal          : out   std_logic;
    variable GlitchData         : inout VitalGlitchDataType;
    constant OutSignalName      : in    STRING;
    constant OutTemp            : in    std_logic;
    constant Paths              : in    VitalPathArray01ZType;
    constant DefaultDelay       : in    VitalDelayType01Z   := VitalZeroDelay01Z;
    constant Mode               : in    VitalGlitchKindType := OnEvent;
    constant XOn                : in    BOOLEAN             := true;
    constant MsgOn              : in    BOOLEAN             := true;
    constant MsgSeverity        : in    SEVERITY_LEVEL      := WARNING;
    constant OutputMap          : in    VitalOutputMapType  := VitalDefaultOutputMap;
    constant NegPreemptOn       : in    BOOLEAN             := false;
    constant IgnoreDefaultDelay : in    BOOLEAN             := false;
    constant RejectFastPath     : in    BOOLEAN             := false) is
  begin
  end procedure;

  procedure VitalWireDelay (
    signal   OutSig : out std_ulogic;
    signal   InSig  : in  std_ulogic;
    constant twire  : in  VitalDelayType) is
  begin
  end procedure;

  procedure VitalWireDelay (
    signal   OutSig : out std_ulogic;
    signal   InSig  : in  std_ulogic;
    constant twire  : in  VitalDelayType01) is
  begin
  end procedure;

  procedure VitalWireDelay (
    signal   OutSig : out std_ulogic;
    signal   InSig  : in  std_ulogic;
    constant twire  : in  VitalDelayType01Z) is
  begin
  end procedure;

  procedure VitalSignalDelay (
    signal   OutSig : out std_ulogic;
    signal   InSig  : in  std_ulogic;
    constant dly    : in  TIME) is
  begin
  end procedure;

  procedure VitalSetupHoldCheck (
    variable Violation         : out   X01;
    variable TimingData        : inout VitalTimingDataType;
    signal   TestSignal        : in    std_ulogic;
    constant TestSignalName    : in    STRING         := "";
    constant TestDelay         : in    TIME           := 0 ns;
    signal   RefSignal         : in    std_ulogic;
    constant RefSignalName     : in    STRING         := "";
    constant RefDelay          : in    TIME           := 0 ns;
    constant SetupHigh         : in    TIME           := 0 ns;
    constant SetupLow          : in    TIME           := 0 ns;
    constant HoldHigh          : in    TIME           := 0 ns;
    constant HoldLow           : in    TIME           := 0 ns;
    constant CheckEnabled      : in    BOOLEAN        := true;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant HeaderMsg         : in    STRING         := " ";
    constant XOn               : in    BOOLEAN        := true;
    constant MsgOn             : in    BOOLEAN        := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant EnableSetupOnTest : in    BOOLEAN        := true;
    constant EnableSetupOnRef  : in    BOOLEAN        := true;
    constant EnableHoldOnRef   : in    BOOLEAN        := true;
    constant EnableHoldOnTest  : in    BOOLEAN        := true) is
  begin
  end procedure;

  procedure VitalSetupHoldCheck (
    variable Violation         : out   X01;
    variable TimingData        : inout VitalTimingDataType;
    signal   TestSignal        : in    std_logic_vector;
    constant TestSignalName    : in    STRING         := "";
    constant TestDelay         : in    TIME           := 0 ns;
    signal   RefSignal         : in    std_ulogic;
    constant RefSignalName     : in    STRING         := "";
    constant RefDelay          : in    TIME           := 0 ns;
    constant SetupHigh         : in    TIME           := 0 ns;
    constant SetupLow          : in    TIME           := 0 ns;
    constant HoldHigh          : in    TIME           := 0 ns;
    constant HoldLow           : in    TIME           := 0 ns;
    constant CheckEnabled      : in    BOOLEAN        := true;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant HeaderMsg         : in    STRING         := " ";
    constant XOn               : in    BOOLEAN        := true;
    constant MsgOn             : in    BOOLEAN        := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant EnableSetupOnTest : in    BOOLEAN        := true;
    constant EnableSetupOnRef  : in    BOOLEAN        := true;
    constant EnableHoldOnRef   : in    BOOLEAN        := true;
    constant EnableHoldOnTest  : in    BOOLEAN        := true) is
  begin
  end procedure;

  procedure VitalRecoveryRemovalCheck (
    variable Violation       : out   X01;
    variable TimingData      : inout VitalTimingDataType;
    signal   TestSignal      : in    std_ulogic;
    constant TestSignalName  : in    STRING         := "";
    constant TestDelay       : in    TIME           := 0 ns;
    signal   RefSignal       : in    std_ulogic;
    constant RefSignalName   : in    STRING         := "";
    constant RefDelay        : in    TIME           := 0 ns;
    constant Recovery        : in    TIME           := 0 ns;
    constant Removal         : in    TIME           := 0 ns;
    constant ActiveLow       : in    BOOLEAN        := true;
    constant CheckEnabled    : in    BOOLEAN        := true;
    constant RefTransition   : in    VitalEdgeSymbolType;
    constant HeaderMsg       : in    STRING         := " ";
    constant XOn             : in    BOOLEAN        := true;
    constant MsgOn           : in    BOOLEAN        := true;
    constant MsgSeverity     : in    SEVERITY_LEVEL := WARNING;
    constant EnableRecOnTest : in    BOOLEAN        := true;
    constant EnableRecOnRef  : in    BOOLEAN        := true;
    constant EnableRemOnRef  : in    BOOLEAN        := true;
    constant EnableRemOnTest : in    BOOLEAN        := true) is
  begin
  end procedure;

  procedure VitalPeriodPulseCheck (
    variable Violation      : out   X01;
    variable PeriodData     : inout VitalPeriodDataType;
    signal   TestSignal     : in    std_ulogic;
    constant TestSignalName : in    STRING         := "";
    constant TestDelay      : in    TIME           := 0 ns;
    constant Period         : in    TIME           := 0 ns;
    constant PulseWidthHigh : in    TIME           := 0 ns;
    constant PulseWidthLow  : in    TIME           := 0 ns;
    constant CheckEnabled   : in    BOOLEAN        := true;
    constant HeaderMsg      : in    STRING         := " ";
    constant XOn            : in    BOOLEAN        := true;
    constant MsgOn          : in    BOOLEAN        := true;
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING) is
  begin
  end procedure;

  procedure VitalInPhaseSkewCheck (
    variable Violation        : out   X01;
    variable SkewData         : inout VitalSkewDataType;
    signal   Signal1          : in    std_ulogic;
    constant Signal1Name      : in    STRING         := "";
    constant Signal1Delay     : in    TIME           := 0 ns;
    signal   Signal2          : in    std_ulogic;
    constant Signal2Name      : in    STRING         := "";
    constant Signal2Delay     : in    TIME           := 0 ns;
    constant SkewS1S2RiseRise : in    TIME           := TIME'high;
    constant SkewS2S1RiseRise : in    TIME           := TIME'high;
    constant SkewS1S2FallFall : in    TIME           := TIME'high;
    constant SkewS2S1FallFall : in    TIME           := TIME'high;
    constant CheckEnabled     : in    BOOLEAN        := true;
    constant XOn              : in    BOOLEAN        := true;
    constant MsgOn            : in    BOOLEAN        := true;
    constant MsgSeverity      : in    SEVERITY_LEVEL := WARNING;
    constant HeaderMsg        : in    STRING         := "";
    signal   Trigger          : inout std_ulogic) is
  begin
  end procedure;

  procedure VitalOutPhaseSkewCheck (
    variable Violation        : out   X01;
    variable SkewData         : inout VitalSkewDataType;
    signal   Signal1          : in    std_ulogic;
    constant Signal1Name      : in    STRING         := "";
    constant Signal1Delay     : in    TIME           := 0 ns;
    signal   Signal2          : in    std_ulogic;
    constant Signal2Name      : in    STRING         := "";
    constant Signal2Delay     : in    TIME           := 0 ns;
    constant SkewS1S2RiseFall : in    TIME           := TIME'high;
    constant SkewS2S1RiseFall : in    TIME           := TIME'high;
    constant SkewS1S2FallRise : in    TIME           := TIME'high;
    constant SkewS2S1FallRise : in    TIME           := TIME'high;
    constant CheckEnabled     : in    BOOLEAN        := true;
    constant XOn              : in    BOOLEAN        := true;
    constant MsgOn            : in    BOOLEAN        := true;
    constant MsgSeverity      : in    SEVERITY_LEVEL := WARNING;
    constant HeaderMsg        : in    STRING         := "";
    signal   Trigger          : inout std_ulogic) is
  begin
  end procedure;

end package body VITAL_Timing;

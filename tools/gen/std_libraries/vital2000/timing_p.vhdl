-- Package VITAL_TIMING of library ieee (VITAL 2000): delay types, path delays, glitch
-- handling and timing checks for ASIC cell models. Written for dulko from the
-- package's published interface.

library IEEE;
use IEEE.STD_LOGIC_1164.all;

package VITAL_Timing is

  type VitalTransitionType is (tr01, tr10, tr0z, trz1, tr1z, trz0,
                               tr0X, trx1, tr1x, trx0, trxz, trzx);

  subtype VitalDelayType is TIME;
  type VitalDelayType01 is array (VitalTransitionType range tr01 to tr10) of TIME;
  type VitalDelayType01Z is array (VitalTransitionType range tr01 to trz0) of TIME;
  type VitalDelayType01ZX is array (VitalTransitionType range tr01 to trzx) of TIME;

  type VitalDelayArrayType is array (NATURAL range <>) of VitalDelayType;
  type VitalDelayArrayType01 is array (NATURAL range <>) of VitalDelayType01;
  type VitalDelayArrayType01Z is array (NATURAL range <>) of VitalDelayType01Z;
  type VitalDelayArrayType01ZX is array (NATURAL range <>) of VitalDelayType01ZX;

  constant VitalZeroDelay : VitalDelayType := 0 ns;
  constant VitalZeroDelay01 : VitalDelayType01 := (0 ns, 0 ns);
  constant VitalZeroDelay01Z : VitalDelayType01Z := (others => 0 ns);
  constant VitalZeroDelay01ZX : VitalDelayType01ZX := (others => 0 ns);

  -- Marks a model as following the level 0 or level 1 modelling rules
  attribute VITAL_Level0 : BOOLEAN;
  attribute VITAL_Level1 : BOOLEAN;

  subtype std_logic_vector2 is std_logic_vector (1 downto 0);
  subtype std_logic_vector3 is std_logic_vector (2 downto 0);
  subtype std_logic_vector4 is std_logic_vector (3 downto 0);
  subtype std_logic_vector8 is std_logic_vector (7 downto 0);

  -- Strength mapping of outputs
  type VitalOutputMapType is array (std_ulogic) of std_ulogic;
  type VitalResultMapType is array (UX01) of std_ulogic;
  type VitalResultZMapType is array (UX01Z) of std_ulogic;

  constant VitalDefaultOutputMap : VitalOutputMapType := "UX01ZWLH-";
  constant VitalDefaultResultMap : VitalResultMapType := ('U', 'X', '0', '1');
  constant VitalDefaultResultZMap : VitalResultZMapType := ('U', 'X', '0', '1', 'Z');

  -- State of the timing checks
  type VitalTimeArrayT is array (INTEGER range <>) of TIME;
  type VitalTimeArrayPT is access VitalTimeArrayT;
  type VitalBoolArrayT is array (INTEGER range <>) of BOOLEAN;
  type VitalBoolArrayPT is access VitalBoolArrayT;
  type VitalLogicArrayPT is access std_logic_vector;

  type VitalTimingDataType is record
    NotFirstFlag : BOOLEAN;
    RefLast      : X01;
    RefTime      : TIME;
    HoldEn       : BOOLEAN;
    TestLast     : std_ulogic;
    TestTime     : TIME;
    SetupEn      : BOOLEAN;
    TestLastA    : VitalLogicArrayPT;
    TestTimeA    : VitalTimeArrayPT;
    HoldEnA      : VitalBoolArrayPT;
    SetupEnA     : VitalBoolArrayPT;
  end record;

  -- Impure: VHDL-2008 forbids a pure function a result with access subelements.
  impure function VitalTimingDataInit return VitalTimingDataType;

  type VitalPeriodDataType is record
    Last         : X01;
    Rise         : TIME;
    Fall         : TIME;
    NotFirstFlag : BOOLEAN;
  end record;

  constant VitalPeriodDataInit : VitalPeriodDataType := ('X', 0 ns, 0 ns, false);

  -- Glitch handling
  type VitalGlitchKindType is (OnEvent, OnDetect, VitalInertial, VitalTransport);

  type VitalGlitchDataType is record
    SchedTime  : TIME;
    GlitchTime : TIME;
    SchedValue : std_ulogic;
    LastValue  : std_ulogic;
  end record;

  type VitalGlitchDataArrayType is array (NATURAL range <>) of VitalGlitchDataType;

  -- Path delays: the time an input changed, the delay of the path and whether the
  -- path is sensitized
  type VitalPathType is record
    InputChangeTime : TIME;
    PathDelay       : VitalDelayType;
    PathCondition   : BOOLEAN;
  end record;

  type VitalPath01Type is record
    InputChangeTime : TIME;
    PathDelay       : VitalDelayType01;
    PathCondition   : BOOLEAN;
  end record;

  type VitalPath01ZType is record
    InputChangeTime : TIME;
    PathDelay       : VitalDelayType01Z;
    PathCondition   : BOOLEAN;
  end record;

  type VitalPathArrayType is array (NATURAL range <>) of VitalPathType;
  type VitalPathArray01Type is array (NATURAL range <>) of VitalPath01Type;
  type VitalPathArray01ZType is array (NATURAL range <>) of VitalPath01ZType;

  -- Symbols of truth and state tables, and of the edges of timing checks
  type VitalTableSymbolType is (
    '/',  -- 0 -> 1
    '\',  -- 1 -> 0
    'P',  -- any edge to 1
    'N',  -- any edge to 0
    'r',  -- 0 -> X
    'f',  -- 1 -> X
    'p',  -- any edge from 0
    'n',  -- any edge from 1
    'R',  -- any rising edge
    'F',  -- any falling edge
    '^',  -- X -> 1
    'v',  -- X -> 0
    'E',  -- any edge from X
    'A',  -- rising edge to or from X
    'D',  -- falling edge to or from X
    '*',  -- any edge
    'X',  -- unknown level
    '0',  -- low level
    '1',  -- high level
    '-',  -- any level
    'B',  -- 0 or 1
    'Z',  -- high impedance
    'S'   -- steady value
  );

  subtype VitalEdgeSymbolType is VitalTableSymbolType range '/' to '*';

  -- Skew checks
  type VitalSkewExpectedType is (none, s1r, s1f, s2r, s2f);

  type VitalSkewDataType is record
    ExpectedType : VitalSkewExpectedType;
    Signal1Old1  : TIME;
    Signal2Old1  : TIME;
    Signal1Old2  : TIME;
    Signal2Old2  : TIME;
  end record;

  constant VitalSkewDataInit : VitalSkewDataType := (none, 0 ns, 0 ns, 0 ns, 0 ns);

  -- Delays of every transition from a simpler delay
  function VitalExtendToFillDelay (
    constant Delay : in VitalDelayType)
    return VitalDelayType01Z;
  function VitalExtendToFillDelay (
    constant Delay : in VitalDelayType01)
    return VitalDelayType01Z;
  function VitalExtendToFillDelay (
    constant Delay : in VitalDelayType01Z)
    return VitalDelayType01Z;

  -- The delay of the transition from OldVal to NewVal
  function VitalCalcDelay (
    constant NewVal : in std_ulogic := 'X';
    constant OldVal : in std_ulogic := 'X';
    constant Delay  : in VitalDelayType)
    return TIME;
  function VitalCalcDelay (
    constant NewVal : in std_ulogic := 'X';
    constant OldVal : in std_ulogic := 'X';
    constant Delay  : in VitalDelayType01)
    return TIME;
  function VitalCalcDelay (
    constant NewVal : in std_ulogic := 'X';
    constant OldVal : in std_ulogic := 'X';
    constant Delay  : in VitalDelayType01Z)
    return TIME;

  -- Schedules an output over the sensitized path with the least delay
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
    constant RejectFastPath     : in    BOOLEAN             := false);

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
    constant RejectFastPath     : in    BOOLEAN             := false);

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
    constant RejectFastPath     : in    BOOLEAN             := false);

  -- Wire and signal delays
  procedure VitalWireDelay (
    signal   OutSig : out std_ulogic;
    signal   InSig  : in  std_ulogic;
    constant twire  : in  VitalDelayType);
  procedure VitalWireDelay (
    signal   OutSig : out std_ulogic;
    signal   InSig  : in  std_ulogic;
    constant twire  : in  VitalDelayType01);
  procedure VitalWireDelay (
    signal   OutSig : out std_ulogic;
    signal   InSig  : in  std_ulogic;
    constant twire  : in  VitalDelayType01Z);

  procedure VitalSignalDelay (
    signal   OutSig : out std_ulogic;
    signal   InSig  : in  std_ulogic;
    constant dly    : in  TIME);

  -- Timing checks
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
    constant EnableHoldOnTest  : in    BOOLEAN        := true);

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
    constant EnableHoldOnTest  : in    BOOLEAN        := true);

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
    constant EnableRemOnTest : in    BOOLEAN        := true);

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
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING);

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
    signal   Trigger          : inout std_ulogic);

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
    signal   Trigger          : inout std_ulogic);

end package VITAL_Timing;

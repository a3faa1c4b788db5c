-- Package VITAL_MEMORY of library ieee (VITAL 2000): path delays, timing checks and
-- table-driven behaviour of memory models: memory arrays, port modes, cross-port
-- contention and timing violations. Written for dulko from the package's published
-- interface.

library IEEE;
use IEEE.STD_LOGIC_1164.all;
use IEEE.VITAL_Timing.all;
use IEEE.VITAL_Primitives.all;

library STD;
use STD.TEXTIO.all;

package VITAL_Memory is

  -- Timing

  type VitalMemoryArcType is (ParallelArc, CrossArc, SubwordArc);
  type OutputRetainBehaviorType is (BitCorrupt, WordCorrupt);
  type VitalMemoryMsgFormatType is (Vector, Scalar, VectorEnum);

  type X01ArrayT is array (NATURAL range <>) of X01;
  type X01ArrayPT is access X01ArrayT;
  type VitalMemoryViolationType is access X01ArrayT;

  constant DefaultNumBitsPerSubword : INTEGER := -1;

  -- Path delay and schedule of one output bit
  type VitalMemoryScheduleDataType is record
    OutputData        : std_ulogic;
    NumBitsPerSubWord : INTEGER;
    ScheduleTime      : TIME;
    ScheduleValue     : std_ulogic;
    LastOutputValue   : std_ulogic;
    PropDelay         : TIME;
    OutputRetainDelay : TIME;
    InputAge          : TIME;
  end record;

  type VitalMemoryTimingDataType is record
    NotFirstFlag : BOOLEAN;
    RefLast      : X01;
    RefTime      : TIME;
    HoldEn       : BOOLEAN;
    TestLast     : std_ulogic;
    TestTime     : TIME;
    SetupEn      : BOOLEAN;
    TestLastA    : VitalLogicArrayPT;
    TestTimeA    : VitalTimeArrayPT;
    RefLastA     : X01ArrayPT;
    RefTimeA     : VitalTimeArrayPT;
    HoldEnA      : VitalBoolArrayPT;
    SetupEnA     : VitalBoolArrayPT;
  end record;

  type VitalPeriodDataArrayType is array (NATURAL range <>) of VitalPeriodDataType;

  -- Path delays and schedules of an output vector
  type VitalMemoryScheduleDataVectorType is array (NATURAL range <>)
    of VitalMemoryScheduleDataType;

  -- The run-time mode of a port's sub-words
  type VitalPortStateType is (UNDEF, READ, WRITE, CORRUPT, HIGHZ);

  type VitalPortFlagType is record
    MemoryCurrent  : VitalPortStateType;
    MemoryPrevious : VitalPortStateType;
    DataCurrent    : VitalPortStateType;
    DataPrevious   : VitalPortStateType;
    OutputDisable  : BOOLEAN;
  end record;

  constant VitalDefaultPortFlag : VitalPortFlagType := (
    MemoryCurrent  => READ,
    MemoryPrevious => UNDEF,
    DataCurrent    => READ,
    DataPrevious   => UNDEF,
    OutputDisable  => false);

  type VitalPortFlagVectorType is array (NATURAL range <>) of VitalPortFlagType;

  procedure VitalMemoryInitPathDelay (
    variable ScheduleDataArray : inout VitalMemoryScheduleDataVectorType;
    variable OutputDataArray   : in    STD_LOGIC_VECTOR;
    constant NumBitsPerSubWord : in    INTEGER := DefaultNumBitsPerSubword);
  procedure VitalMemoryInitPathDelay (
    variable ScheduleData : inout VitalMemoryScheduleDataType;
    variable OutputData   : in    STD_ULOGIC);

  -- Adds the delay of one input's paths to the schedule of an output bit or vector
  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelay            : in    VitalDelayType;
    constant PathCondition        : in    BOOLEAN := true);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant PathCondition        : in    BOOLEAN := true);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant PathConditionArray   : in    VitalBoolArrayT);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant PathCondition        : in    BOOLEAN := true);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathCondition        : in    BOOLEAN := true);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathConditionArray   : in    VitalBoolArrayT);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelay            : in    VitalDelayType01;
    constant PathCondition        : in    BOOLEAN := true);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant PathCondition        : in    BOOLEAN := true);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant PathConditionArray   : in    VitalBoolArrayT);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant PathCondition        : in    BOOLEAN := true);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathCondition        : in    BOOLEAN := true);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathConditionArray   : in    VitalBoolArrayT);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelay            : in    VitalDelayType01Z;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant PathConditionArray   : in    VitalBoolArrayT;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathConditionArray   : in    VitalBoolArrayT;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelay            : in    VitalDelayType01ZX;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant PathConditionArray   : in    VitalBoolArrayT;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt);
  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathConditionArray   : in    VitalBoolArrayT;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt);

  -- Schedules an output bit or vector from its path delays
  procedure VitalMemorySchedulePathDelay (
    signal   OutSignal         : out   std_logic_vector;
    constant OutputSignalName  : in    STRING             := "";
    constant PortFlag          : in    VitalPortFlagType  := VitalDefaultPortFlag;
    constant OutputMap         : in    VitalOutputMapType := VitalDefaultOutputMap;
    variable ScheduleDataArray : inout VitalMemoryScheduleDataVectorType);
  procedure VitalMemorySchedulePathDelay (
    signal   OutSignal         : out   std_logic_vector;
    constant OutputSignalName  : in    STRING             := "";
    constant PortFlag          : in    VitalPortFlagVectorType;
    constant OutputMap         : in    VitalOutputMapType := VitalDefaultOutputMap;
    variable ScheduleDataArray : inout VitalMemoryScheduleDataVectorType);
  procedure VitalMemorySchedulePathDelay (
    signal   OutSignal        : out   std_ulogic;
    constant OutputSignalName : in    STRING             := "";
    constant PortFlag         : in    VitalPortFlagType  := VitalDefaultPortFlag;
    constant OutputMap        : in    VitalOutputMapType := VitalDefaultOutputMap;
    variable ScheduleData     : inout VitalMemoryScheduleDataType);

  -- Setup and hold checks of vectors
  procedure VitalMemorySetupHoldCheck (
    variable Violation         : out   X01ArrayT;
    variable TimingData        : inout VitalMemoryTimingDataType;
    signal   TestSignal        : in    std_ulogic;
    constant TestSignalName    : in    STRING := "";
    constant TestDelay         : in    TIME := 0 ns;
    signal   RefSignal         : in    std_logic_vector;
    constant RefSignalName     : in    STRING := "";
    constant RefDelay          : in    VitalDelayArrayType;
    constant SetupHigh         : in    VitalDelayArrayType;
    constant SetupLow          : in    VitalDelayArrayType;
    constant HoldHigh          : in    VitalDelayArrayType;
    constant HoldLow           : in    VitalDelayArrayType;
    constant CheckEnabled      : in    BOOLEAN := true;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant HeaderMsg         : in    STRING := " ";
    constant XOn               : in    BOOLEAN := true;
    constant MsgOn             : in    BOOLEAN := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant EnableSetupOnTest : in    BOOLEAN := true;
    constant EnableSetupOnRef  : in    BOOLEAN := true;
    constant EnableHoldOnRef   : in    BOOLEAN := true;
    constant EnableHoldOnTest  : in    BOOLEAN := true);
  procedure VitalMemorySetupHoldCheck (
    variable Violation         : out   X01ArrayT;
    variable TimingData        : inout VitalMemoryTimingDataType;
    signal   TestSignal        : in    std_logic_vector;
    constant TestSignalName    : in    STRING := "";
    constant TestDelay         : in    VitalDelayArrayType;
    signal   RefSignal         : in    std_ulogic;
    constant RefSignalName     : in    STRING := "";
    constant RefDelay          : in    TIME := 0 ns;
    constant SetupHigh         : in    VitalDelayArrayType;
    constant SetupLow          : in    VitalDelayArrayType;
    constant HoldHigh          : in    VitalDelayArrayType;
    constant HoldLow           : in    VitalDelayArrayType;
    constant CheckEnabled      : in    BOOLEAN := true;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant HeaderMsg         : in    STRING := " ";
    constant XOn               : in    BOOLEAN := true;
    constant MsgOn             : in    BOOLEAN := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant MsgFormat         : in    VitalMemoryMsgFormatType;
    constant EnableSetupOnTest : in    BOOLEAN := true;
    constant EnableSetupOnRef  : in    BOOLEAN := true;
    constant EnableHoldOnRef   : in    BOOLEAN := true;
    constant EnableHoldOnTest  : in    BOOLEAN := true);
  procedure VitalMemorySetupHoldCheck (
    variable Violation         : out   X01ArrayT;
    variable TimingData        : inout VitalMemoryTimingDataType;
    signal   TestSignal        : in    std_logic_vector;
    constant TestSignalName    : in    STRING := "";
    constant TestDelay         : in    VitalDelayArrayType;
    signal   RefSignal         : in    std_logic_vector;
    constant RefSignalName     : in    STRING := "";
    constant RefDelay          : in    VitalDelayArrayType;
    constant SetupHigh         : in    VitalDelayArrayType;
    constant SetupLow          : in    VitalDelayArrayType;
    constant HoldHigh          : in    VitalDelayArrayType;
    constant HoldLow           : in    VitalDelayArrayType;
    constant CheckEnabled      : in    BOOLEAN := true;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant ArcType           : in    VitalMemoryArcType := CrossArc;
    constant HeaderMsg         : in    STRING := " ";
    constant XOn               : in    BOOLEAN := true;
    constant MsgOn             : in    BOOLEAN := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant MsgFormat         : in    VitalMemoryMsgFormatType;
    constant EnableSetupOnTest : in    BOOLEAN := true;
    constant EnableSetupOnRef  : in    BOOLEAN := true;
    constant EnableHoldOnRef   : in    BOOLEAN := true;
    constant EnableHoldOnTest  : in    BOOLEAN := true);
  procedure VitalMemorySetupHoldCheck (
    variable Violation         : out   X01ArrayT;
    variable TimingData        : inout VitalMemoryTimingDataType;
    signal   TestSignal        : in    std_logic_vector;
    constant TestSignalName    : in    STRING := "";
    constant TestDelay         : in    VitalDelayArrayType;
    signal   RefSignal         : in    std_ulogic;
    constant RefSignalName     : in    STRING := "";
    constant RefDelay          : in    TIME := 0 ns;
    constant SetupHigh         : in    VitalDelayArrayType;
    constant SetupLow          : in    VitalDelayArrayType;
    constant HoldHigh          : in    VitalDelayArrayType;
    constant HoldLow           : in    VitalDelayArrayType;
    constant CheckEnabled      : in    VitalBoolArrayT;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant NumBitsPerSubWord : in    INTEGER := 1;
    constant HeaderMsg         : in    STRING := " ";
    constant XOn               : in    BOOLEAN := true;
    constant MsgOn             : in    BOOLEAN := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant MsgFormat         : in    VitalMemoryMsgFormatType;
    constant EnableSetupOnTest : in    BOOLEAN := true;
    constant EnableSetupOnRef  : in    BOOLEAN := true;
    constant EnableHoldOnRef   : in    BOOLEAN := true;
    constant EnableHoldOnTest  : in    BOOLEAN := true);
  procedure VitalMemorySetupHoldCheck (
    variable Violation         : out   X01ArrayT;
    variable TimingData        : inout VitalMemoryTimingDataType;
    signal   TestSignal        : in    std_logic_vector;
    constant TestSignalName    : in    STRING := "";
    constant TestDelay         : in    VitalDelayArrayType;
    signal   RefSignal         : in    std_logic_vector;
    constant RefSignalName     : in    STRING := "";
    constant RefDelay          : in    VitalDelayArrayType;
    constant SetupHigh         : in    VitalDelayArrayType;
    constant SetupLow          : in    VitalDelayArrayType;
    constant HoldHigh          : in    VitalDelayArrayType;
    constant HoldLow           : in    VitalDelayArrayType;
    constant CheckEnabled      : in    VitalBoolArrayT;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant ArcType           : in    VitalMemoryArcType := CrossArc;
    constant NumBitsPerSubWord : in    INTEGER := 1;
    constant HeaderMsg         : in    STRING := " ";
    constant XOn               : in    BOOLEAN := true;
    constant MsgOn             : in    BOOLEAN := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant MsgFormat         : in    VitalMemoryMsgFormatType;
    constant EnableSetupOnTest : in    BOOLEAN := true;
    constant EnableSetupOnRef  : in    BOOLEAN := true;
    constant EnableHoldOnRef   : in    BOOLEAN := true;
    constant EnableHoldOnTest  : in    BOOLEAN := true);
  procedure VitalMemorySetupHoldCheck (
    variable Violation         : out   X01;
    variable TimingData        : inout VitalMemoryTimingDataType;
    signal   TestSignal        : in    std_logic_vector;
    constant TestSignalName    : in    STRING := "";
    constant TestDelay         : in    VitalDelayArrayType;
    signal   RefSignal         : in    std_ulogic;
    constant RefSignalName     : in    STRING := "";
    constant RefDelay          : in    TIME := 0 ns;
    constant SetupHigh         : in    VitalDelayArrayType;
    constant SetupLow          : in    VitalDelayArrayType;
    constant HoldHigh          : in    VitalDelayArrayType;
    constant HoldLow           : in    VitalDelayArrayType;
    constant CheckEnabled      : in    BOOLEAN := true;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant HeaderMsg         : in    STRING := " ";
    constant XOn               : in    BOOLEAN := true;
    constant MsgOn             : in    BOOLEAN := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant MsgFormat         : in    VitalMemoryMsgFormatType;
    constant EnableSetupOnTest : in    BOOLEAN := true;
    constant EnableSetupOnRef  : in    BOOLEAN := true;
    constant EnableHoldOnRef   : in    BOOLEAN := true;
    constant EnableHoldOnTest  : in    BOOLEAN := true);
  procedure VitalMemorySetupHoldCheck (
    variable Violation         : out   X01;
    variable TimingData        : inout VitalMemoryTimingDataType;
    signal   TestSignal        : in    std_logic_vector;
    constant TestSignalName    : in    STRING := "";
    constant TestDelay         : in    VitalDelayArrayType;
    signal   RefSignal         : in    std_logic_vector;
    constant RefSignalName     : in    STRING := "";
    constant RefDelay          : in    VitalDelayArrayType;
    constant SetupHigh         : in    VitalDelayArrayType;
    constant SetupLow          : in    VitalDelayArrayType;
    constant HoldHigh          : in    VitalDelayArrayType;
    constant HoldLow           : in    VitalDelayArrayType;
    constant CheckEnabled      : in    BOOLEAN := true;
    constant RefTransition     : in    VitalEdgeSymbolType;
    constant ArcType           : in    VitalMemoryArcType := CrossArc;
    constant HeaderMsg         : in    STRING := " ";
    constant XOn               : in    BOOLEAN := true;
    constant MsgOn             : in    BOOLEAN := true;
    constant MsgSeverity       : in    SEVERITY_LEVEL := WARNING;
    constant MsgFormat         : in    VitalMemoryMsgFormatType;
    constant EnableSetupOnTest : in    BOOLEAN := true;
    constant EnableSetupOnRef  : in    BOOLEAN := true;
    constant EnableHoldOnRef   : in    BOOLEAN := true;
    constant EnableHoldOnTest  : in    BOOLEAN := true);

  procedure VitalMemoryPeriodPulseCheck (
    variable Violation      : out   X01ArrayT;
    variable PeriodData     : inout VitalPeriodDataArrayType;
    signal   TestSignal     : in    std_logic_vector;
    constant TestSignalName : in    STRING := "";
    constant TestDelay      : in    VitalDelayArrayType;
    constant Period         : in    VitalDelayArrayType;
    constant PulseWidthHigh : in    VitalDelayArrayType;
    constant PulseWidthLow  : in    VitalDelayArrayType;
    constant CheckEnabled   : in    BOOLEAN := true;
    constant HeaderMsg      : in    STRING := " ";
    constant XOn            : in    BOOLEAN := true;
    constant MsgOn          : in    BOOLEAN := true;
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING;
    constant MsgFormat      : in    VitalMemoryMsgFormatType);
  procedure VitalMemoryPeriodPulseCheck (
    variable Violation      : out   X01;
    variable PeriodData     : inout VitalPeriodDataArrayType;
    signal   TestSignal     : in    std_logic_vector;
    constant TestSignalName : in    STRING := "";
    constant TestDelay      : in    VitalDelayArrayType;
    constant Period         : in    VitalDelayArrayType;
    constant PulseWidthHigh : in    VitalDelayArrayType;
    constant PulseWidthLow  : in    VitalDelayArrayType;
    constant CheckEnabled   : in    BOOLEAN := true;
    constant HeaderMsg      : in    STRING := " ";
    constant XOn            : in    BOOLEAN := true;
    constant MsgOn          : in    BOOLEAN := true;
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING;
    constant MsgFormat      : in    VitalMemoryMsgFormatType);

  -- Functionality

  type MemoryWordType is array (NATURAL range <>) of UX01;
  type MemoryWordPtr is access MemoryWordType;

  type MemoryArrayType is array (NATURAL range <>) of MemoryWordPtr;
  type MemoryArrayPtrType is access MemoryArrayType;

  type VitalMemoryArrayRecType is record
    NoOfWords          : POSITIVE;
    NoOfBitsPerWord    : POSITIVE;
    NoOfBitsPerSubWord : POSITIVE;
    NoOfBitsPerEnable  : POSITIVE;
    MemoryArrayPtr     : MemoryArrayPtrType;
  end record;

  type VitalMemoryDataType is access VitalMemoryArrayRecType;

  type VitalTimingDataVectorType is array (NATURAL range <>) of VitalTimingDataType;

  type VitalMemoryViolFlagSizeType is array (NATURAL range <>) of INTEGER;

  -- Symbols of memory tables; the order from '/' to 'S' is that of the edge and level
  -- symbols of the timing package
  type VitalMemorySymbolType is (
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
    'S',  -- steady value
    'g',  -- good address, no transition
    'u',  -- unknown address, no transition
    'i',  -- invalid address, no transition
    'G',  -- good address, with transition
    'U',  -- unknown address, with transition
    'I',  -- invalid address, with transition
    'w',  -- write data to the memory
    's',  -- keep the memory contents
    'c',  -- corrupt the whole memory with X
    'l',  -- corrupt a word of the memory with X
    'd',  -- corrupt one bit of the memory with X
    'e',  -- corrupt a word with X where the data input is
    'C',  -- corrupt a sub-word of the whole memory with X
    'L',  -- corrupt a sub-word of the memory with X
    'M',  -- implicit read of data from the memory
    'm',  -- read data from the memory
    't'   -- pass the data input straight through
  );

  type VitalMemoryTableType is array (NATURAL range <>, NATURAL range <>)
    of VitalMemorySymbolType;

  type VitalPortType is (UNDEF, READ, WRITE, RDNWR);

  type VitalCrossPortModeType is (
    CpRead,
    WriteContention,
    ReadWriteContention,
    CpReadAndWriteContention,
    CpReadAndReadContention);

  subtype VitalAddressValueType is INTEGER;
  type VitalAddressValueVectorType is array (NATURAL range <>) of VitalAddressValueType;

  -- The memory array, optionally loaded from a file
  impure function VitalDeclareMemory (
    constant NoOfWords          : in POSITIVE;
    constant NoOfBitsPerWord    : in POSITIVE;
    constant NoOfBitsPerSubWord : in POSITIVE;
    constant MemoryLoadFile     : in STRING  := "";
    constant BinaryLoadFile     : in BOOLEAN := false)
    return VitalMemoryDataType;
  impure function VitalDeclareMemory (
    constant NoOfWords       : in POSITIVE;
    constant NoOfBitsPerWord : in POSITIVE;
    constant MemoryLoadFile  : in STRING  := "";
    constant BinaryLoadFile  : in BOOLEAN := false)
    return VitalMemoryDataType;

  -- One port's behaviour from a memory table
  procedure VitalMemoryTable (
    variable DataOutBus     : inout std_logic_vector;
    variable MemoryData     : inout VitalMemoryDataType;
    variable PrevControls   : inout std_logic_vector;
    variable PrevDataInBus  : inout std_logic_vector;
    variable PrevAddressBus : inout std_logic_vector;
    variable PortFlag       : inout VitalPortFlagVectorType;
    constant Controls       : in    std_logic_vector;
    constant DataInBus      : in    std_logic_vector;
    constant AddressBus     : in    std_logic_vector;
    variable AddressValue   : inout VitalAddressValueType;
    constant MemoryTable    : in    VitalMemoryTableType;
    constant PortType       : in    VitalPortType  := UNDEF;
    constant PortName       : in    STRING         := "";
    constant HeaderMsg      : in    STRING         := "";
    constant MsgOn          : in    BOOLEAN        := true;
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING);
  procedure VitalMemoryTable (
    variable DataOutBus     : inout std_logic_vector;
    variable MemoryData     : inout VitalMemoryDataType;
    variable PrevControls   : inout std_logic_vector;
    variable PrevEnableBus  : inout std_logic_vector;
    variable PrevDataInBus  : inout std_logic_vector;
    variable PrevAddressBus : inout std_logic_vector;
    variable PortFlagArray  : inout VitalPortFlagVectorType;
    constant Controls       : in    std_logic_vector;
    constant EnableBus      : in    std_logic_vector;
    constant DataInBus      : in    std_logic_vector;
    constant AddressBus     : in    std_logic_vector;
    variable AddressValue   : inout VitalAddressValueType;
    constant MemoryTable    : in    VitalMemoryTableType;
    constant PortType       : in    VitalPortType  := UNDEF;
    constant PortName       : in    STRING         := "";
    constant HeaderMsg      : in    STRING         := "";
    constant MsgOn          : in    BOOLEAN        := true;
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING);

  -- Contention between ports
  procedure VitalMemoryCrossPorts (
    variable DataOutBus            : inout std_logic_vector;
    variable MemoryData            : inout VitalMemoryDataType;
    variable SamePortFlag          : inout VitalPortFlagVectorType;
    constant SamePortAddressValue  : in    VitalAddressValueType;
    constant CrossPortFlagArray    : in    VitalPortFlagVectorType;
    constant CrossPortAddressArray : in    VitalAddressValueVectorType;
    constant CrossPortMode         : in    VitalCrossPortModeType := CpReadAndWriteContention;
    constant PortName              : in    STRING                 := "";
    constant HeaderMsg             : in    STRING                 := "";
    constant MsgOn                 : in    BOOLEAN                := true);
  procedure VitalMemoryCrossPorts (
    variable MemoryData            : inout VitalMemoryDataType;
    constant CrossPortFlagArray    : in    VitalPortFlagVectorType;
    constant CrossPortAddressArray : in    VitalAddressValueVectorType;
    constant HeaderMsg             : in    STRING  := "";
    constant MsgOn                 : in    BOOLEAN := true);

  -- The effect of timing violations from a violation table
  procedure VitalMemoryViolation (
    variable DataOutBus          : inout std_logic_vector;
    variable MemoryData          : inout VitalMemoryDataType;
    variable PortFlag            : inout VitalPortFlagVectorType;
    constant DataInBus           : in    std_logic_vector;
    constant AddressValue        : in    VitalAddressValueType;
    constant ViolationFlags      : in    std_logic_vector;
    constant ViolationFlagsArray : in    X01ArrayT;
    constant ViolationSizesArray : in    VitalMemoryViolFlagSizeType;
    constant ViolationTable      : in    VitalMemoryTableType;
    constant PortType            : in    VitalPortType;
    constant PortName            : in    STRING         := "";
    constant HeaderMsg           : in    STRING         := "";
    constant MsgOn               : in    BOOLEAN        := true;
    constant MsgSeverity         : in    SEVERITY_LEVEL := WARNING);
  procedure VitalMemoryViolation (
    variable DataOutBus     : inout std_logic_vector;
    variable MemoryData     : inout VitalMemoryDataType;
    variable PortFlag       : inout VitalPortFlagVectorType;
    constant DataInBus      : in    std_logic_vector;
    constant AddressValue   : in    VitalAddressValueType;
    constant ViolationFlags : in    std_logic_vector;
    constant ViolationTable : in    VitalMemoryTableType;
    constant PortType       : in    VitalPortType;
    constant PortName       : in    STRING         := "";
    constant HeaderMsg      : in    STRING         := "";
    constant MsgOn          : in    BOOLEAN        := true;
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING);

end package VITAL_Memory;

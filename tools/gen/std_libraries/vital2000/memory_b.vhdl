-- Package body VITAL_MEMORY of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

library IEEE;
use IEEE.STD_LOGIC_1164.all;
use IEEE.VITAL_Timing.all;
use IEEE.VITAL_Primitives.all;
library STD;
use STD.TEXTIO.all;

package body VITAL_Memory is

  procedure VitalMemoryInitPathDelay (
    variable ScheduleDataArray : inout VitalMemoryScheduleDataVectorType;
    variable OutputDataArray   : in    STD_LOGIC_VECTOR;
    constant NumBitsPerSubWord : in    INTEGER := DefaultNumBitsPerSubword) is
  begin
  end procedure;

  procedure VitalMemoryInitPathDelay (
    variable ScheduleData : inout VitalMemoryScheduleDataType;
    variable OutputData   : in    STD_ULOGIC) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelay            : in    VitalDelayType;
    constant PathCondition        : in    BOOLEAN := true) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant PathCondition        : in    BOOLEAN := true) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant PathConditionArray   : in    VitalBoolArrayT) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant PathCondition        : in    BOOLEAN := true) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathCondition        : in    BOOLEAN := true) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathConditionArray   : in    VitalBoolArrayT) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelay            : in    VitalDelayType01;
    constant PathCondition        : in    BOOLEAN := true) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant PathCondition        : in    BOOLEAN := true) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant PathConditionArray   : in    VitalBoolArrayT) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant PathCondition        : in    BOOLEAN := true) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathCondition        : in    BOOLEAN := true) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathConditionArray   : in    VitalBoolArrayT) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelay            : in    VitalDelayType01Z;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant PathConditionArray   : in    VitalBoolArrayT;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01Z;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathConditionArray   : in    VitalBoolArrayT;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelay            : in    VitalDelayType01ZX;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_ULOGIC;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTime      : inout TIME;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant PathConditionArray   : in    VitalBoolArrayT;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleData         : inout VitalMemoryScheduleDataType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathCondition        : in    BOOLEAN := true;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt) is
  begin
  end procedure;

  procedure VitalMemoryAddPathDelay (
    variable ScheduleDataArray    : inout VitalMemoryScheduleDataVectorType;
    signal   InputSignal          : in    STD_LOGIC_VECTOR;
    constant OutputSignalName     : in    STRING := "";
    variable InputChangeTimeArray : inout VitalTimeArrayT;
    constant PathDelayArray       : in    VitalDelayArrayType01ZX;
    constant ArcType              : in    VitalMemoryArcType := CrossArc;
    constant PathConditionArray   : in    VitalBoolArrayT;
    constant OutputRetainFlag     : in    BOOLEAN := false;
    constant OutputRetainBehavior : in    OutputRetainBehaviorType := BitCorrupt) is
  begin
  end procedure;

  procedure VitalMemorySchedulePathDelay (
    signal   OutSignal         : out   std_logic_vector;
    constant OutputSignalName  : in    STRING             := "";
    constant PortFlag          : in    VitalPortFlagType  := VitalDefaultPortFlag;
    constant OutputMap         : in    VitalOutputMapType := VitalDefaultOutputMap;
    variable ScheduleDataArray : inout VitalMemoryScheduleDataVectorType) is
  begin
  end procedure;

  procedure VitalMemorySchedulePathDelay (
    signal   OutSignal         : out   std_logic_vector;
    constant OutputSignalName  : in    STRING             := "";
    constant PortFlag          : in    VitalPortFlagVectorType;
    constant OutputMap         : in    VitalOutputMapType := VitalDefaultOutputMap;
    variable ScheduleDataArray : inout VitalMemoryScheduleDataVectorType) is
  begin
  end procedure;

  procedure VitalMemorySchedulePathDelay (
    signal   OutSignal        : out   std_ulogic;
    constant OutputSignalName : in    STRING             := "";
    constant PortFlag         : in    VitalPortFlagType  := VitalDefaultPortFlag;
    constant OutputMap        : in    VitalOutputMapType := VitalDefaultOutputMap;
    variable ScheduleData     : inout VitalMemoryScheduleDataType) is
  begin
  end procedure;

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
    constant EnableHoldOnTest  : in    BOOLEAN := true) is
  begin
  end procedure;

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
    constant EnableHoldOnTest  : in    BOOLEAN := true) is
  begin
  end procedure;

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
    constant EnableHoldOnTest  : in    BOOLEAN := true) is
  begin
  end procedure;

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
    constant EnableHoldOnTest  : in    BOOLEAN := true) is
  begin
  end procedure;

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
    constant EnableHoldOnTest  : in    BOOLEAN := true) is
  begin
  end procedure;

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
    constant EnableHoldOnTest  : in    BOOLEAN := true) is
  begin
  end procedure;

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
    constant EnableHoldOnTest  : in    BOOLEAN := true) is
  begin
  end procedure;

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
    constant MsgFormat      : in    VitalMemoryMsgFormatType) is
  begin
  end procedure;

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
    constant MsgFormat      : in    VitalMemoryMsgFormatType) is
  begin
  end procedure;

  impure function VitalDeclareMemory (
    constant NoOfWords          : in POSITIVE;
    constant NoOfBitsPerWord    : in POSITIVE;
    constant NoOfBitsPerSubWord : in POSITIVE;
    constant MemoryLoadFile     : in STRING  := "";
    constant BinaryLoadFile     : in BOOLEAN := false)
    return VitalMemoryDataType is
    variable result : VitalMemoryDataType;
  begin
    return result;
  end function;

  impure function VitalDeclareMemory (
    constant NoOfWords       : in POSITIVE;
    constant NoOfBitsPerWord : in POSITIVE;
    constant MemoryLoadFile  : in STRING  := "";
    constant BinaryLoadFile  : in BOOLEAN := false)
    return VitalMemoryDataType is
    variable result : VitalMemoryDataType;
  begin
    return result;
  end function;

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
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING) is
  begin
  end procedure;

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
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING) is
  begin
  end procedure;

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
    constant MsgOn                 : in    BOOLEAN                := true) is
  begin
  end procedure;

  procedure VitalMemoryCrossPorts (
    variable MemoryData            : inout VitalMemoryDataType;
    constant CrossPortFlagArray    : in    VitalPortFlagVectorType;
    constant CrossPortAddressArray : in    VitalAddressValueVectorType;
    constant HeaderMsg             : in    STRING  := "";
    constant MsgOn                 : in    BOOLEAN := true) is
  begin
  end procedure;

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
    constant MsgSeverity         : in    SEVERITY_LEVEL := WARNING) is
  begin
  end procedure;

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
    constant MsgSeverity    : in    SEVERITY_LEVEL := WARNING) is
  begin
  end procedure;

end package body VITAL_Memory;

-- Package STD_LOGIC_TEXTIO of library ieee (VHDL-2008). Its reading and writing of
-- std_logic values moved into std_logic_1164 in VHDL-2008; the package stays, empty,
-- so that designs that still name it analyse.

library IEEE;
use IEEE.STD_LOGIC_1164.all;

package STD_LOGIC_TEXTIO is
end package STD_LOGIC_TEXTIO;

-- Context IEEE_BIT_CONTEXT of library ieee (VHDL-2008): the bit-based numeric packages.

context IEEE_BIT_CONTEXT is
  library IEEE;
  use IEEE.NUMERIC_BIT.all;
end context IEEE_BIT_CONTEXT;

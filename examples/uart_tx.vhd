-- UART transmitter: shifts out one byte, LSB first, with one start and one stop bit.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;

entity uart_tx is
  generic (
    CLKS_PER_BIT : positive := 868
  );
  port (
    clk      : in  std_logic;
    rst_n    : in  std_logic;
    tx_start : in  std_logic;
    tx_data  : in  std_logic_vector(7 downto 0);
    tx_busy  : out std_logic;
    tx       : out std_logic
  );
end entity uart_tx;

architecture rtl of uart_tx is

  type state_t is (IDLE, START_BIT, DATA_BITS, STOP_BIT);

  signal state     : state_t := IDLE;
  signal clk_count : natural range 0 to CLKS_PER_BIT - 1 := 0;
  signal bit_index : natural range 0 to 7 := 0;
  signal shift_reg : std_logic_vector(7 downto 0) := (others => '0');

begin

  tx_busy <= '0' when state = IDLE else '1';

  tx_fsm : process (clk, rst_n)
  begin
    if rst_n = '0' then
      state     <= IDLE;
      clk_count <= 0;
      bit_index <= 0;
      tx        <= '1';
    elsif rising_edge(clk) then
      case state is
        when IDLE =>
          tx <= '1';
          if tx_start = '1' then
            shift_reg <= tx_data;
            state     <= START_BIT;
          end if;
        when START_BIT =>
          tx <= '0';
          if clk_count = CLKS_PER_BIT - 1 then
            clk_count <= 0;
            state     <= DATA_BITS;
          else
            clk_count <= clk_count + 1;
          end if;
        when DATA_BITS =>
          tx <= shift_reg(bit_index);
          if clk_count = CLKS_PER_BIT - 1 then
            clk_count <= 0;
            if bit_index = 7 then
              bit_index <= 0;
              state     <= STOP_BIT;
            else
              bit_index <= bit_index + 1;
            end if;
          else
            clk_count <= clk_count + 1;
          end if;
        when STOP_BIT =>
          tx <= '1';
          if clk_count = CLKS_PER_BIT - 1 then
            clk_count <= 0;
            state     <= IDLE;
          else
            clk_count <= clk_count + 1;
          end if;
      end case;
    end if;
  end process tx_fsm;

end architecture rtl;

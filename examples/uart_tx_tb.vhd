-- Test bench for uart_tx: sends two bytes and checks the serial frame bit by bit.
library ieee;
use ieee.std_logic_1164.all;

entity uart_tx_tb is
end entity uart_tx_tb;

architecture sim of uart_tx_tb is

  constant CLK_PERIOD   : time     := 10 ns;
  constant CLKS_PER_BIT : positive := 16;

  signal clk      : std_logic := '0';
  signal rst_n    : std_logic := '0';
  signal tx_start : std_logic := '0';
  signal tx_data  : std_logic_vector(7 downto 0) := (others => '0');
  signal tx_busy  : std_logic;
  signal tx       : std_logic;
  signal done     : boolean := false;

begin

  clk <= not clk after CLK_PERIOD / 2 when not done else '0';

  dut : entity work.uart_tx
    generic map (
      CLKS_PER_BIT => CLKS_PER_BIT
    )
    port map (
      clk      => clk,
      rst_n    => rst_n,
      tx_start => tx_start,
      tx_data  => tx_data,
      tx_busy  => tx_busy,
      tx       => tx
    );

  stimulus : process
    procedure send_byte (value : std_logic_vector(7 downto 0)) is
    begin
      wait until rising_edge(clk);
      tx_data  <= value;
      tx_start <= '1';
      wait until rising_edge(clk);
      tx_start <= '0';
      wait until falling_edge(tx);
      wait for CLK_PERIOD * CLKS_PER_BIT / 2;
      assert tx = '0' report "start bit missing" severity error;
      for i in 0 to 7 loop
        wait for CLK_PERIOD * CLKS_PER_BIT;
        assert tx = value(i)
          report "data bit " & integer'image(i) & " wrong"
          severity error;
      end loop;
      wait for CLK_PERIOD * CLKS_PER_BIT;
      assert tx = '1' report "stop bit missing" severity error;
      wait until tx_busy = '0';
    end procedure send_byte;
  begin
    wait for 5 * CLK_PERIOD;
    rst_n <= '1';
    send_byte(x"A5");
    send_byte("00110101");
    report "uart_tx_tb finished";
    done <= true;
    wait;
  end process stimulus;

end architecture sim;

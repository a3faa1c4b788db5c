-- CRC-8 helpers shared by the link-layer blocks.
library ieee;
use ieee.std_logic_1164.all;
use ieee.numeric_std.all;

package crc_pkg is

  constant CRC8_POLY : std_logic_vector(7 downto 0) := x"07";

  subtype byte_t is std_logic_vector(7 downto 0);
  type byte_array_t is array (natural range <>) of byte_t;

  function crc8_update (crc : byte_t; data : byte_t) return byte_t;
  function crc8 (data : byte_array_t) return byte_t;
  function parity (v : std_logic_vector) return std_logic;

end package crc_pkg;

package body crc_pkg is

  function crc8_update (crc : byte_t; data : byte_t) return byte_t is
    variable c : byte_t := crc xor data;
  begin
    for i in 0 to 7 loop
      if c(7) = '1' then
        c := (c(6 downto 0) & '0') xor CRC8_POLY;
      else
        c := c(6 downto 0) & '0';
      end if;
    end loop;
    return c;
  end function crc8_update;

  function crc8 (data : byte_array_t) return byte_t is
    variable crc : byte_t := (others => '0');
  begin
    for i in data'range loop
      crc := crc8_update(crc, data(i));
    end loop;
    return crc;
  end function crc8;

  function parity (v : std_logic_vector) return std_logic is
    variable p : std_logic := '0';
  begin
    for i in v'range loop
      p := p xor v(i);
    end loop;
    return p;
  end function parity;

end package body crc_pkg;

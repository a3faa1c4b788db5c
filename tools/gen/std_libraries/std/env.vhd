-- Package ENV of library std (VHDL-2008): stopping and finishing a simulation, and the
-- simulator's time resolution. Written for dulko from the language's published
-- declarations.

package ENV is

  procedure STOP (STATUS : INTEGER);
  procedure STOP;

  procedure FINISH (STATUS : INTEGER);
  procedure FINISH;

  function RESOLUTION_LIMIT return DELAY_LENGTH;

end package ENV;

package body ENV is

  procedure STOP (STATUS : INTEGER) is
  begin
    report "stop" severity failure;
  end procedure STOP;

  procedure STOP is
  begin
    STOP(0);
  end procedure STOP;

  procedure FINISH (STATUS : INTEGER) is
  begin
    report "finish" severity failure;
  end procedure FINISH;

  procedure FINISH is
  begin
    FINISH(0);
  end procedure FINISH;

  function RESOLUTION_LIMIT return DELAY_LENGTH is
  begin
    return 1 fs;
  end function RESOLUTION_LIMIT;

end package body ENV;

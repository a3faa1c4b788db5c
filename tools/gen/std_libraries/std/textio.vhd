-- Package TEXTIO of library std (VHDL-2008): lines of text, text files, and reading and
-- writing the predefined types. Written for dulko from the language's published
-- declarations; the body is minimal and only legal.

package TEXTIO is

  type LINE is access STRING;

  type TEXT is file of STRING;

  type SIDE is (RIGHT, LEFT);

  subtype WIDTH is NATURAL;

  function JUSTIFY (VALUE : STRING; JUSTIFIED : SIDE := RIGHT; FIELD : WIDTH := 0)
    return STRING;

  file INPUT : TEXT open READ_MODE is "STD_INPUT";
  file OUTPUT : TEXT open WRITE_MODE is "STD_OUTPUT";

  procedure READLINE (file F : TEXT; L : inout LINE);

  procedure READ (L : inout LINE; VALUE : out BIT; GOOD : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out BIT);
  procedure READ (L : inout LINE; VALUE : out BIT_VECTOR; GOOD : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out BIT_VECTOR);
  procedure READ (L : inout LINE; VALUE : out BOOLEAN; GOOD : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out CHARACTER; GOOD : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out CHARACTER);
  procedure READ (L : inout LINE; VALUE : out INTEGER; GOOD : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out INTEGER);
  procedure READ (L : inout LINE; VALUE : out REAL; GOOD : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out REAL);
  procedure READ (L : inout LINE; VALUE : out STRING; GOOD : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out STRING);
  procedure READ (L : inout LINE; VALUE : out TIME; GOOD : out BOOLEAN);
  procedure READ (L : inout LINE; VALUE : out TIME);

  procedure SREAD (L : inout LINE; VALUE : out STRING; STRLEN : out NATURAL);
  alias STRING_READ is SREAD [LINE, STRING, NATURAL];
  alias BREAD is READ [LINE, BIT_VECTOR, BOOLEAN];
  alias BREAD is READ [LINE, BIT_VECTOR];
  alias BINARY_READ is READ [LINE, BIT_VECTOR, BOOLEAN];
  alias BINARY_READ is READ [LINE, BIT_VECTOR];
  procedure OREAD (L : inout LINE; VALUE : out BIT_VECTOR; GOOD : out BOOLEAN);
  procedure OREAD (L : inout LINE; VALUE : out BIT_VECTOR);
  alias OCTAL_READ is OREAD [LINE, BIT_VECTOR, BOOLEAN];
  alias OCTAL_READ is OREAD [LINE, BIT_VECTOR];
  procedure HREAD (L : inout LINE; VALUE : out BIT_VECTOR; GOOD : out BOOLEAN);
  procedure HREAD (L : inout LINE; VALUE : out BIT_VECTOR);
  alias HEX_READ is HREAD [LINE, BIT_VECTOR, BOOLEAN];
  alias HEX_READ is HREAD [LINE, BIT_VECTOR];

  procedure WRITELINE (file F : TEXT; L : inout LINE);
  procedure TEE (file F : TEXT; L : inout LINE);

  procedure WRITE (L : inout LINE; VALUE : in BIT;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0);
  procedure WRITE (L : inout LINE; VALUE : in BIT_VECTOR;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0);
  procedure WRITE (L : inout LINE; VALUE : in BOOLEAN;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0);
  procedure WRITE (L : inout LINE; VALUE : in CHARACTER;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0);
  procedure WRITE (L : inout LINE; VALUE : in INTEGER;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0);
  procedure WRITE (L : inout LINE; VALUE : in REAL;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0;
                   DIGITS : in NATURAL := 0);
  procedure WRITE (L : inout LINE; VALUE : in REAL; FORMAT : in STRING);
  procedure WRITE (L : inout LINE; VALUE : in STRING;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0);
  procedure WRITE (L : inout LINE; VALUE : in TIME;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0;
                   UNIT : in TIME := ns);

  alias SWRITE is WRITE [LINE, STRING, SIDE, WIDTH];
  alias STRING_WRITE is WRITE [LINE, STRING, SIDE, WIDTH];
  alias BWRITE is WRITE [LINE, BIT_VECTOR, SIDE, WIDTH];
  alias BINARY_WRITE is WRITE [LINE, BIT_VECTOR, SIDE, WIDTH];
  procedure OWRITE (L : inout LINE; VALUE : in BIT_VECTOR;
                    JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0);
  alias OCTAL_WRITE is OWRITE [LINE, BIT_VECTOR, SIDE, WIDTH];
  procedure HWRITE (L : inout LINE; VALUE : in BIT_VECTOR;
                    JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0);
  alias HEX_WRITE is HWRITE [LINE, BIT_VECTOR, SIDE, WIDTH];

end package TEXTIO;

package body TEXTIO is

  function JUSTIFY (VALUE : STRING; JUSTIFIED : SIDE := RIGHT; FIELD : WIDTH := 0)
    return STRING is
  begin
    return VALUE;
  end function JUSTIFY;

  procedure READLINE (file F : TEXT; L : inout LINE) is
  begin
  end procedure READLINE;

  procedure READ (L : inout LINE; VALUE : out BIT; GOOD : out BOOLEAN) is
  begin
    VALUE := '0';
    GOOD := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out BIT) is
  begin
    VALUE := '0';
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out BIT_VECTOR; GOOD : out BOOLEAN) is
  begin
    VALUE := (VALUE'range => '0');
    GOOD := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out BIT_VECTOR) is
  begin
    VALUE := (VALUE'range => '0');
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out BOOLEAN; GOOD : out BOOLEAN) is
  begin
    VALUE := FALSE;
    GOOD := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out BOOLEAN) is
  begin
    VALUE := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out CHARACTER; GOOD : out BOOLEAN) is
  begin
    VALUE := NUL;
    GOOD := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out CHARACTER) is
  begin
    VALUE := NUL;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out INTEGER; GOOD : out BOOLEAN) is
  begin
    VALUE := 0;
    GOOD := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out INTEGER) is
  begin
    VALUE := 0;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out REAL; GOOD : out BOOLEAN) is
  begin
    VALUE := 0.0;
    GOOD := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out REAL) is
  begin
    VALUE := 0.0;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out STRING; GOOD : out BOOLEAN) is
  begin
    VALUE := (VALUE'range => ' ');
    GOOD := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out STRING) is
  begin
    VALUE := (VALUE'range => ' ');
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out TIME; GOOD : out BOOLEAN) is
  begin
    VALUE := 0 fs;
    GOOD := FALSE;
  end procedure READ;

  procedure READ (L : inout LINE; VALUE : out TIME) is
  begin
    VALUE := 0 fs;
  end procedure READ;

  procedure SREAD (L : inout LINE; VALUE : out STRING; STRLEN : out NATURAL) is
  begin
    VALUE := (VALUE'range => ' ');
    STRLEN := 0;
  end procedure SREAD;

  procedure OREAD (L : inout LINE; VALUE : out BIT_VECTOR; GOOD : out BOOLEAN) is
  begin
    VALUE := (VALUE'range => '0');
    GOOD := FALSE;
  end procedure OREAD;

  procedure OREAD (L : inout LINE; VALUE : out BIT_VECTOR) is
  begin
    VALUE := (VALUE'range => '0');
  end procedure OREAD;

  procedure HREAD (L : inout LINE; VALUE : out BIT_VECTOR; GOOD : out BOOLEAN) is
  begin
    VALUE := (VALUE'range => '0');
    GOOD := FALSE;
  end procedure HREAD;

  procedure HREAD (L : inout LINE; VALUE : out BIT_VECTOR) is
  begin
    VALUE := (VALUE'range => '0');
  end procedure HREAD;

  procedure WRITELINE (file F : TEXT; L : inout LINE) is
  begin
    L := new STRING'("");
  end procedure WRITELINE;

  procedure TEE (file F : TEXT; L : inout LINE) is
  begin
    L := new STRING'("");
  end procedure TEE;

  procedure WRITE (L : inout LINE; VALUE : in BIT;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure WRITE;

  procedure WRITE (L : inout LINE; VALUE : in BIT_VECTOR;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure WRITE;

  procedure WRITE (L : inout LINE; VALUE : in BOOLEAN;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure WRITE;

  procedure WRITE (L : inout LINE; VALUE : in CHARACTER;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure WRITE;

  procedure WRITE (L : inout LINE; VALUE : in INTEGER;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure WRITE;

  procedure WRITE (L : inout LINE; VALUE : in REAL;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0;
                   DIGITS : in NATURAL := 0) is
  begin
  end procedure WRITE;

  procedure WRITE (L : inout LINE; VALUE : in REAL; FORMAT : in STRING) is
  begin
  end procedure WRITE;

  procedure WRITE (L : inout LINE; VALUE : in STRING;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure WRITE;

  procedure WRITE (L : inout LINE; VALUE : in TIME;
                   JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0;
                   UNIT : in TIME := ns) is
  begin
  end procedure WRITE;

  procedure OWRITE (L : inout LINE; VALUE : in BIT_VECTOR;
                    JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure OWRITE;

  procedure HWRITE (L : inout LINE; VALUE : in BIT_VECTOR;
                    JUSTIFIED : in SIDE := RIGHT; FIELD : in WIDTH := 0) is
  begin
  end procedure HWRITE;

end package body TEXTIO;

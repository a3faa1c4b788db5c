-- Package body MATH_REAL of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

package body MATH_REAL is

  function SIGN (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function CEIL (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function FLOOR (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function ROUND (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function TRUNC (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function "MOD" (X, Y : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function REALMAX (X, Y : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function REALMIN (X, Y : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  procedure UNIFORM (variable SEED1, SEED2 : inout POSITIVE; variable X : out REAL) is
  begin
  end procedure;

  function SQRT (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function CBRT (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function "**" (X : in INTEGER; Y : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function "**" (X : in REAL; Y : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function EXP (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function LOG (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function LOG2 (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function LOG10 (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function LOG (X : in REAL; BASE : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function SIN (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function COS (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function TAN (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function ARCSIN (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function ARCCOS (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function ARCTAN (Y : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function ARCTAN (Y : in REAL; X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function SINH (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function COSH (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function TANH (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function ARCSINH (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function ARCCOSH (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

  function ARCTANH (X : in REAL) return REAL is
  begin
    return 0.0;
  end function;

end package body MATH_REAL;

-- Package body MATH_COMPLEX of library ieee: minimal bodies, legal but not the
-- standard's behaviour; they exist so the package can be analysed.

use WORK.MATH_REAL.all;

package body MATH_COMPLEX is

  function "=" (L : in COMPLEX_POLAR; R : in COMPLEX_POLAR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function "/=" (L : in COMPLEX_POLAR; R : in COMPLEX_POLAR) return BOOLEAN is
  begin
    return FALSE;
  end function;

  function CMPLX (X : in REAL; Y : in REAL := 0.0) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function GET_PRINCIPAL_VALUE (X : in REAL) return PRINCIPAL_VALUE is
  begin
    return 0.0;
  end function;

  function COMPLEX_TO_POLAR (Z : in COMPLEX) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function POLAR_TO_COMPLEX (Z : in COMPLEX_POLAR) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "ABS" (Z : in COMPLEX) return POSITIVE_REAL is
  begin
    return 0.0;
  end function;

  function "ABS" (Z : in COMPLEX_POLAR) return POSITIVE_REAL is
  begin
    return 0.0;
  end function;

  function ARG (Z : in COMPLEX) return PRINCIPAL_VALUE is
  begin
    return 0.0;
  end function;

  function ARG (Z : in COMPLEX_POLAR) return PRINCIPAL_VALUE is
  begin
    return 0.0;
  end function;

  function "-" (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "-" (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function CONJ (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function CONJ (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function SQRT (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function SQRT (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function EXP (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function EXP (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function LOG (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function LOG2 (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function LOG10 (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function LOG (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function LOG2 (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function LOG10 (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function LOG (Z : in COMPLEX; BASE : in REAL) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function LOG (Z : in COMPLEX_POLAR; BASE : in REAL) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function SIN (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function SIN (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function COS (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function COS (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function SINH (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function SINH (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function COSH (Z : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function COSH (Z : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "+" (L : in COMPLEX; R : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "+" (L : in REAL; R : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "+" (L : in COMPLEX; R : in REAL) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "+" (L : in COMPLEX_POLAR; R : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "+" (L : in REAL; R : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "+" (L : in COMPLEX_POLAR; R : in REAL) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "-" (L : in COMPLEX; R : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "-" (L : in REAL; R : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "-" (L : in COMPLEX; R : in REAL) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "-" (L : in COMPLEX_POLAR; R : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "-" (L : in REAL; R : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "-" (L : in COMPLEX_POLAR; R : in REAL) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "*" (L : in COMPLEX; R : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "*" (L : in REAL; R : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "*" (L : in COMPLEX; R : in REAL) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "*" (L : in COMPLEX_POLAR; R : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "*" (L : in REAL; R : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "*" (L : in COMPLEX_POLAR; R : in REAL) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "/" (L : in COMPLEX; R : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "/" (L : in REAL; R : in COMPLEX) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "/" (L : in COMPLEX; R : in REAL) return COMPLEX is
  begin
    return MATH_CZERO;
  end function;

  function "/" (L : in COMPLEX_POLAR; R : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "/" (L : in REAL; R : in COMPLEX_POLAR) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

  function "/" (L : in COMPLEX_POLAR; R : in REAL) return COMPLEX_POLAR is
  begin
    return COMPLEX_POLAR'(0.0, 0.0);
  end function;

end package body MATH_COMPLEX;

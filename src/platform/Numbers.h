#pragma once
#include <functional>
#include <string>
#include <string_view>

// Number text never depends on the locale.

// The class library's general format: 15 significant digits, correctly rounded, trailing
// zeros dropped, '.' as separator; fixed notation for decimal exponents -5 < e < 15, else
// the exponent form "1.5E-7", "1E15" (capital E, no '+', no leading zeros).
std::string FloatToStr(double value);
// The same format with `precision` (1 to 17) significant digits; exponent form from a decimal
// exponent of `precision` on.
std::string FloatToStrF(double value, int precision);
// The text of FloatToStr when `fits` takes it, else the same number rounded to the most
// significant digits that `fits` takes (so the exponent and the sign stay), at least one.
std::string FloatToStrWithin(double value, const std::function<bool(const std::string&)>& fits);
// What files hold: FloatToStr's text wherever it reads back to the same double (so files
// stay as they always were written), else the fewest digits that do, in the same notation
// ("1.7976931348623157E308", "0.30000000000000004").
std::string FloatToFileStr(double value);

// As the C library's strtod in the "C" locale: leading white space skipped, the longest
// leading part that forms a number; *end (when given) points after it, or to text when
// nothing was read (the result is then 0).
double StrToD(const char* text, const char** end = nullptr);
// StrToD for the numbers of a file: a decimal number beyond the range of double is no value
// here (false, value untouched), where StrToD would give infinity. The words "INF" and "NAN"
// are values as ever.
bool StrToDInRange(const char* text, double& value, const char** end = nullptr);
// As strtol in the "C" locale; out of range clamps to LONG_MIN/LONG_MAX.
long StrToL(const char* text, const char** end = nullptr, int base = 10);

// The class library's text-to-number conversion: blanks around the number allowed, the
// whole rest must be one number with '.' as separator. False on anything else ("0,5", "", "1e").
bool TryStrToFloat(std::string_view text, double& value);

// An integer in decimal, as the class library's StrToInt: false on anything else.
bool TryStrToInt(std::string_view text, int& value);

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

// As the C library's strtod in the "C" locale: leading white space skipped, the longest
// leading part that forms a number; *end (when given) points after it, or to text when
// nothing was read (the result is then 0).
double StrToD(const char* text, const char** end = nullptr);
// As strtol in the "C" locale; out of range clamps to LONG_MIN/LONG_MAX.
long StrToL(const char* text, const char** end = nullptr, int base = 10);

// The class library's text-to-number conversion: blanks around the number allowed, the
// whole rest must be one number with '.' as separator. False on anything else ("0,5", "", "1e").
bool TryStrToFloat(std::string_view text, double& value);

// An integer in decimal, as the class library's StrToInt: false on anything else.
bool TryStrToInt(std::string_view text, int& value);

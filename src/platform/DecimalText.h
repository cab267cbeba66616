#pragma once
#include <string>

// A positive finite magnitude rounded to some significant digits, as D1.D2D3... x 10^Exponent,
// the digits without trailing zeros. The number texts of the editor and of the viewer are
// made from it, so both round alike.
struct TDecimalDigits {
    std::string Digits;
    int Exponent = 0;
};

// Correctly rounded to precision (1 to 17) significant digits.
TDecimalDigits RoundSignificant(double magnitude, int precision);
// The fewest digits that read back to the same double.
TDecimalDigits ShortestDigits(double magnitude);
// Every digit without an exponent: "123.45", "0.00012", "1200".
std::string FixedNotation(const TDecimalDigits& d);
// "1.2345E-7", "1E15": capital E, no '+', no leading zeros.
std::string ExponentNotation(const TDecimalDigits& d);

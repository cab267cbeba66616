#pragma once
#include <string>

// Number text of the graph; it never depends on the locale, which Qt sets from the user's.

// The class library's general format with the given significant digits: trailing zeros
// dropped, '.' as separator; fixed notation while the decimal exponent e lies in
// -5 < e < precision, else the exponent form "1.5E-7", "2E10".
std::string FormatGeneral(double value, int precision);

// The class library's fixed format: rounded to `precision` significant digits but to no more
// than `digits` decimals, then padded with zeros to `digits` decimals ("10.50000000"); a number
// whose integer part needs more than `precision` digits falls back to the general format.
std::string FormatFixed(double value, int precision, int digits);

// The shortest decimal text that reads back to the same float32, in the general format:
// 0.49f shows "0.49", not the "0.48999998" of its eight fixed decimals.
std::string ShortestFloatText(float value);

// The cursor readout "X = %f    Y = %f", six decimals.
std::string FormatReadout(double x, double y);

// The decimal a user means by a float32: its shortest text that reads back to the same float.
// Multiples of a grid step of 0.2f then read "0.6" rather than "0.60000001".
double DecimalOfFloat(float value);

#pragma once
#include <string>

// printf-style number text that never depends on the locale: the program may run under a
// locale whose decimal separator is a comma, and these files are read by other programs.

// As "%*.*f" in the C locale.
void AppendFixed(std::string& out, double value, int precision, int width = 0);
// As a C++ stream's default output of a double ("%g", six significant digits).
void AppendGeneral(std::string& out, double value);

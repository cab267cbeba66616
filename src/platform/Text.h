#pragma once
#include <string>
#include <string_view>

// Text is UTF-8 inside the program; files are in code page 1251.

// Every byte maps to a character; 0x98, which the code page leaves undefined, becomes the
// private-use character U+E098 and is written back as 0x98, so every file reads and writes
// back byte for byte.
std::string Cp1251ToUtf8(std::string_view bytes);

// Returns false (out is then incomplete) when a character has no place in code page 1251
// or the input is not valid UTF-8.
bool Utf8ToCp1251(std::string_view utf8, std::string& out);

// True when every character of the text can be stored in code page 1251.
bool FitsCp1251(std::string_view utf8);

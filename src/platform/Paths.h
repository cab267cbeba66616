#pragma once
#include <string>

// The folder of the running program file, read from the program itself (not argv), with no
// trailing slash. Element-type databases and the viewer live there.
std::string ProgramFolder();
// The full path of the running program file.
std::string ProgramFile();
// Joins a folder and a file name with one '/'.
std::string JoinPath(const std::string& folder, const std::string& name);

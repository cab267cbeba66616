#pragma once
#include <string>

class TPointStore;

// Writes the two result files of a run, "graf.dat" and "graf.grp", into the current
// directory. Both are replaced together, and only once both are complete: until then the
// previous results stay whole, and after a failure they are still the pair of the last run
// that was written. False with the text for the user (naming the file and the reason).
bool WriteResultFiles(const TPointStore& points, std::string& failure);

inline constexpr const char* TableFileName = "graf.dat";
inline constexpr const char* GraphFileName = "graf.grp";

#pragma once
#include <string>

// Writes the bytes to a temporary file beside the target and renames it over the target,
// so the target holds either the old or the new content. On failure returns false with a
// reason in *error; the temporary file is removed and the old target is untouched.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Reads the whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

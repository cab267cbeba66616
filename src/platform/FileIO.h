#pragma once
#include <string>
#include <vector>

// Writes the bytes to a temporary file beside the target and renames it over the target,
// so the target holds either the old or the new content. On failure returns false with a
// reason in *error; the temporary file is removed and the old target is untouched.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// One path and the bytes it is to hold, for WriteFilesAtomic.
struct TFileContent {
    std::string Path;
    const std::string* Bytes;
};

// Writes every file to a temporary beside its target first and renames them over their
// targets only when all of them are complete, so files that belong together are never
// replaced one without the other. On failure returns false with the file and the reason in
// *error; no temporary file is left and, unless a rename itself fails, every target keeps
// its old content.
bool WriteFilesAtomic(const std::vector<TFileContent>& files, std::string* error = nullptr);

// The reason for a failed file operation in the words the user reads.
std::string FileErrorText(int code);

// Makes a write beyond the file size limit fail with an error instead of ending the program.
void IgnoreFileSizeSignal();

// Reads the whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

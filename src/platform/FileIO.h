#pragma once
#include <string>
#include <string_view>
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

// A file written piece by piece into a temporary beside its target, for contents too long to
// hold in memory. Commit renames it over the target; until then the target keeps its old
// content, and a file dropped uncommitted leaves nothing behind. The temporary has no name
// while it is written where the file system allows, so that a process killed on the way
// leaves no stray file either. Each step returns false with the file and the reason in
// *error; the steps after a failure do nothing and fail.
class TStagedFile {
public:
    TStagedFile() = default;
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;
    ~TStagedFile() { Discard(); }

    bool Open(const std::string& path, std::string* error = nullptr);
    bool Append(std::string_view bytes, std::string* error = nullptr);
    // Puts the content on the disk; after it only Commit or Discard.
    bool Close(std::string* error = nullptr);
    bool Commit(std::string* error = nullptr);
    // Removes the temporary; the target stays as it was.
    void Discard();

private:
    bool Fail(std::string* error, int code);
    bool LinkUnnamed();

    std::string Path;
    std::string Target;
    std::string TempPath;
    int Fd = -1;
    bool Unnamed = false;
    bool Failed = false;
};

// The reason for a failed file operation in the words the user reads.
std::string FileErrorText(int code);

// Makes a write beyond the file size limit fail with an error instead of ending the program.
void IgnoreFileSizeSignal();

// Reads the whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

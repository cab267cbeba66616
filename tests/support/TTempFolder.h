#pragma once
#include <string>
#include <vector>

// A fresh empty folder under the system's temporary folder, removed with all it holds (its
// permissions restored first). As the current directory, it keeps the files that runs write
// there out of the tree.
class TTempFolder {
public:
    enum TUse { Scratch, Current };

    explicit TTempFolder(TUse use = Scratch);
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return Path + "/" + name; }
    // Writes the bytes to the named file; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // Every entry's name, sorted, so a stray temporary file shows.
    std::vector<std::string> Entries(const std::string& sub = "") const;

    std::string Path;

private:
    std::string Previous;
};

// The whole file, or "<missing>".
std::string ReadWhole(const std::string& path);

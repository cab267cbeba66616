#pragma once
#include <string>

// Runs a test inside a fresh empty directory, so that result files never land in the tree.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return Dir; }
    std::string File(const std::string& name) const { return Dir + "/" + name; }

private:
    std::string Previous;
    std::string Dir;
};

// The whole file, or "<missing>".
std::string ReadWhole(const std::string& path);

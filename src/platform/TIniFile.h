#pragma once
#include <string>
#include <vector>

// INI file with the semantics of the Windows profile functions, in code page 1251 on disk.
// Names are matched case-insensitively (Cyrillic too) and keep their spelling on update.
// Every change rewrites the file whole, keeping every other byte as it was.
class TIniFile {
public:
    explicit TIniFile(std::string path);

    const std::string& FileName() const { return Path; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    double ReadFloat(const std::string& section, const std::string& key, double def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;

    // Return false (reason in *error) when the file could not be written; nothing is silent.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                     std::string* error = nullptr);
    bool WriteFloat(const std::string& section, const std::string& key, double value, std::string* error = nullptr);
    bool WriteInteger(const std::string& section, const std::string& key, int value, std::string* error = nullptr);
    bool EraseSection(const std::string& section, std::string* error = nullptr);
    bool DeleteKey(const std::string& section, const std::string& key, std::string* error = nullptr);

    // Every section with at least one key, in file order, duplicates included.
    std::vector<std::string> ReadSections() const;
    // The keys of the first section of that name, in file order, duplicates included.
    std::vector<std::string> ReadSection(const std::string& section) const;
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;

private:
    std::string Path;
};

// Case-insensitive comparison of UTF-8 names, folding Cyrillic and Latin letters as the
// system's code page does.
bool SameNameIgnoreCase(const std::string& a, const std::string& b);
// Order of names for sorted lists: the same case folding, then code page 1251 byte order.
bool NameLessIgnoreCase(const std::string& a, const std::string& b);

#pragma once
#include <string>
#include <vector>

// An ordered list of lines, read and written as the files of the system are:
// code page 1251 on disk, UTF-8 in memory, CR LF written, CR LF, LF or CR accepted.
class TStringList {
public:
    std::vector<std::string> Lines;

    int Count() const { return static_cast<int>(Lines.size()); }
    const std::string& operator[](int i) const { return Lines.at(static_cast<size_t>(i)); }
    std::string& operator[](int i) { return Lines.at(static_cast<size_t>(i)); }
    void Add(const std::string& line) { Lines.push_back(line); }
    void Clear() { Lines.clear(); }

    // Reads the file; false when it cannot be opened (the list is then empty).
    bool LoadFromFile(const std::string& path);
    // Writes the whole file or nothing; false (with the reason in *error) on failure,
    // and the old file stays as it was. A line that code page 1251 cannot hold fails the write.
    bool SaveToFile(const std::string& path, std::string* error = nullptr) const;

    // Splits decoded text into lines as LoadFromFile does.
    void SetText(const std::string& utf8);
    // The lines joined with CR LF after each.
    std::string Text() const;
};

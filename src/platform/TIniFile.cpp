/*
 * Reads and rewrites an INI file as a list of lines that keep their original bytes and line ends.
 * Parse splits the file into TIniLine records, Classify marks headers and key lines (keys only
 * count after the first header), and FindSection, FindKey and SectionEnd work on indices into that
 * list. Every public call converts its UTF-8 names to code page 1251 and trims them before looking
 * anything up, and each read loads the file again. Writes load into before, edit a copy named
 * after, and Store writes only when the joined bytes differ. Names match through one lowercase
 * table, which SameNameIgnoreCase and NameLessIgnoreCase also use.
 */
#include "platform/TIniFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <utility>

#include "platform/FileIO.h"
#include "platform/Numbers.h"
#include "platform/PlatformTexts.h"
#include "platform/Text.h"

namespace {

// Lower case of every code page 1251 byte: Latin, Russian and the other Cyrillic letters.
constexpr std::array<uint8_t, 256> MakeLowerTable()
{
    // Starts as the identity, so any byte without a case pair lowercases to itself.
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // ASCII 'A'..'Z' move up by 0x20 to 'a'..'z'.
    for (int i = 'A'; i <= 'Z'; ++i)
        table[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 0x20);
    // The block 0xC0..0xDF maps onto 0xE0..0xFF by the same 0x20 shift.
    for (int i = 0xC0; i <= 0xDF; ++i)
        table[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 0x20);
    // The remaining pairs as {upper, lower}; only the upper byte's entry changes, since the lower
    // byte already maps to itself.
    constexpr std::pair<uint8_t, uint8_t> pairs[] = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
        {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3},
        {0xBD, 0xBE},
    };
    for (const auto& [upper, lower] : pairs)
        table[upper] = lower;
    return table;
}

// Built at compile time, so lookups need no locale and no setup.
constexpr std::array<uint8_t, 256> LowerTable = MakeLowerTable();

// Lengths must match first; then bytes compare after folding, so "Colors" and "COLORS" match but
// "Color" and "Colors" do not.
bool SameBytesIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerTable[static_cast<uint8_t>(a[i])] != LowerTable[static_cast<uint8_t>(b[i])])
            return false;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are removed; other control characters stay part of the name or value.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Takes off one pair only, and only when both ends are the same kind of quote: "'a'" gives a,
// while "'a\"" and a lone quote stay as they are.
std::string_view Unquote(std::string_view s)
{
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

enum class TLineKind { Other, Header, Key };

// One line of the file as it stands on disk (code page 1251), with its own line end.
struct TIniLine {
    std::string Bytes;
    std::string Ending;
    TLineKind Kind = TLineKind::Other;
    std::string Name;  // section or key name, trimmed
    std::string Value; // trimmed and unquoted
};

// Blank lines and ';' comments stay Other. A '[' without ']' is also Other, even if it holds '='.
// Text after the first ']' is ignored, so "[Main] ;x" is the header Main.
void Classify(TIniLine& line, bool inSection)
{
    const std::string_view text = Trim(line.Bytes);
    if (text.empty() || text.front() == ';')
        return;
    if (text.front() == '[') {
        const size_t close = text.find(']');
        if (close != std::string_view::npos) {
            line.Kind = TLineKind::Header;
            line.Name = Trim(text.substr(1, close - 1));
        }
        return;
    }
    // Split at the first '=', so the value may hold '=': "a=b=c" is key a with value b=c. Before
    // any header, key lines stay Other and are never found.
    const size_t equals = text.find('=');
    if (!inSection || equals == std::string_view::npos)
        return;
    const std::string_view name = Trim(text.substr(0, equals));
    if (name.empty())
        return;
    line.Kind = TLineKind::Key;
    line.Name = name;
    line.Value = Unquote(Trim(text.substr(equals + 1)));
}

using TIniLines = std::vector<TIniLine>;

// Line ends are CR, LF or CRLF, each kept in Ending so Join gives back the exact bytes. "\n\r"
// counts as two line ends. A last line without an end has an empty Ending, and empty input gives
// no lines.
TIniLines Parse(const std::string& bytes)
{
    TIniLines lines;
    size_t start = 0;
    bool inSection = false;
    while (start < bytes.size()) {
        TIniLine line;
        const size_t stop = bytes.find_first_of("\r\n", start);
        if (stop == std::string::npos) {
            line.Bytes = bytes.substr(start);
            start = bytes.size();
        } else {
            const size_t endLength = (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') ? 2 : 1;
            line.Bytes = bytes.substr(start, stop - start);
            line.Ending = bytes.substr(stop, endLength);
            start = stop + endLength;
        }
        Classify(line, inSection);
        // Once a header has been seen this stays true for the rest of the file.
        inSection = inSection || line.Kind == TLineKind::Header;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Join(const TIniLines& lines)
{
    std::string bytes;
    for (const auto& line : lines)
        bytes += line.Bytes + line.Ending;
    return bytes;
}

// Index meaning "not found", returned by the lookups below.
constexpr size_t None = static_cast<size_t>(-1);

// The range [header, end) of a section: up to the next header.
size_t SectionEnd(const TIniLines& lines, size_t header)
{
    // For example, a header at 2 with the next header at 7 gives the range 2..6; the last section
    // runs to the end of the list.
    size_t i = header + 1;
    while (i < lines.size() && lines[i].Kind != TLineKind::Header)
        ++i;
    return i;
}

// Names are looked up in the file's own code page; a name it cannot hold is in no file.
bool Encode(const std::string& utf8, std::string& bytes) { return Utf8ToCp1251(utf8, bytes); }

// The from index lets EraseSection resume its search; with duplicate sections the first match
// wins.
size_t FindSection(const TIniLines& lines, std::string_view name, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].Kind == TLineKind::Header && SameBytesIgnoreCase(lines[i].Name, name))
            return i;
    return None;
}

// Searches only inside the section that starts at header; with duplicate keys the first one wins.
size_t FindKey(const TIniLines& lines, size_t header, std::string_view key)
{
    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].Kind == TLineKind::Key && SameBytesIgnoreCase(lines[i].Name, key))
            return i;
    return None;
}

bool HasKeys(const TIniLines& lines, size_t header)
{
    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].Kind == TLineKind::Key)
            return true;
    return false;
}

// The stat result alone is not enough: only ENOENT counts as missing, while other failures such as
// a denied permission do not.
bool FileIsMissing(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// A missing file reads as empty; a file that exists but cannot be read is an error, so that
// a write never replaces what it could not see.
bool LoadLines(const std::string& path, TIniLines& lines, std::string* error)
{
    std::string bytes;
    if (ReadFileBytes(path, bytes)) {
        lines = Parse(bytes);
        return true;
    }
    // errno is saved before the stat in FileIsMissing can overwrite it.
    const int code = errno;
    lines.clear();
    if (FileIsMissing(path))
        return true;
    if (error)
        *error = CannotReadFileText + path + "\": " + FileErrorText(code);
    return false;
}

// Read errors are dropped here, so an unreadable file reads as empty and the readers return their
// defaults.
TIniLines ReadLines(const std::string& path)
{
    TIniLines lines;
    LoadLines(path, lines, nullptr);
    return lines;
}

// Unchanged content is not written at all, e.g. writing the value already stored or erasing an
// absent section.
bool Store(const std::string& path, const TIniLines& before, const TIniLines& after, std::string* error)
{
    const std::string bytes = Join(after);
    if (bytes == Join(before))
        return true;
    return WriteFileAtomic(path, bytes, error);
}

bool Refuse(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// What would not read back as written is refused rather than stored.
bool CheckSectionName(std::string_view name, std::string* error)
{
    // A ']' would end the header early, and a line break would split it, so neither would read
    // back as the same name.
    if (name.empty() || name.find(']') != std::string_view::npos || HasLineBreak(name))
        return Refuse(error, BadSectionNameText + std::string(name) + "\"");
    return true;
}

bool CheckKeyName(std::string_view name, std::string* error)
{
    // A leading ';' would read as a comment, a leading '[' as a header, and an '=' would split the
    // name at the wrong place.
    if (name.empty() || name.front() == ';' || name.front() == '[' || name.find('=') != std::string_view::npos ||
        HasLineBreak(name))
        return Refuse(error, BadKeyNameText + std::string(name) + "\"");
    return true;
}

bool EncodeOrRefuse(const std::string& utf8, std::string& bytes, std::string* error)
{
    if (Encode(utf8, bytes))
        return true;
    return Refuse(error, TextNotInCodePageText + utf8 + NotInCodePageText);
}

// Reading trims blanks and takes off one pair of enclosing quotes; a value that this would
// change is stored in quotes, which reading takes off again, so it reads back as written.
std::string StoredValue(const std::string& value)
{
    // For example " x" would trim to "x", so it is stored as "\" x\""; "'a'" would lose its
    // quotes, so it is stored as "\"'a'\"" and reads back as 'a'.
    if (Unquote(Trim(value)) == value)
        return value;
    return "\"" + value + "\"";
}

// New lines always end in CRLF, whatever ends the file's own lines use.
TIniLine MakeLine(std::string bytes)
{
    TIniLine line;
    line.Bytes = std::move(bytes);
    line.Ending = "\r\n";
    return line;
}

// A line that gets a successor must end; the file's last line may not.
void InsertAfter(TIniLines& lines, size_t index, TIniLine line)
{
    // Without an end, the new line would be joined onto the bytes of the line before it.
    if (lines[index].Ending.empty())
        lines[index].Ending = "\r\n";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(line));
}

void Append(TIniLines& lines, TIniLine line)
{
    if (!lines.empty() && lines.back().Ending.empty())
        lines.back().Ending = "\r\n";
    lines.push_back(std::move(line));
}

} // namespace

// When either name cannot be encoded, only an exact byte match counts as equal.
bool SameNameIgnoreCase(const std::string& a, const std::string& b)
{
    std::string a1251, b1251;
    if (!Encode(a, a1251) || !Encode(b, b1251))
        return a == b;
    return SameBytesIgnoreCase(a1251, b1251);
}

// When either name cannot be encoded, plain byte order of the UTF-8 text decides.
bool NameLessIgnoreCase(const std::string& a, const std::string& b)
{
    std::string a1251, b1251;
    if (!Encode(a, a1251) || !Encode(b, b1251))
        return a < b;
    const auto lower = [](char c) { return LowerTable[static_cast<uint8_t>(c)]; };
    return std::lexicographical_compare(a1251.begin(), a1251.end(), b1251.begin(), b1251.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

TIniFile::TIniFile(std::string path) : Path(std::move(path)) {}

// A name that cannot be encoded cannot appear in the file, so def is returned. Names are trimmed
// as the writers trim them, and the value comes back in UTF-8.
std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    std::string section1251, key1251;
    if (!Encode(section, section1251) || !Encode(key, key1251))
        return def;
    const TIniLines lines = ReadLines(Path);
    const size_t header = FindSection(lines, Trim(section1251));
    if (header == None)
        return def;
    const size_t line = FindKey(lines, header, Trim(key1251));
    return line == None ? def : Cp1251ToUtf8(lines[line].Value);
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const
{
    // A missing key reads as "", from which nothing is consumed, so def is returned; text after
    // the number is not checked here.
    const std::string text = ReadString(section, key, "");
    const char* end = nullptr;
    const double value = StrToD(text.c_str(), &end);
    return end == text.c_str() ? def : value;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const
{
    const std::string text = ReadString(section, key, "");
    const char* end = nullptr;
    // Reset so that ERANGE reflects only this call; the INT_MIN/INT_MAX test also catches values
    // that fit a long but not an int.
    errno = 0;
    const long value = StrToL(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return def;
    return static_cast<int>(value);
}

bool TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value,
                           std::string* error)
{
    // All three texts are checked before the file is loaded, so a refused write never reads or
    // touches the disk.
    std::string section1251, key1251, value1251;
    if (!EncodeOrRefuse(section, section1251, error) || !EncodeOrRefuse(key, key1251, error) ||
        !EncodeOrRefuse(value, value1251, error))
        return false;
    const std::string sectionName(Trim(section1251));
    const std::string keyName(Trim(key1251));
    if (!CheckSectionName(sectionName, error) || !CheckKeyName(keyName, error))
        return false;
    // A line break in the value would split the key line in two.
    if (HasLineBreak(value1251))
        return Refuse(error, KeyValueText + key + HasLineBreakText);
    value1251 = StoredValue(value1251);

    TIniLines before;
    // A file that exists but cannot be read stops the write here, before anything is stored.
    if (!LoadLines(Path, before, error))
        return false;
    TIniLines after = before;
    const size_t header = FindSection(after, sectionName);
    // A new section goes at the end of the file, with its header and the key as two new lines.
    if (header == None) {
        Append(after, MakeLine("[" + sectionName + "]"));
        Append(after, MakeLine(keyName + "=" + value1251));
        return Store(Path, before, after, error);
    }
    const size_t existing = FindKey(after, header, keyName);
    if (existing != None) {
        // The whole line is rebuilt from the stored Name, so the key keeps its spelling in the
        // file, but any blanks around it on that line are lost.
        after[existing].Bytes = after[existing].Name + "=" + value1251;
        return Store(Path, before, after, error);
    }
    // The new key goes after the section's last key line, so comments and blank lines after the
    // keys stay below them. For example, with the header at 3, keys at 4 and 5 and a blank line at
    // 6, it is inserted at 6; with no keys it goes right after the header.
    size_t last = header;
    for (size_t i = header + 1; i < SectionEnd(after, header); ++i)
        if (after[i].Kind == TLineKind::Key)
            last = i;
    InsertAfter(after, last, MakeLine(keyName + "=" + value1251));
    return Store(Path, before, after, error);
}

bool TIniFile::WriteFloat(const std::string& section, const std::string& key, double value, std::string* error)
{
    return WriteString(section, key, FloatToStr(value), error);
}

bool TIniFile::WriteInteger(const std::string& section, const std::string& key, int value, std::string* error)
{
    return WriteString(section, key, std::to_string(value), error);
}

bool TIniFile::EraseSection(const std::string& section, std::string* error)
{
    std::string section1251;
    // A section name that cannot be encoded is in no file, so there is nothing to erase and the
    // call succeeds.
    if (!Encode(section, section1251))
        return true;
    TIniLines before;
    if (!LoadLines(Path, before, error))
        return false;
    // Every section of that name goes, so the name is gone from the file afterwards.
    TIniLines after = before;
    // Each pass erases from the header up to the next header, comments included. The search then
    // resumes at the same index, because the following lines have moved into it.
    for (size_t header = FindSection(after, Trim(section1251)); header != None;
         header = FindSection(after, Trim(section1251), header)) {
        after.erase(after.begin() + static_cast<std::ptrdiff_t>(header),
                    after.begin() + static_cast<std::ptrdiff_t>(SectionEnd(after, header)));
    }
    return Store(Path, before, after, error);
}

bool TIniFile::DeleteKey(const std::string& section, const std::string& key, std::string* error)
{
    std::string section1251, key1251;
    // As in EraseSection, names that cannot be encoded mean there is nothing to delete.
    if (!Encode(section, section1251) || !Encode(key, key1251))
        return true;
    TIniLines before;
    if (!LoadLines(Path, before, error))
        return false;
    TIniLines after = before;
    const size_t header = FindSection(after, Trim(section1251));
    const size_t line = header == None ? None : FindKey(after, header, Trim(key1251));
    if (line == None)
        return true;
    // Only the first matching key of the first matching section goes; any duplicates stay.
    after.erase(after.begin() + static_cast<std::ptrdiff_t>(line));
    return Store(Path, before, after, error);
}

// Sections that hold only comments or blank lines are left out of the list.
std::vector<std::string> TIniFile::ReadSections() const
{
    const TIniLines lines = ReadLines(Path);
    std::vector<std::string> names;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Kind == TLineKind::Header && HasKeys(lines, i))
            names.push_back(Cp1251ToUtf8(lines[i].Name));
    return names;
}

// Only the first section of that name is read, even if later sections of the same name hold keys.
std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    std::string section1251;
    if (!Encode(section, section1251))
        return {};
    const TIniLines lines = ReadLines(Path);
    const size_t header = FindSection(lines, Trim(section1251));
    std::vector<std::string> keys;
    if (header == None)
        return keys;
    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].Kind == TLineKind::Key)
            keys.push_back(Cp1251ToUtf8(lines[i].Name));
    return keys;
}

// A section with no key lines reports false, matching what ReadSections leaves out.
bool TIniFile::SectionExists(const std::string& section) const
{
    return !ReadSection(section).empty();
}

// Like ReadSection, only the first section of that name is searched.
bool TIniFile::ValueExists(const std::string& section, const std::string& key) const
{
    std::string section1251, key1251;
    if (!Encode(section, section1251) || !Encode(key, key1251))
        return false;
    const TIniLines lines = ReadLines(Path);
    const size_t header = FindSection(lines, Trim(section1251));
    return header != None && FindKey(lines, header, Trim(key1251)) != None;
}

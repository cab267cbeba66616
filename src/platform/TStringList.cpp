/*
 * Moves lines between disk and memory: a load reads the bytes, decodes them from code page 1251
 * and splits them into lines. A save encodes each line, ends each with CR LF and hands the whole
 * text to one atomic write.
 */
#include "platform/TStringList.h"

#include "platform/FileIO.h"
#include "platform/PlatformTexts.h"
#include "platform/Text.h"

bool TStringList::LoadFromFile(const std::string& path)
{
    // Cleared first so that a failed read leaves the list empty rather than holding the old lines.
    Lines.clear();
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    SetText(Cp1251ToUtf8(bytes));
    return true;
}

bool TStringList::SaveToFile(const std::string& path, std::string* error) const
{
    std::string bytes;
    bytes.reserve(Lines.size() * 16);
    for (size_t i = 0; i < Lines.size(); ++i) {
        std::string encoded;
        if (!Utf8ToCp1251(Lines[i], encoded)) {
            if (error)
                *error = FileLineText + std::to_string(i + 1) + LineOfFileText + path + NotInCodePageText;
            return false;
        }
        bytes += encoded;
        bytes += "\r\n";
    }
    return WriteFileAtomic(path, bytes, error);
}

void TStringList::SetText(const std::string& utf8)
{
    Lines.clear();
    size_t start = 0;
    while (start < utf8.size()) {
        const size_t stop = utf8.find_first_of("\r\n", start);
        if (stop == std::string::npos) {
            Lines.push_back(utf8.substr(start));
            break;
        }
        Lines.push_back(utf8.substr(start, stop - start));
        // A CR directly followed by LF counts as one break, and a trailing break adds no empty
        // line: "a\r\nb\r\n" gives two lines, "a\n\nb" three, and an empty text none.
        start = stop + ((utf8[stop] == '\r' && stop + 1 < utf8.size() && utf8[stop + 1] == '\n') ? 2 : 1);
    }
}

std::string TStringList::Text() const
{
    std::string text;
    for (const auto& line : Lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

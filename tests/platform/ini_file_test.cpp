#include "platform/FileIO.h"
#include "platform/TIniFile.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files_temp_folder.h"

namespace {

using TNames = std::vector<std::string>;

struct TEntry {
    const char* Section;
    const char* Key;
    const char* Value;
};

struct TName {
    const char* Section;
    const char* Key;
};

std::string Cp1251(const std::string& utf8)
{
    std::string bytes;
    EXPECT_TRUE(Utf8ToCp1251(utf8, bytes)) << utf8;
    return bytes;
}

// The fixture holds comments, blank lines, Cyrillic names, duplicates, quotes, all three
// line ends and a last line without one; see tests/fixtures/ini_types.edb.
class IniFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ReadFileBytes(std::string(ZEM_FIXTURES) + "/ini_types.edb", Original));
        Path = Folder.File("Diodes.edb");
        ASSERT_TRUE(WriteFileAtomic(Path, Original));
    }

    // The original with one piece (given in UTF-8, found exactly once) replaced.
    std::string OriginalWith(const std::string& from, const std::string& to) const
    {
        const std::string a = Cp1251(from);
        const size_t at = Original.find(a);
        EXPECT_NE(at, std::string::npos) << from;
        EXPECT_EQ(Original.find(a, at + 1), std::string::npos) << from;
        std::string result = Original;
        return at == std::string::npos ? result : result.replace(at, a.size(), Cp1251(to));
    }

    std::string Now() const { return Contents(Path); }

    TTempFolder Folder;
    std::string Original;
    std::string Path;
};

TEST_F(IniFixture, ReadsNamesCaseInsensitivelyAndFirstOneWins)
{
    TIniFile ini(Path);
    const TEntry cases[] = {
        {"КД102А", "Uобр", "250"},           // blanks around value and key dropped
        {"кд102а", "uОБР", "250"},           // the later [кд102а] does not win
        {" кд102А ", " UОбр ", "250"},
        {"КД102А", "Iпр", "0.1,1"},
        {"д226", "NAME", "Диод Д226"},       // double quotes go
        {"Д226", "note", "x"},               // single quotes go
        {"Д226", "Odd", "\"abc'"},           // unmatched quotes stay
        {"Д226", "spaced key", "spaced value"},
        {"ДУБЛЬ", "k", "1"},
        {"ёлка", "ЁЖ", "3"},                 // Ё folds like the other letters
        {"Ёлка", "x", "5"},                  // a '[' line without ']' is no header
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "?"), c.Value) << c.Section << "/" << c.Key;
        EXPECT_TRUE(ini.ValueExists(c.Section, c.Key)) << c.Section << "/" << c.Key;
    }
    const TName missing[] = {
        {"", "Orphan"},            // before the first section
        {"Д226", "NoEquals"},      // no "=": no key
        {"Ёлка", ""},              // "=nokey" names nothing
        {"Пустой", "only comment"},
        {"КД102А", "прямой ток"},  // a comment
        {"КД102", "Uобр"},         // names match whole
        {"КД102А", "Uоб"},
        {"Dioden", "Grüße"},       // outside the code page: in no file
    };
    for (const auto& c : missing) {
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "?"), "?") << c.Section << "/" << c.Key;
        EXPECT_FALSE(ini.ValueExists(c.Section, c.Key)) << c.Section << "/" << c.Key;
    }
}

TEST_F(IniFixture, EnumeratesInFileOrderWithDuplicates)
{
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadSections(), (TNames{"КД102А", "Д226", "кд102а", "Дубль", "Ёлка"})) << "[Пустой] has no keys";
    EXPECT_EQ(ini.ReadSection("кд102а"), (TNames{"Uобр", "Iпр"}));
    EXPECT_EQ(ini.ReadSection("Д226"), (TNames{"Uобр", "Name", "Note", "Odd", "Spaced Key"}));
    EXPECT_EQ(ini.ReadSection("дубль"), (TNames{"k", "K"}));
    EXPECT_EQ(ini.ReadSection("ЁЛКА"), (TNames{"ёж", "x"}));
    EXPECT_TRUE(ini.ReadSection("Пустой").empty());
    EXPECT_TRUE(ini.SectionExists("д226"));
    EXPECT_FALSE(ini.SectionExists("Пустой"));
    EXPECT_FALSE(ini.SectionExists("Нет"));
}

TEST_F(IniFixture, NumbersAreReadLocaleFree)
{
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadFloat("КД102А", "Iпр", -1), 0.1) << "the number before the unit index";
    EXPECT_EQ(ini.ReadFloat("Д226", "Name", -1), -1) << "no number";
    EXPECT_EQ(ini.ReadFloat("Д226", "missing", 2.5), 2.5);
    EXPECT_EQ(ini.ReadInteger("Д226", "Uобр", -1), 400);
    EXPECT_EQ(ini.ReadInteger("КД102А", "Iпр", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Д226", "Note", -1), -1);

    ASSERT_TRUE(ini.WriteFloat("Числа", "C", 2.2e-9));
    ASSERT_TRUE(ini.WriteInteger("Числа", "n", -12));
    ASSERT_TRUE(ini.WriteString("Числа", "big", "99999999999"));
    EXPECT_EQ(ini.ReadString("Числа", "C", ""), "2.2E-9");
    EXPECT_EQ(ini.ReadFloat("Числа", "C", 0), 2.2e-9);
    EXPECT_EQ(ini.ReadInteger("Числа", "n", 0), -12);
    EXPECT_EQ(ini.ReadInteger("Числа", "big", 7), 7) << "out of range";
}

TEST_F(IniFixture, UpdatingAValueRewritesOnlyItsLine)
{
    TIniFile ini(Path);
    ASSERT_TRUE(ini.WriteString("кд102а", "UОБР", "300"));
    EXPECT_EQ(Now(), OriginalWith("Uобр = 250 \r\n", "Uобр=300\r\n")) << "spelling and CR LF kept";

    ASSERT_TRUE(WriteFileAtomic(Path, Original));
    ASSERT_TRUE(ini.WriteString("Д226", "spaced key", "новое"));
    EXPECT_EQ(Now(), OriginalWith("  Spaced Key  =  spaced value  \n", "Spaced Key=новое\n")) << "LF kept";

    ASSERT_TRUE(WriteFileAtomic(Path, Original));
    ASSERT_TRUE(ini.WriteString("ЁЛКА", "X", "6"));
    EXPECT_EQ(Now(), OriginalWith("\rx=5", "\rx=6")) << "still no final line end";
}

TEST_F(IniFixture, ANewKeyFollowsTheSectionsLastKey)
{
    TIniFile ini(Path);
    ASSERT_TRUE(ini.WriteString("кд102а", "Rd", "5"));
    EXPECT_EQ(Now(), OriginalWith("Iпр=0.1,1\r\n", "Iпр=0.1,1\r\nRd=5\r\n")) << "before the blank line";

    ASSERT_TRUE(WriteFileAtomic(Path, Original));
    ASSERT_TRUE(ini.WriteString("Пустой", "Uобр", "1"));
    EXPECT_EQ(Now(), OriginalWith("[Пустой]\r\n", "[Пустой]\r\nUобр=1\r\n"));
    EXPECT_TRUE(ini.SectionExists("Пустой"));

    ASSERT_TRUE(WriteFileAtomic(Path, Original));
    ASSERT_TRUE(ini.WriteString("Ёлка", "y", "7"));
    EXPECT_EQ(Now(), Original + Cp1251("\r\ny=7\r\n")) << "the last line gets its end";
}

TEST_F(IniFixture, ANewSectionGoesAtTheEnd)
{
    TIniFile ini(Path);
    ASSERT_TRUE(ini.WriteString(" КД522Б ", " Uобр ", "75"));
    EXPECT_EQ(Now(), Original + Cp1251("\r\n[КД522Б]\r\nUобр=75\r\n"));
    ASSERT_TRUE(ini.WriteString("кд522б", "Iпр", "0.1,1"));
    EXPECT_EQ(Now(), Original + Cp1251("\r\n[КД522Б]\r\nUобр=75\r\nIпр=0.1,1\r\n"));
    EXPECT_EQ(ini.ReadSections().back(), "КД522Б");
}

TEST_F(IniFixture, ErasingASectionRemovesItUpToTheNextHeader)
{
    TIniFile ini(Path);
    ASSERT_TRUE(ini.EraseSection("д226"));
    EXPECT_EQ(Now(), OriginalWith("[Д226]\nUобр=400\nName=\"Диод Д226\"\nNote='x'\nOdd=\"abc'\nNoEquals\n"
                                  "  Spaced Key  =  spaced value  \n\n",
                                  ""));
    EXPECT_FALSE(ini.SectionExists("Д226"));

    // Every section of the name goes, so the mark is gone afterwards.
    ASSERT_TRUE(WriteFileAtomic(Path, Original));
    ASSERT_TRUE(ini.EraseSection("КД102А"));
    std::string expected = OriginalWith("[КД102А]\r\nUобр = 250 \r\n; прямой ток\r\nIпр=0.1,1\r\n\r\n", "");
    const std::string second = Cp1251("[кд102а]\r\nUобр=999\r\n");
    expected.erase(expected.find(second), second.size());
    EXPECT_EQ(Now(), expected);
    EXPECT_FALSE(ini.SectionExists("кд102а"));

    ASSERT_TRUE(WriteFileAtomic(Path, Original));
    ASSERT_TRUE(ini.EraseSection("Ёлка"));
    EXPECT_EQ(Now(), OriginalWith("[  Ёлка  ] trailing\rёж=3\r=nokey\r[broken\rx=5", ""));
}

TEST_F(IniFixture, DeletingAKeyRemovesItsFirstLine)
{
    TIniFile ini(Path);
    ASSERT_TRUE(ini.DeleteKey("дубль", "K"));
    EXPECT_EQ(Now(), OriginalWith("k=1\r\nK=2\r\n", "K=2\r\n"));
    EXPECT_EQ(ini.ReadString("Дубль", "k", "?"), "2") << "the duplicate shows now";

    ASSERT_TRUE(WriteFileAtomic(Path, Original));
    ASSERT_TRUE(ini.DeleteKey("Ёлка", "x"));
    EXPECT_EQ(Now(), OriginalWith("\rx=5", "\r"));

    ASSERT_TRUE(WriteFileAtomic(Path, Original));
    EXPECT_TRUE(ini.DeleteKey("Дубль", "missing"));
    EXPECT_TRUE(ini.DeleteKey("Нет", "k"));
    EXPECT_TRUE(ini.EraseSection("Нет"));
    EXPECT_EQ(Now(), Original);
}

TEST_F(IniFixture, WhatWouldNotReadBackIsRefused)
{
    TIniFile ini(Path);
    const TEntry cases[] = {
        {"КД102А", "Uобр", "Grüße"}, // outside the code page
        {"Grüße", "k", "1"},
        {"КД102А", "a=b", "1"},
        {"КД102А", "k", "1\r\n[Hijack]"},
        {"КД102А", "k\n", "1"},
        {"КД102А", ";k", "1"},
        {"КД102А", "[k", "1"},
        {"КД102А", " ", "1"},
        {"a]b", "k", "1"},
        {"", "k", "1"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ini.WriteString(c.Section, c.Key, c.Value, &error)) << c.Section << "/" << c.Key;
        EXPECT_FALSE(error.empty()) << c.Section << "/" << c.Key;
    }
    EXPECT_EQ(Now(), Original);
}

TEST_F(IniFixture, BytesOutsideTheNamesSurviveAChange)
{
    // 0x98 has no character; a change elsewhere must not touch it.
    const std::string odd = Original + "\r\n[Odd]\r\nv=\x98\r\n";
    ASSERT_TRUE(WriteFileAtomic(Path, odd));
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("Odd", "v", ""), "\xEE\x82\x98");
    ASSERT_TRUE(ini.WriteString("Odd", "w", "1"));
    EXPECT_EQ(Now(), odd + "w=1\r\n");
}

// Values that reading would trim or unquote are stored so that they read back as written.
TEST_F(IniFixture, AwkwardValuesReadBackEqual)
{
    const std::string values[] = {
        " padded ", "padded ", " padded", "\tpadded\t", " ", "'q'", "\"q\"", "\"", "'", "\"\"", "''", "\" x \"",
        "\"'", "'\"", "a\"b\"", "\"a\" \"b\"", "=", "a=b", ";not a comment", "[not a section]", "", "\xEE\x82\x98",
        " \"quoted and padded\" ",
    };
    TIniFile ini(Path);
    for (const std::string& value : values) {
        ASSERT_TRUE(ini.WriteString("Значения", "v", value)) << "[" << value << "]";
        EXPECT_EQ(TIniFile(Path).ReadString("Значения", "v", "?"), value) << "[" << value << "]";
    }
    EXPECT_EQ(TIniFile(Path).ReadString("КД102А", "Uобр", "?"), "250") << "the rest stays";
    // Plain values are stored as they stand, as the profile functions store them.
    ASSERT_TRUE(ini.WriteString("Значения", "v", "Диод Д226"));
    EXPECT_EQ(Now(), Original + Cp1251("\r\n[Значения]\r\nv=Диод Д226\r\n"));
}

// Every byte that can stand inside a name or value (all but the line ends) reads and writes
// back byte for byte, and names holding it can be found, changed and erased.
TEST(TIniFile, EveryByteInANameOrValueRoundTrips)
{
    TTempFolder folder;
    const std::string path = folder.File("Bytes.edb");
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n')
            continue;
        const std::string byte(1, static_cast<char>(b));
        // ']' would end the header and '=' the key: those keep to the value.
        const std::string section = "S" + (b == ']' ? std::string() : byte) + "s";
        const std::string key = "K" + (b == '=' ? std::string() : byte) + "k";
        const std::string value = "V" + byte + "v";
        const std::string original = "[" + section + "]\r\n" + key + "=" + value + "\r\n";
        ASSERT_TRUE(WriteFileAtomic(path, original));
        TIniFile ini(path);
        const std::string sectionText = Cp1251ToUtf8(section), keyText = Cp1251ToUtf8(key);
        EXPECT_EQ(ini.ReadSections(), TNames{sectionText}) << "byte " << b;
        EXPECT_EQ(ini.ReadSection(sectionText), TNames{keyText}) << "byte " << b;
        EXPECT_EQ(ini.ReadString(sectionText, keyText, "?"), Cp1251ToUtf8(value)) << "byte " << b;

        std::string error;
        ASSERT_TRUE(ini.WriteString(sectionText, keyText, "x", &error)) << "byte " << b << ": " << error;
        ASSERT_TRUE(ini.WriteString(sectionText, keyText, Cp1251ToUtf8(value), &error)) << error;
        EXPECT_EQ(Contents(path), original) << "byte " << b;

        ASSERT_TRUE(ini.DeleteKey(sectionText, keyText));
        EXPECT_EQ(Contents(path), "[" + section + "]\r\n") << "byte " << b;
        ASSERT_TRUE(ini.WriteString(sectionText, keyText, Cp1251ToUtf8(value)));
        EXPECT_EQ(Contents(path), original) << "byte " << b;
        ASSERT_TRUE(ini.EraseSection(sectionText));
        EXPECT_EQ(Contents(path), "") << "byte " << b;
    }
}

TEST_F(IniFixture, AFailedWriteReportsAndKeepsTheFile)
{
    ASSERT_EQ(chmod(Path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(Folder.Path.c_str(), 0555), 0);
    const int result = WriteAsOrdinaryUser(
        [&](std::string& error) { return TIniFile(Path).WriteString("КД102А", "Uобр", "1", &error); });
    ASSERT_NE(result, -1) << "could not run as an ordinary user";
    EXPECT_EQ(result, 0) << "1: written, 2: failed without a reason";
    EXPECT_EQ(Now(), Original);
    EXPECT_EQ(Folder.Entries(), TNames{"Diodes.edb"});
}

TEST_F(IniFixture, AnUnreadableFileIsNotReplaced)
{
    ASSERT_EQ(chmod(Path.c_str(), 0222), 0); // writable, not readable
    ASSERT_EQ(chmod(Folder.Path.c_str(), 0777), 0);
    const int result =
        WriteAsOrdinaryUser([&](std::string& error) { return TIniFile(Path).WriteString("Новый", "k", "1", &error); });
    ASSERT_EQ(chmod(Path.c_str(), 0644), 0);
    ASSERT_NE(result, -1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Now(), Original);
}

TEST(TIniFile, AMissingFileHasNoSectionsAndAWriteCreatesIt)
{
    TTempFolder folder;
    const std::string path = folder.File("Transistors.edb");
    TIniFile ini(path);
    EXPECT_EQ(ini.FileName(), path);
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_EQ(ini.ReadString("КТ315", "h21", "def"), "def");
    EXPECT_TRUE(ini.EraseSection("КТ315"));
    EXPECT_TRUE(ini.DeleteKey("КТ315", "h21"));
    EXPECT_EQ(folder.Entries(), TNames{}) << "nothing to change, nothing written";

    ASSERT_TRUE(ini.WriteString("КТ315", "h21", "50"));
    EXPECT_EQ(Contents(path), Cp1251("[КТ315]\r\nh21=50\r\n"));
    EXPECT_EQ(ini.ReadSections(), TNames{"КТ315"});

    std::string error;
    TIniFile nowhere(folder.File("missing/x.edb"));
    EXPECT_FALSE(nowhere.WriteString("a", "b", "c", &error));
    EXPECT_FALSE(error.empty());
}

TEST(SameNameIgnoreCase, FoldsAsTheLocalesCaseMappingDoes)
{
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
        GTEST_SKIP() << "ru_RU.UTF-8 is not available (scripts/setup.sh generates it)";
    std::vector<std::string> chars;
    std::vector<wint_t> lower;
    for (int b = 0x20; b < 256; ++b) {
        if (b == 0x98)
            continue;
        chars.push_back(Cp1251ToUtf8(std::string(1, static_cast<char>(b))));
        wchar_t wide = 0;
        std::mbstate_t state{};
        ASSERT_GT(std::mbrtowc(&wide, chars.back().c_str(), chars.back().size(), &state), 0u);
        lower.push_back(std::towlower(static_cast<wint_t>(wide)));
    }
    std::setlocale(LC_ALL, "C");
    for (size_t i = 0; i < chars.size(); ++i)
        for (size_t j = 0; j < chars.size(); ++j)
            ASSERT_EQ(SameNameIgnoreCase(chars[i], chars[j]), lower[i] == lower[j]) << chars[i] << " " << chars[j];
    EXPECT_TRUE(SameNameIgnoreCase("КД102А", "кд102а"));
    EXPECT_FALSE(SameNameIgnoreCase("КД102А", "КД102"));
    EXPECT_TRUE(SameNameIgnoreCase("Grüße", "Grüße")) << "outside the code page: exact";
    EXPECT_FALSE(SameNameIgnoreCase("Grüße", "GRÜSSE"));
}

TEST(NameLessIgnoreCase, SortsDigitsLatinThenCyrillicWithCaseFolded)
{
    std::vector<std::string> names{"кд102а", "Д226Б", "KD103", "2Д212", "КД102", "kd102", "яБ", "АЯ"};
    std::stable_sort(names.begin(), names.end(), NameLessIgnoreCase);
    EXPECT_EQ(names, (std::vector<std::string>{"2Д212", "kd102", "KD103", "АЯ", "Д226Б", "КД102", "кд102а", "яБ"}));
    EXPECT_FALSE(NameLessIgnoreCase("КД102А", "кд102а"));
    EXPECT_FALSE(NameLessIgnoreCase("кд102а", "КД102А"));
}

} // namespace

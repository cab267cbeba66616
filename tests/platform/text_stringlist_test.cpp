#include "platform/FileIO.h"
#include "platform/TStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files_temp_folder.h"

namespace {

using TLines = std::vector<std::string>;

TEST(TStringList, SplitsAtEveryKindOfLineEnd)
{
    const struct {
        const char* Text;
        TLines Lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\r", {"a", ""}},       // LF then CR: two line ends
        {"a\r\n\n", {"a", ""}},
        {" x = 1 \r\n", {" x = 1 "}}, // blanks belong to the line
    };
    for (const auto& c : cases) {
        TStringList list;
        list.Add("stale");
        list.SetText(c.Text);
        EXPECT_EQ(list.Lines, c.Lines) << "'" << c.Text << "'";
    }
}

TEST(TStringList, TextEndsEveryLineWithCrLf)
{
    TStringList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("a");
    list.Add("");
    list.Add("b");
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
}

TEST(TStringList, SavesInCodePage1251AndReadsBack)
{
    TTempFolder folder;
    const std::string path = folder.File("scheme.tmv");
    TStringList list;
    list.Add("Tor_Mavix Ver 1.0");
    list.Add(" R=1000,1");
    list.Add("Ёж");
    std::string error;
    ASSERT_TRUE(list.SaveToFile(path, &error)) << error;

    EXPECT_EQ(Contents(path), "Tor_Mavix Ver 1.0\r\n R=1000,1\r\n\xA8\xE6\r\n");

    TStringList back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.Lines, list.Lines);
}

TEST(TStringList, ReadsLinesWrittenElsewhere)
{
    TTempFolder folder;
    const std::string path = folder.File("unix.txt");
    ASSERT_TRUE(WriteFileAtomic(path, "T=1\nh=1E-5\r\xCA\xE4\x98"));
    TStringList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    EXPECT_EQ(list.Lines, (TLines{"T=1", "h=1E-5", "Кд\xEE\x82\x98"}));
}

// Whatever a line holds, the undefined 0x98 and control bytes included, is saved back as it was.
TEST(TStringList, EveryByteInALineRoundTrips)
{
    TTempFolder folder;
    const std::string path = folder.File("all.txt");
    std::string line;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            line += static_cast<char>(b);
    const std::string original = line + "\r\n\x98\r\n" + std::string("\0", 1) + "\r\n";
    ASSERT_TRUE(WriteFileAtomic(path, original));
    TStringList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    ASSERT_EQ(list.Count(), 3);
    std::string error;
    ASSERT_TRUE(list.SaveToFile(path, &error)) << error;
    EXPECT_EQ(Contents(path), original);
}

TEST(TStringList, EmptyFileHasNoLinesAndMissingFileFails)
{
    TTempFolder folder;
    const std::string path = folder.File("empty.txt");
    ASSERT_TRUE(WriteFileAtomic(path, ""));
    TStringList list;
    EXPECT_TRUE(list.LoadFromFile(path));
    EXPECT_EQ(list.Count(), 0);

    list.Add("old");
    EXPECT_FALSE(list.LoadFromFile(folder.File("missing.txt")));
    EXPECT_EQ(list.Count(), 0);
}

TEST(TStringList, ALineOutsideTheCodePageFailsTheWholeWrite)
{
    TTempFolder folder;
    const std::string path = folder.File("scheme.tmv");
    ASSERT_TRUE(WriteFileAtomic(path, "old\r\n"));
    TStringList list;
    list.Add("fine");
    list.Add("Grüße");
    std::string error;
    EXPECT_FALSE(list.SaveToFile(path, &error));
    EXPECT_NE(error.find("2"), std::string::npos) << "names the line: " << error;
    EXPECT_EQ(Contents(path), "old\r\n");
    EXPECT_EQ(folder.Entries(), TLines{"scheme.tmv"});
}

} // namespace

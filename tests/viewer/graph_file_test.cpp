#include "viewer/TGraphFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "TTempFolder.h"
#include "graph_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(GraphFile, HeaderAndRecordsAreLittleEndian)
{
    // Written out by hand: 1 curve, 2 points, step 0.5, then (0, 1) and (0.5, -2).
    const unsigned char raw[] = {
        0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0xC0,
    };
    const TGraphFile file = ParseGraphFile(std::string_view(reinterpret_cast<const char*>(raw), sizeof raw));
    ASSERT_EQ(file.Status, TGraphFileStatus::Loaded);
    EXPECT_EQ(file.Curves, 1);
    EXPECT_EQ(file.AnnouncedPoints, 2);
    EXPECT_EQ(file.Points, 2);
    EXPECT_EQ(file.TimeStep, 0.5f);
    EXPECT_EQ(file.Data, (std::vector<float>{0.0f, 1.0f, 0.5f, -2.0f}));
}

TEST(GraphFile, PointsAreTheSmallerOfAnnouncedAndComplete)
{
    struct TCase {
        const char* What;
        std::int32_t Curves;
        std::int32_t Announced;
        int Records;     // complete records written
        int ExtraBytes;  // a cut record after them
        std::int32_t Points;
    };
    const TCase cases[] = {
        {"as announced", 2, 3, 3, 0, 3},
        {"stopped run", 1, 100, 10, 0, 10},
        {"one more than announced", 1, 3, 4, 0, 3},
        {"cut record", 3, 20, 10, 5, 10},
        {"nothing announced", 1, 0, 4, 0, 0},
        {"times only", 0, 5, 5, 0, 5},
        {"no records", 4, 100, 0, 3, 0},
        {"announced the largest count", 1, INT_MAX, 2, 0, 2},
        {"most curves, no records", MaxGraphCurves, 1000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<float> values;
        for (int j = 0; j < c.Records * (c.Curves + 1); ++j)
            values.push_back(static_cast<float>(j));
        const std::string bytes = GraphBytes(c.Curves, c.Announced, 0.01f, values) + std::string(c.ExtraBytes, '\x7F');
        const TGraphFile file = ParseGraphFile(bytes);
        ASSERT_EQ(file.Status, TGraphFileStatus::Loaded) << c.What;
        EXPECT_EQ(file.Points, c.Points) << c.What;
        ASSERT_EQ(file.Data.size(), static_cast<size_t>(c.Points) * (c.Curves + 1)) << c.What;
        for (size_t k = 0; k < file.Data.size(); ++k)
            ASSERT_EQ(file.Data[k], static_cast<float>(k)) << c.What;
    }
}

TEST(GraphFile, DamagedHeadersAreRefused)
{
    struct TCase {
        const char* What;
        std::string Bytes;
        TGraphFileStatus Status;
        const char* Message;
    };
    const TCase cases[] = {
        {"empty", "", TGraphFileStatus::NoHeader, "Файл graf.grp пуст или не содержит заголовка"},
        {"cut header", GraphBytes(1, 2, 0.5f, {}).substr(0, 11), TGraphFileStatus::NoHeader,
         "Файл graf.grp пуст или не содержит заголовка"},
        {"negative curves", GraphBytes(-1, 100, 0.01f, {0, 1}), TGraphFileStatus::BadHeader,
         "Файл graf.grp повреждён: графиков -1, точек 100"},
        {"lowest curves", GraphBytes(INT_MIN, 1, 0.01f, {}), TGraphFileStatus::BadHeader,
         "Файл graf.grp повреждён: графиков -2147483648, точек 1"},
        {"too many curves", GraphBytes(MaxGraphCurves + 1, 1, 0.01f, {}), TGraphFileStatus::BadHeader,
         "Файл graf.grp повреждён: графиков 65537, точек 1"},
        {"negative points", GraphBytes(1, -5, 0.01f, {0, 1}), TGraphFileStatus::BadHeader,
         "Файл graf.grp повреждён: графиков 1, точек -5"},
    };
    for (const auto& c : cases) {
        const TGraphFile file = ParseGraphFile(c.Bytes);
        EXPECT_EQ(file.Status, c.Status) << c.What;
        EXPECT_TRUE(file.Data.empty()) << c.What;
        EXPECT_EQ(GraphFileMessage(file, "graf.grp"), c.Message) << c.What;
    }
}

TEST(GraphFile, ReadingFromDisk)
{
    const TTempFolder folder;
    const std::string bytes = GraphBytes(2, 50, 0.02f, {0, 1, 2, 0.02f, 3, 4, 0.04f, 5, 6});
    const TGraphFile read = ReadGraphFile(folder.Write("graf.grp", bytes));
    const TGraphFile parsed = ParseGraphFile(bytes);
    EXPECT_EQ(read.Status, TGraphFileStatus::Loaded);
    EXPECT_EQ(read.Points, 3);
    EXPECT_EQ(read.Data, parsed.Data);

    const TGraphFile missing = ReadGraphFile(folder.File("none.grp"));
    EXPECT_EQ(missing.Status, TGraphFileStatus::Missing);
    EXPECT_EQ(GraphFileMessage(missing, "graf.grp"), "");

    fs::create_directory(folder.File("folder.grp"));
    const TGraphFile folderFile = ReadGraphFile(folder.File("folder.grp"));
    EXPECT_EQ(folderFile.Status, TGraphFileStatus::CannotOpen);
    EXPECT_EQ(GraphFileMessage(folderFile, "graf.grp"), "Не могу открыть файл graf.grp");

    EXPECT_EQ(ReadGraphFile(folder.Write("empty.grp", "")).Status, TGraphFileStatus::NoHeader);
}

TEST(GraphFile, UnreadableFileCannotBeOpened)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    const TTempFolder folder;
    const std::string path = folder.Write("graf.grp", GraphBytes(1, 1, 0.1f, {0, 1}));
    fs::permissions(path, fs::perms::none);
    EXPECT_EQ(ReadGraphFile(path).Status, TGraphFileStatus::CannotOpen);
}

// A file whose records the memory cannot hold gives an empty graph and the reason, rather
// than ending the viewer. The address space is limited in a child process to a little more
// than it uses, and a sparse file of 512 MB asks for more; the address sanitizer reserves
// far more address space than any limit leaves and reports instead of throwing, so it skips.
TEST(GraphFile, FileBeyondTheMemoryGivesTheReason)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer ends the process on a failed allocation";
#else
    const TTempFolder folder;
    const std::string path = folder.Write("graf.grp", GraphBytes(0, INT_MAX, 1.0f, {}));
    fs::resize_file(path, GraphHeaderSize + (std::uintmax_t{512} << 20));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const rlimit limit{used + (64u << 20), used + (64u << 20)};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
        const TGraphFile file = ReadGraphFile(path);
        const bool reported = file.Status == TGraphFileStatus::NoMemory && file.Points == 0 && file.Data.empty() &&
                              GraphFileMessage(file, "graf.grp") == "Недостаточно памяти, чтобы прочитать файл graf.grp";
        _exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reading ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not reported as too big for the memory, 2: no limit";
#endif
}

} // namespace

#include "platform/FileIO.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files_temp_folder.h"

namespace {

using TNames = std::vector<std::string>;

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

class TUmask {
public:
    explicit TUmask(mode_t mask) : Previous(umask(mask)) {}
    ~TUmask() { umask(Previous); }

private:
    mode_t Previous;
};

TEST(WriteFileAtomic, NewFileGetsTheUsualPermissions)
{
    for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        TTempFolder folder;
        const std::string path = folder.File("graf.dat");
        TUmask scoped(mask);
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(path, std::string("a\0b\r\n", 5), &error)) << error;
        EXPECT_EQ(Contents(path), std::string("a\0b\r\n", 5));
        EXPECT_EQ(ModeOf(path), 0666 & ~mask) << "umask " << mask;
        EXPECT_EQ(folder.Entries(), TNames{"graf.dat"});
    }
}

TEST(WriteFileAtomic, ReplacingKeepsTheFilesMode)
{
    TTempFolder folder;
    const std::string path = folder.File("Diodes.edb");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(folder.Entries(), TNames{"Diodes.edb"});
}

TEST(WriteFileAtomic, WritesThroughALink)
{
    TTempFolder folder;
    ASSERT_TRUE(WriteFileAtomic(folder.File("real.tmv"), "old"));
    ASSERT_EQ(symlink("real.tmv", folder.File("link.tmv").c_str()), 0);
    ASSERT_TRUE(WriteFileAtomic(folder.File("link.tmv"), "new"));
    EXPECT_EQ(Contents(folder.File("real.tmv")), "new");
    struct stat st {};
    ASSERT_EQ(lstat(folder.File("link.tmv").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(WriteFileAtomic, FailuresAreReportedAndLeaveNothingBehind)
{
    TTempFolder folder;
    ASSERT_EQ(mkdir(folder.File("sub").c_str(), 0755), 0);
    const struct {
        std::string Path;
    } cases[] = {
        {folder.File("missing/x.txt")},
        {folder.File("sub")}, // a folder is no file
        {folder.File("sub/")},
        {""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(c.Path, "data", &error)) << c.Path;
        EXPECT_FALSE(error.empty()) << c.Path;
    }
    EXPECT_EQ(folder.Entries(), TNames{"sub"});
    EXPECT_TRUE(folder.Entries("sub").empty());
}

TEST(WriteFileAtomic, ReadOnlyFolderKeepsTheOldFile)
{
    TTempFolder folder;
    ASSERT_EQ(mkdir(folder.File("ro").c_str(), 0755), 0);
    const std::string path = folder.File("ro/Diodes.edb");
    ASSERT_TRUE(WriteFileAtomic(path, "old\r\n"));
    ASSERT_EQ(chmod(path.c_str(), 0666), 0); // the file itself may be written
    ASSERT_EQ(chmod(folder.File("ro").c_str(), 0555), 0);

    const int result =
        WriteAsOrdinaryUser([&](std::string& error) { return WriteFileAtomic(path, "new\r\n", &error); });
    ASSERT_NE(result, -1) << "could not run as an ordinary user";
    EXPECT_EQ(result, 0) << "1: written, 2: failed without a reason";
    EXPECT_EQ(Contents(path), "old\r\n");
    EXPECT_EQ(folder.Entries("ro"), TNames{"Diodes.edb"});
}

TEST(WriteFileAtomic, ReadOnlyFileStaysAsItIs)
{
    TTempFolder folder;
    const std::string path = folder.File("locked.tmv");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.Path.c_str(), 0777), 0); // the folder would allow a rename

    const int result = WriteAsOrdinaryUser([&](std::string& error) { return WriteFileAtomic(path, "new", &error); });
    ASSERT_NE(result, -1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(folder.Entries(), TNames{"locked.tmv"});
}

// The exit status of the body run in a child process whose files may grow to 1000 bytes,
// the size signal ignored; -1 when it ended otherwise.
int UnderSizeLimit(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A disk that fills up while writing: the file size limit stands in for it.
TEST(WriteFileAtomic, FailureWhileWritingKeepsTheOldFile)
{
    TTempFolder folder;
    const std::string path = folder.File("graf.dat");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    EXPECT_EQ(UnderSizeLimit([&] {
                  std::string error;
                  const bool ok = WriteFileAtomic(path, std::string(5000, 'x'), &error);
                  return ok ? 1 : (error.empty() ? 2 : 0);
              }),
              0);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(folder.Entries(), TNames{"graf.dat"});
}

TEST(WriteFilesAtomic, FilesAreReplacedTogetherOrNotAtAll)
{
    TTempFolder folder;
    const std::string first = folder.File("graf.dat"), second = folder.File("graf.grp");
    ASSERT_TRUE(WriteFileAtomic(first, "old table"));
    ASSERT_EQ(mkdir(second.c_str(), 0755), 0);
    const std::string table = "new table", graph = "new graph";
    std::string error;
    EXPECT_FALSE(WriteFilesAtomic({{first, &table}, {second, &graph}}, &error));
    EXPECT_EQ(error, "нельзя записать файл \"" + second + "\": на месте файла находится папка");
    EXPECT_EQ(Contents(first), "old table");
    EXPECT_EQ(folder.Entries(), (TNames{"graf.dat", "graf.grp"}));

    ASSERT_EQ(rmdir(second.c_str()), 0);
    ASSERT_TRUE(WriteFilesAtomic({{first, &table}, {second, &graph}}, &error)) << error;
    EXPECT_EQ(Contents(first), table);
    EXPECT_EQ(Contents(second), graph);
    EXPECT_EQ(folder.Entries(), (TNames{"graf.dat", "graf.grp"}));
}

// Pieces written one after another become the file only when committed; dropped, they
// leave the old file and nothing beside it.
TEST(TStagedFile, PiecesReplaceTheTargetOnlyWhenCommitted)
{
    TTempFolder folder;
    const std::string path = folder.File("graf.dat");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        {
            TStagedFile file;
            std::string error;
            ASSERT_TRUE(file.Open(path, &error)) << error;
            ASSERT_TRUE(file.Append("new ", &error)) << error;
            ASSERT_TRUE(file.Append(std::string(300000, 'x'), &error)) << error;
            ASSERT_TRUE(file.Close(&error)) << error;
            EXPECT_EQ(Contents(path), "old");
            if (commit) {
                ASSERT_TRUE(file.Commit(&error)) << error;
            }
        }
        EXPECT_EQ(Contents(path), commit ? "new " + std::string(300000, 'x') : "old");
        EXPECT_EQ(folder.Entries(), TNames{"graf.dat"});
    }
}

// After the first failure every step fails, and the target stays as it was.
TEST(TStagedFile, StepsAfterAFailureFail)
{
    TTempFolder folder;
    const std::string path = folder.File("graf.dat");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    EXPECT_EQ(UnderSizeLimit([&] {
                  TStagedFile file;
                  std::string error;
                  const bool opened = file.Open(path, &error);
                  const bool overflowed = !file.Append(std::string(5000, 'x'), &error);
                  const std::string reason = error;
                  error.clear();
                  const bool stayFailed = !file.Append("y", &error) && !file.Close(&error) && !file.Commit(&error);
                  const bool named = reason == "нельзя записать файл \"" + path + "\": файл превысил допустимый размер";
                  return opened && overflowed && named && stayFailed && error.empty() ? 0 : 1;
              }),
              0);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(folder.Entries(), TNames{"graf.dat"});
}

// A writer that dies half-way (killed, or the machine stops) leaves no part of its file
// where the file system makes files without a name; elsewhere a hidden temporary remains.
TEST(TStagedFile, WriterThatDiesLeavesNothingBehind)
{
    TTempFolder folder;
    const int probe = open(folder.Path.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the file system makes no files without a name";
    close(probe);
    const std::string path = folder.File("graf.dat");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TStagedFile file;
        const bool written = file.Open(path) && file.Append(std::string(100000, 'x'));
        raise(SIGKILL);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(folder.Entries(), TNames{"graf.dat"});
}

TEST(ReadFileBytes, ReadsEveryByteAndFailsOnWhatIsNoFile)
{
    TTempFolder folder;
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    all += std::string(200000, 'z'); // more than one read
    ASSERT_TRUE(WriteFileAtomic(folder.File("bin"), all));
    std::string bytes = "stale";
    ASSERT_TRUE(ReadFileBytes(folder.File("bin"), bytes));
    EXPECT_EQ(bytes, all);

    bytes = "stale";
    EXPECT_FALSE(ReadFileBytes(folder.File("missing"), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileBytes(folder.Path, bytes));
}

} // namespace

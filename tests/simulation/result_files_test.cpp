#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "NetBuilder.h"
#include "SimFixtures.h"
#include "SimulatorFixture.h"
#include "TTempFolder.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TScheme.h"
#include "platform/FileIO.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

namespace {

namespace fs = std::filesystem;

// A ramp into a graph receiver, run in a fresh folder with a fake viewer. A long run writes
// about 280 KB of "graf.dat" and 80 KB of "graf.grp"; a short one a few hundred bytes.
class ResultFilesTest : public TSimulatorFixture {
protected:
    ResultFilesTest()
    {
        auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
        auto* probe = Make<TProbe>(Scheme, ProbeKind);
        LinkPins(ramp->Output, probe->Input);
    }

    bool Run(bool longRun)
    {
        S.T = longRun ? 1.0 : 1e-3;
        S.GS = 1e-4;
        S.h = longRun ? 1e-4 : 1e-5;
        return TSimulatorFixture::Run();
    }

    // Every entry of the folder with the content of the result files, so that a changed
    // file and a stray temporary file both show.
    static std::string Snapshot()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& name : names) {
            text += name + "\n";
            if (name != "debug.txt" && fs::is_regular_file(name))
                text += ReadWhole(name) + "\n";
        }
        return text;
    }

    // After a short run that succeeded, a long one that must fail because of the file named:
    // the short run's results stay as they were and the viewer is not started on them.
    std::string LongRunFailsOn(const std::string& before, const std::string& file)
    {
        const int starts = Viewer.Starts;
        if (Run(true))
            return "the run reported success";
        if (S.LastFailure.find("\"" + file + "\"") == std::string::npos)
            return "the failure does not name " + file + ": " + S.LastFailure;
        if (Messages.PrintedText().find(S.LastFailure) == std::string::npos)
            return "the failure was not printed";
        if (Viewer.Starts != starts)
            return "the viewer was started";
        const std::string after = Snapshot();
        if (after != before)
            return "the folder changed:\n" + before + "---\n" + after;
        return std::string();
    }
};

TEST_F(ResultFilesTest, RunReplacesBothFilesAndStartsTheViewerOnTheNewOnes)
{
    ASSERT_TRUE(Run(false));
    const std::string firstGraph = ReadWhole("graf.grp");
    ASSERT_TRUE(Run(true)) << S.LastFailure;
    EXPECT_EQ(Viewer.Starts, 2);
    EXPECT_EQ(Viewer.GraphSeen.size(), 12u + 8u * 10001u);
    EXPECT_NE(Viewer.GraphSeen, firstGraph);
    EXPECT_EQ(Snapshot(), "debug.txt\ngraf.dat\n" + ReadWhole("graf.dat") + "\ngraf.grp\n" + Viewer.GraphSeen + "\n");
}

struct TObstacleCase {
    const char* Name;
    const char* File;         // the file the failure must name
    bool AsOrdinaryUser;      // permissions do not bind root
    std::function<void()> Set; // turns the folder of a successful run into one that fails
};
void PrintTo(const TObstacleCase& c, std::ostream* os) { *os << c.Name; }

void ReplaceByFolder(const char* name)
{
    fs::remove(name);
    fs::create_directory(name);
}

void OpenToAll()
{
    fs::permissions(".", fs::perms::all);
    fs::permissions("graf.dat", fs::perms::all);
    fs::permissions("graf.grp", fs::perms::all);
}

const TObstacleCase ObstacleCases[] = {
    {"TableIsAFolder", "graf.dat", false, [] { ReplaceByFolder("graf.dat"); }},
    // "graf.dat" alone could be written: it must still not replace the old one.
    {"GraphIsAFolder", "graf.grp", false, [] { ReplaceByFolder("graf.grp"); }},
    {"EquationDumpIsAFolder", "debug.txt", false, [] { ReplaceByFolder("debug.txt"); }},
    {"GraphIsReadOnly", "graf.grp", true,
     [] {
         OpenToAll();
         fs::permissions("graf.grp", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     }},
    {"FolderIsReadOnly", "debug.txt", true,
     [] {
         OpenToAll();
         fs::permissions(".", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
     }},
};

class ObstacleTest : public ResultFilesTest, public ::testing::WithParamInterface<TObstacleCase> {};

TEST_P(ObstacleTest, RunFailsNamingTheFileAndKeepsThePreviousResults)
{
    const TObstacleCase& c = GetParam();
    ASSERT_TRUE(Run(false)) << S.LastFailure;
    // debug.txt is made again by the build, with the same content.
    fs::permissions("debug.txt", fs::perms::all);
    c.Set();
    const std::string before = Snapshot();
    EXPECT_EQ(InChildProcess([&] { return LongRunFailsOn(before, c.File); }, c.AsOrdinaryUser), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ObstacleTest, ::testing::ValuesIn(ObstacleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The short run's files take about 1 KB of the 64 KiB; the long run's do not fit.
TEST_F(ResultFilesTest, FullDiskFailsTheRunAndKeepsThePreviousResults)
{
    const std::string result = InChildProcess([&] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", Dir.Path.c_str(), "tmpfs", 0, "size=64k") != 0 || ::chdir(Dir.Path.c_str()) != 0)
            return std::string("no tmpfs");
        if (!Run(false))
            return "short run failed: " + S.LastFailure;
        return LongRunFailsOn(Snapshot(), "graf.dat");
    });
    if (result == "no tmpfs")
        GTEST_SKIP() << "cannot mount a small file system here; the size limit test stands in";
    EXPECT_EQ(result, "");
}

TEST_F(ResultFilesTest, FileSizeLimitFailsTheRunAndTheProgramSurvives)
{
    ASSERT_TRUE(Run(false));
    const std::string before = Snapshot();
    EXPECT_EQ(InChildProcess([&] {
                  IgnoreFileSizeSignal();
                  const rlimit limit{64 * 1024, 64 * 1024};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                      return std::string("no size limit");
                  return LongRunFailsOn(before, "graf.dat");
              }),
              "");
}

TEST_F(ResultFilesTest, FailedWriteNamesTheReason)
{
    ASSERT_TRUE(Run(false));
    ReplaceByFolder("graf.grp");
    EXPECT_FALSE(Run(false));
    EXPECT_EQ(S.LastFailure,
              "Результаты моделирования не записаны: нельзя записать файл \"graf.grp\": на месте файла находится папка.");
}

// A run that ends on a non-finite value keeps its own message and adds the write failure.
TEST_F(ResultFilesTest, WriteFailureAfterAFailedRunKeepsBothReasons)
{
    ReplaceByFolder("graf.dat");
    AddShortedSource();
    EXPECT_FALSE(Run(false));
    EXPECT_EQ(S.LastFailure.rfind("Моделирование прервано при t = 0:", 0), 0u) << S.LastFailure;
    const std::size_t newline = S.LastFailure.find('\n');
    ASSERT_NE(newline, std::string::npos) << S.LastFailure;
    EXPECT_NE(S.LastFailure.substr(newline).find("\"graf.dat\""), std::string::npos);
    EXPECT_EQ(Viewer.Starts, 0);
}

} // namespace

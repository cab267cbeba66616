#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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
#include "platform/Check.h"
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

// The body's text from a child process whose files may grow to 64 KB, the size signal
// ignored as the programs ignore it.
std::string UnderSizeLimit(const std::function<std::string()>& body)
{
    return InChildProcess([&] {
        IgnoreFileSizeSignal();
        const rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("no size limit");
        return body();
    });
}

TEST_F(ResultFilesTest, FileSizeLimitFailsTheRunAndTheProgramSurvives)
{
    ASSERT_TRUE(Run(false));
    const std::string before = Snapshot();
    EXPECT_EQ(UnderSizeLimit([&] { return LongRunFailsOn(before, "graf.dat"); }), "");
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

// --- The files as the writer that kept every point until the end made them (printf's
// formats in the C locale, the floats little-endian), from the points the run kept: the
// streamed files must be these, byte for byte.

void AppendPrinted(std::string& out, const char* format, double value)
{
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

std::string WholeTable(const TSimulator& s)
{
    const TEquationCounts& n = s.Counts();
    const int states = n.nd + n.ns + n.nn;
    std::string text;
    for (int i = 0; i < s.Points().Count(); ++i) {
        AppendPrinted(text, "%.8f  ", s.Points().Time(i));
        const double* v = s.Points().Values(i);
        for (int k = 0; k < states; ++k)
            AppendPrinted(text, "%9.4f  ", v[k]);
        text += "    ";
        for (int k = 0; k < n.nc; ++k)
            AppendPrinted(text, "%9.4f  ", v[states + k]);
        text += '\n';
    }
    return text;
}

void AppendWord(std::string& out, std::uint32_t v)
{
    for (int b = 0; b < 4; ++b)
        out += static_cast<char>(v >> (8 * b) & 0xFF);
}

void AppendFloat(std::string& out, double v)
{
    const float f = static_cast<float>(v);
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    AppendWord(out, bits);
}

std::string WholeGraph(const TSimulator& s)
{
    const TEquationCounts& n = s.Counts();
    std::string bytes;
    AppendWord(bytes, static_cast<std::uint32_t>(n.nc));
    AppendWord(bytes, static_cast<std::uint32_t>(std::trunc(s.T / s.GS)));
    AppendFloat(bytes, s.GS);
    for (int i = 0; i < s.Points().Count(); ++i) {
        AppendFloat(bytes, s.Points().Time(i));
        for (int k = 0; k < n.nc; ++k)
            AppendFloat(bytes, s.Points().Values(i)[n.nd + n.ns + n.nn + k]);
    }
    return bytes;
}

// Empty when the file holds the bytes, else where they part; a table of megabytes does not
// belong in a failure message.
std::string Compare(const std::string& file, const std::string& expected)
{
    const std::string actual = ReadWhole(file);
    if (actual == expected)
        return std::string();
    const auto parted = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return file + ": " + std::to_string(actual.size()) + " bytes for " + std::to_string(expected.size()) +
           ", first different at " + std::to_string(parted.first - actual.begin());
}

struct TStreamCase {
    const char* Name;
    double T, h, GS;
    int StopAfter = -1;          // steps, then the stop flag; -1 runs to the end
    double NotANumberFrom = 1e9; // the ramp's NaN ends the run from then on
    bool Completes = true;
};
void PrintTo(const TStreamCase& c, std::ostream* os) { *os << c.Name; }

const TStreamCase StreamCases[] = {
    {"Defaults", 1.0, 1e-5, 0.01},
    // About 3.5 MB of table and 600 KB of graph: written out many times on the way.
    {"EveryStepOfALongRun", 0.5, 1e-5, 1e-5},
    {"GraphStepNotDividingDuration", 1.0, 1e-5, 0.3},
    {"StepLongerThanGraphStep", 1.0, 0.25, 0.1},
    {"ZeroDuration", 0.0, 1e-5, 0.01},
    {"Stopped", 1.0, 1e-5, 1e-5, 30000},
    {"EndsOnNotANumber", 1.0, 1e-5, 1e-5, -1, 0.4, false},
};

// A ramp into a gain block and two receivers, beside a source and its load: block outputs,
// a node potential and receiver inputs in every line.
class StreamedFilesTest : public TSimulatorFixture, public ::testing::WithParamInterface<TStreamCase> {
protected:
    StreamedFilesTest()
    {
        auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
        ramp->a = -2.5;
        ramp->b = 40.0;
        ramp->NotANumberFrom = GetParam().NotANumberFrom;
        auto* gain = Make<TGainBlock>(Scheme, GainBlockKind);
        gain->k = -1.0 / 3.0;
        auto* probe = Make<TProbe>(Scheme, ProbeKind);
        auto* direct = Make<TProbe>(Scheme, ProbeKind);
        LinkPins(ramp->Output, gain->Input);
        LinkPins(gain->Output, probe->Input);
        LinkPins(ramp->Output, direct->Input);
        auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 200);
        auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 200);
        source->Set(1.0, 12.0, 0.0);
        load->Set(0.5, 0.0, 0.0);
        JoinNet({source->Connector2, load->Connector1});
        JoinNet({source->Connector1, load->Connector2});
    }
};

TEST_P(StreamedFilesTest, FilesAreTheBytesOfTheWholeFileWriter)
{
    const TStreamCase& c = GetParam();
    S.T = c.T;
    S.h = c.h;
    S.GS = c.GS;
    int steps = 0;
    S.PauseHook = [&] {
        if (++steps == c.StopAfter)
            S.StopFlag = true;
    };
    EXPECT_EQ(Run(), c.Completes) << S.LastFailure;
    ASSERT_TRUE(c.T == 0.0 || S.Points().Count() > 0);
    EXPECT_EQ(Compare("graf.dat", WholeTable(S)), "");
    EXPECT_EQ(Compare("graf.grp", WholeGraph(S)), "");
    EXPECT_EQ(Viewer.GraphSeen, ReadWhole("graf.grp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamedFilesTest, ::testing::ValuesIn(StreamCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A run of the program keeps no point in memory: it counts them and streams them.
TEST_F(ResultFilesTest, RunKeepsNoPointUnlessAsked)
{
    S.KeepPoints = false;
    ASSERT_TRUE(Run(false));
    EXPECT_EQ(S.Points().Count(), 10);
    EXPECT_FALSE(S.Points().Kept());
    EXPECT_THROW(S.Points().Time(0), EAssertionFailed);
    EXPECT_EQ(ReadWhole("graf.grp").size(), 12u + 8u * 10u);
}

// The table outgrows the size limit long before the end: the run ends at that write, as
// what it computed after it could not be kept.
TEST_F(ResultFilesTest, WriteFailureEndsTheRunThere)
{
    ASSERT_TRUE(Run(false));
    const std::string before = Snapshot();
    EXPECT_EQ(UnderSizeLimit([&] {
                  // 100000 points of 28 bytes of table each.
                  S.T = 1.0;
                  S.h = S.GS = 1e-5;
                  if (TSimulatorFixture::Run())
                      return std::string("the run reported success");
                  if (S.Statistics().Steps > 20000)
                      return "the run went on for " + std::to_string(S.Statistics().Steps) + " steps";
                  if (S.LastFailure != "Результаты моделирования не записаны: нельзя записать файл \"graf.dat\": "
                                       "файл превысил допустимый размер.")
                      return "failure: " + S.LastFailure;
                  if (Viewer.Starts != 1)
                      return std::string("the viewer was started");
                  return Snapshot() == before ? std::string() : "the folder changed:\n" + Snapshot();
              }),
              "");
}

} // namespace

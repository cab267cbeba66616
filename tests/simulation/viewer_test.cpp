#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "NetBuilder.h"
#include "SimFixtures.h"
#include "TTempFolder.h"
#include "framework/TConnector.h"
#include "framework/TScheme.h"
#include "platform/Paths.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"
#include "simulation/TViewerStarter.h"

namespace {

// A stand-in viewer that notes how it was started: its argument count, its own name and
// its working directory.
std::string WriteFakeViewer(const TTempFolder& dir)
{
    const std::string path = dir.File("kurvex");
    std::ofstream script(path);
    script << "#!/bin/sh\necho \"$#|$0|$(pwd)\" > started.txt\n";
    script.close();
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(ProcessViewer, StartsTheProgramWithItsPathOnlyAndWaits)
{
    TTempFolder dir{TTempFolder::Current};
    const std::string path = WriteFakeViewer(dir);
    TProcessViewerStarter starter(path);
    std::string error;
    ASSERT_TRUE(starter.StartAndWait(error)) << error;
    // Waited for: the file is there as soon as the call returns.
    EXPECT_EQ(ReadWhole("started.txt"),
              "0|" + path + "|" + std::filesystem::canonical(dir.Path).string() + "\n");
}

// What stands at the viewer's path, and the reason the user reads when it cannot start. A
// viewer that ends with 127 of its own accord has started all the same.
TEST(ProcessViewer, ProgramThatCannotStartIsReportedInRussian)
{
    struct TCase {
        const char* Name;
        const char* Bytes; // null: nothing at the path
        mode_t Mode;
        bool Started;
        const char* Reason;
    };
    const TCase cases[] = {
        {"missing", nullptr, 0, false, "программа не найдена"},
        {"not executable", "#!/bin/sh\nexit 0\n", 0644, false, "нет прав на запуск"},
        {"no program format", "text\n", 0755, false, "ошибка запуска (код 8)"},
        {"ends with 127 itself", "#!/bin/sh\nexit 127\n", 0755, true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder dir{TTempFolder::Current};
        const std::string path = dir.File("kurvex");
        if (c.Bytes) {
            dir.Write("kurvex", c.Bytes);
            ::chmod(path.c_str(), c.Mode);
        }
        TProcessViewerStarter starter(path);
        std::string error;
        EXPECT_EQ(starter.StartAndWait(error), c.Started);
        EXPECT_EQ(error, c.Reason);
    }
}

TEST(ProcessViewer, LivesBesideTheRunningProgram)
{
    TProcessViewerStarter starter;
    EXPECT_EQ(starter.Path(), JoinPath(ProgramFolder(), "kurvex"));
}

// Another thread reads the published time and potentials while the run goes on: the time
// only grows and the potentials are always those of some finished step.
TEST(Publication, ReadableFromAnotherThreadDuringARun)
{
    TTempFolder dir{TTempFolder::Current};
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    ChargingCapacitor(scheme);
    s.T = 0.05;
    for (TBaseElement* e : scheme.Elements)
        e->PrepareSimulation();
    s.BuildEquations();
    std::atomic<bool> done{false};
    std::thread run([&] {
        s.Simulate();
        done = true;
    });
    double lastTime = -1.0, lastPotential = 0.0;
    bool ordered = true;
    while (!done) {
        const double t = s.PublishedModelTime();
        const std::vector<double> phi = s.PublishedNodePotentials();
        ordered = ordered && t >= lastTime;
        // The capacitor charges monotonically towards 10 V.
        if (phi.size() == 1) {
            ordered = ordered && phi[0] >= lastPotential && phi[0] < 10.0;
            lastPotential = phi[0];
        }
        lastTime = t;
    }
    run.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(s.PublishedModelTime(), s.ModelTime);
    EXPECT_EQ(s.PublishedNodePotential(0), s.GetNodePotential(0));
    EXPECT_EQ(s.PublishedNodePotential(1), 0.0);
}

} // namespace

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LadderScheme.h"
#include "LiteralSimulator.h"
#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

namespace {

// The runs write their result files; keep them out of the caller's directory.
class TBenchDirectory {
public:
    TBenchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zem-bench-XXXXXX").string();
        Dir = ::mkdtemp(pattern.data());
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Dir);
    }
    ~TBenchDirectory()
    {
        std::filesystem::current_path(Previous);
        std::filesystem::remove_all(Dir);
    }
    const std::string& Path() const { return Dir; }

private:
    std::filesystem::path Previous;
    std::string Dir;
};

enum class TPath { Fast, Dense, Literal };

// Default parameters, the duration cut to the given number of steps.
void RunScheme(benchmark::State& state, void (*build)(TScheme&, int), TPath path, int steps)
{
    TBenchDirectory directory;
    TRecordingMessageService quiet;
    TScopedMessageService scope(quiet);
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    s.DenseEngine = path == TPath::Dense;
    build(scheme, static_cast<int>(state.range(0)));
    s.T = steps * s.h;
    long done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (TBaseElement* e : scheme.Elements)
            e->PrepareSimulation();
        s.BuildEquations();
        state.ResumeTiming();
        const bool ok = path == TPath::Literal ? LiteralSimulate(s) : s.Simulate();
        benchmark::DoNotOptimize(ok);
        done += s.Statistics().Steps;
    }
    state.counters["unknowns"] = s.Counts().Unknowns();
    state.counters["elements"] = scheme.Elements.Count();
    state.counters["s_per_step"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate |
                                                                                     benchmark::Counter::kInvert);
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}

void RunLadder(benchmark::State& state, TPath path, int steps) { RunScheme(state, &BuildLadder, path, steps); }

void BM_EngineLadder(benchmark::State& state) { RunLadder(state, TPath::Fast, 1000); }
void BM_DenseLadder(benchmark::State& state) { RunLadder(state, TPath::Dense, state.range(0) <= 40 ? 200 : 20); }
// The literal algorithm is slow enough at 80 sections that a few steps tell its rate.
void BM_LiteralLadder(benchmark::State& state) { RunLadder(state, TPath::Literal, state.range(0) <= 20 ? 20 : 3); }
void BM_EngineHub(benchmark::State& state) { RunScheme(state, &BuildHub, TPath::Fast, 20); }
void BM_DenseHub(benchmark::State& state) { RunScheme(state, &BuildHub, TPath::Dense, 20); }

BENCHMARK(BM_EngineLadder)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(320)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseLadder)->Arg(10)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralLadder)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineHub)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseHub)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

// --- The ladder table: the engine, its dense path and the sparse circuit simulator side by
// side, all taking steps of 1 µs by backward Euler. Times are processor time, so that a
// loaded machine slows the figures less.

double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double ChildrenSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// Processor seconds per step of a run of the ladder that records that many points.
double EngineStep(int sections, long steps, bool dense, long points = 10)
{
    TRecordingMessageService quiet;
    TScopedMessageService scope(quiet);
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    s.DenseEngine = dense;
    s.h = 1e-6;
    s.T = static_cast<double>(steps) * s.h;
    s.GS = s.T / static_cast<double>(points);
    BuildLadder(scheme, sections);
    for (TBaseElement* e : scheme.Elements)
        e->PrepareSimulation();
    s.BuildEquations();
    const double start = ProcessSeconds();
    s.Simulate();
    return (ProcessSeconds() - start) / static_cast<double>(s.Statistics().Steps);
}

// Peak resident memory of a process that builds and runs the ladder, in MB.
double EnginePeakMegabytes(int sections, long steps, long points = 10)
{
    const pid_t child = fork();
    if (child == 0) {
        EngineStep(sections, steps, false, points);
        _exit(0);
    }
    int status = 0;
    rusage u{};
    wait4(child, &status, 0, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

bool HaveNgspice() { return std::system("command -v ngspice >/dev/null 2>&1") == 0; }

// The same ladder as a netlist: 12 V behind 0.01 Ω, sections of 1 kΩ·(1 + k/10) and
// 1 µF·(1 + k/20), order-1 Gear (backward Euler) and no step above 1 µs.
void WriteNetlist(const std::string& path, int sections, long steps)
{
    std::ofstream out(path);
    out << "ladder\nV1 src 0 DC 12\nRs src n0 0.01\n";
    for (int k = 0; k < sections; ++k) {
        out << "R" << k << " n" << k << " n" << k + 1 << " " << 1000.0 * (1.0 + k / 10.0) << "\n";
        out << "C" << k << " n" << k + 1 << " 0 " << 1e-6 * (1.0 + k / 20.0) << "\n";
    }
    out << ".control\noption method=gear maxord=1\ntran 1u " << steps << "u 0 1u uic\n.endc\n.end\n";
}

double NgspiceSeconds(const std::string& dir, int sections, long steps)
{
    const std::string netlist = dir + "/ladder.cir";
    WriteNetlist(netlist, sections, steps);
    const double before = ChildrenSeconds();
    // Batch mode ends with status 1 when the deck itself asks for no output, as here.
    const std::string command = "ngspice -b '" + netlist + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return NAN;
    return ChildrenSeconds() - before;
}

// Processor seconds per step, less the start-up that a run of ten steps takes.
double NgspiceStep(const std::string& dir, int sections, long steps)
{
    const double startUp = NgspiceSeconds(dir, sections, 10);
    return (NgspiceSeconds(dir, sections, steps) - startUp) / static_cast<double>(steps - 10);
}

void PrintLadderTable(double peakMegabytes)
{
    const char* stepsText = std::getenv("ZEM_BENCH_STEPS");
    const long steps = stepsText ? std::atol(stepsText) : 100000;
    if (steps <= 10)
        return;
    TBenchDirectory directory;
    const bool ngspice = HaveNgspice();
    std::printf("\nRC ladders, %ld steps of 1 us (the dense path: fewer steps), processor time per step\n", steps);
    std::printf("%9s %12s %12s %8s", "sections", "engine us", "dense us", "dense/e");
    if (ngspice)
        std::printf(" %12s %10s", "ngspice us", "e/ngspice");
    std::printf("\n");
    const int sizes[] = {10, 20, 40, 80, 160, 320};
    double at40 = 0.0, at320 = 0.0;
    for (int n : sizes) {
        const double fast = EngineStep(n, steps, false);
        // The dense path costs about n² per step: a few hundred steps tell its rate.
        const long denseSteps = std::max(50L, std::min(steps, 4000000L / (static_cast<long>(n) * n)));
        const double dense = EngineStep(n, denseSteps, true);
        if (n == 40)
            at40 = fast;
        if (n == 320)
            at320 = fast;
        std::printf("%9d %12.2f %12.2f %8.1f", n, 1e6 * fast, 1e6 * dense, dense / fast);
        if (ngspice) {
            const double spice = NgspiceStep(directory.Path(), n, steps);
            std::printf(" %12.2f %10.2f", 1e6 * spice, fast / spice);
        }
        std::printf("\n");
    }
    std::printf("growth exponent 40 -> 320: %.2f\n", std::log(at320 / at40) / std::log(8.0));
    std::printf("peak memory of a run at 320 sections: %.1f MB\n", peakMegabytes);
}

} // namespace

int main(int argc, char** argv)
{
    // First, while the process holds nothing else: the peak of a run at 320 sections, and
    // of a run that records 1e7 points (its memory must not grow with its length).
    constexpr long LongRunPoints = 10000000;
    double peak = 0.0, longRunPeak = 0.0;
    {
        TBenchDirectory directory;
        peak = EnginePeakMegabytes(320, 1000);
        longRunPeak = EnginePeakMegabytes(1, LongRunPoints, LongRunPoints);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintLadderTable(peak);
    std::printf("peak memory of a run of %ld points: %.1f MB (at most 100)\n", LongRunPoints, longRunPeak);
    return 0;
}

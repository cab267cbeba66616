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
#include "RunFakes.h"
#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"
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

// Chosen: the form the engine takes by itself.
enum class TPath { Fast, Dense, Literal, Chosen };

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

BENCHMARK(BM_EngineLadder)->Arg(2)->Arg(3)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(320)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseLadder)->Arg(2)->Arg(3)->Arg(5)->Arg(10)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralLadder)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineHub)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseHub)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

// --- The ladder table: the engine, its dense path and the sparse circuit simulator side by
// side on the same work: steps of 1 µs by backward Euler, a point kept every graph step (the
// simulator interpolates its output to the same print step). Times are processor time, so
// that a loaded machine slows the figures less; each size is measured in rounds that take
// the engine and the simulator in turn, and the medians are shown.

double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The points the table's runs keep: one every graph step.
constexpr long PointsKept = 1000;

struct TEngineRun {
    double SecondsPerStep = 0.0;
    long Steps = 0;
};

// Processor seconds per step of a run of the ladder that records that many points (0: one
// every graph step of the table).
TEngineRun EngineStep(int sections, long steps, bool dense, long points = 0)
{
    TRecordingMessageService quiet;
    TScopedMessageService scope(quiet);
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    s.DenseEngine = dense;
    s.h = 1e-6;
    s.T = static_cast<double>(steps) * s.h;
    s.GS = s.T / static_cast<double>(points > 0 ? points : std::min(steps, PointsKept));
    BuildLadder(scheme, sections);
    for (TBaseElement* e : scheme.Elements)
        e->PrepareSimulation();
    s.BuildEquations();
    const double start = ProcessSeconds();
    s.Simulate();
    const long done = s.Statistics().Steps;
    return {(ProcessSeconds() - start) / static_cast<double>(done), done};
}

// Peak resident memory of a process that builds and runs the ladder, in MB.
double EnginePeakMegabytes(int sections, long steps, long points = 0)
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
// 1 µF·(1 + k/20), order-1 Gear (backward Euler), no step above 1 µs and a truncation
// tolerance that never shortens one, output interpolated to the print step.
void WriteNetlist(const std::string& path, int sections, long steps, long printStep)
{
    std::ofstream out(path);
    out << "ladder\nV1 src 0 DC 12\nRs src n0 0.01\n";
    for (int k = 0; k < sections; ++k) {
        out << "R" << k << " n" << k << " n" << k + 1 << " " << 1000.0 * (1.0 + k / 10.0) << "\n";
        out << "C" << k << " n" << k + 1 << " 0 " << 1e-6 * (1.0 + k / 20.0) << "\n";
    }
    out << ".control\noption interp trtol=1e9 method=gear maxord=1\n";
    out << "tran " << printStep << "u " << steps << "u 0 1u uic\nrusage all\n.endc\n.end\n";
}

struct TSpiceRun {
    double Seconds = NAN;
    long Accepted = 0;
    double PeakMegabytes = 0.0;
};

TSpiceRun NgspiceRun(const std::string& dir, int sections, long steps, long printStep)
{
    const std::string netlist = dir + "/ladder.cir";
    const std::string report = dir + "/ladder.txt";
    WriteNetlist(netlist, sections, steps, printStep);
    TSpiceRun run;
    const pid_t child = fork();
    if (child == 0) {
        const std::string command = "exec ngspice -b '" + netlist + "' >'" + report + "' 2>&1";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage u{};
    wait4(child, &status, 0, &u);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return run;
    run.Seconds = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                  1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
    run.PeakMegabytes = static_cast<double>(u.ru_maxrss) / 1024.0;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.find("Accepted timepoints") != std::string::npos)
            run.Accepted = std::atol(line.substr(line.find('=') + 1).c_str());
    return run;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? NAN : v[v.size() / 2];
}

double Growth(double small, double large, double ratio) { return std::log(large / small) / std::log(ratio); }

void PrintLadderTable(double peakMegabytes)
{
    const char* stepsText = std::getenv("ZEM_BENCH_STEPS");
    const long steps = stepsText ? std::atol(stepsText) : 100000;
    const char* roundsText = std::getenv("ZEM_BENCH_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 3;
    TBenchDirectory directory;
    const bool ngspice = HaveNgspice();
    const long kept = std::min(steps, PointsKept);
    const long printStep = steps / kept;
    std::printf("\nRC ladders, %ld steps of 1 us, %ld points kept (the dense path: fewer steps), processor time per "
                "step, medians of %d rounds\n",
                steps, kept, rounds);
    std::printf("%9s %12s %12s %8s", "sections", "engine us", "dense us", "dense/e");
    if (ngspice)
        std::printf(" %12s %10s %14s %10s", "ngspice us", "e/ngspice", "ngspice steps", "ngspice MB");
    std::printf("\n");
    const int sizes[] = {10, 20, 40, 80, 160, 320, 640, 1280};
    double engineAt[3] = {}, spiceAt[3] = {};
    for (int n : sizes) {
        std::vector<double> fast, spice;
        long engineSteps = 0, spiceSteps = 0;
        double spiceMegabytes = 0.0;
        for (int r = 0; r < rounds; ++r) {
            const TEngineRun e = EngineStep(n, steps, false);
            fast.push_back(e.SecondsPerStep);
            engineSteps = e.Steps;
            if (ngspice) {
                // Its start-up and set-up, taken by a run of ten steps, is left out.
                const TSpiceRun startUp = NgspiceRun(directory.Path(), n, 10, 1);
                const TSpiceRun run = NgspiceRun(directory.Path(), n, steps, printStep);
                spice.push_back((run.Seconds - startUp.Seconds) / static_cast<double>(run.Accepted - startUp.Accepted));
                spiceSteps = run.Accepted;
                spiceMegabytes = run.PeakMegabytes;
            }
        }
        // The dense path costs about n² per step: a few hundred steps tell its rate.
        const long denseSteps = std::max(50L, std::min(steps, 4000000L / (static_cast<long>(n) * n)));
        const double dense = EngineStep(n, denseSteps, true).SecondsPerStep;
        const double f = Median(fast), sp = Median(spice);
        for (const auto& [size, slot] : {std::pair{40, 0}, std::pair{320, 1}, std::pair{1280, 2}})
            if (n == size) {
                engineAt[slot] = f;
                spiceAt[slot] = sp;
            }
        std::printf("%9d %12.2f %12.2f %8.1f", n, 1e6 * f, 1e6 * dense, dense / f);
        if (ngspice)
            std::printf(" %12.2f %10.2f %14ld %10.1f", 1e6 * sp, f / sp, spiceSteps, spiceMegabytes);
        std::printf("\n");
        if (ngspice && std::labs(spiceSteps - engineSteps) > 10)
            std::printf("  the simulator took %ld steps, the engine %ld: not the same work\n", spiceSteps, engineSteps);
    }
    std::printf("growth exponent 40 -> 320: engine %.2f", Growth(engineAt[0], engineAt[1], 8.0));
    if (ngspice)
        std::printf(", ngspice %.2f", Growth(spiceAt[0], spiceAt[1], 8.0));
    std::printf("\ngrowth exponent 320 -> 1280: engine %.2f", Growth(engineAt[1], engineAt[2], 4.0));
    if (ngspice)
        std::printf(", ngspice %.2f", Growth(spiceAt[1], spiceAt[2], 4.0));
    std::printf("\npeak memory of a run at 320 sections: %.1f MB\n", peakMegabytes);
}

// --- The examples on both forms of the engine and on the one it takes by itself: processor
// time of a whole run, medians of rounds that take the three in turn. The numbers are the
// same by construction (the tests hold the forms to each other); only the time may differ.

double ExampleRun(const TElementKinds& kinds, const std::string& file, TPath path, int* unknowns = nullptr)
{
    TRecordingMessageService quiet;
    TScopedMessageService scope(quiet);
    TStringList lines;
    if (!lines.LoadFromFile(file))
        return NAN;
    TScheme scheme(kinds);
    LoadSchemeFromStrings(scheme, lines, kinds);
    TSimulator& s = scheme.Simulator();
    s.DenseEngine = path == TPath::Dense;
    s.FastEngine = path == TPath::Fast;
    TAbsentViewer viewer;
    s.Viewer = &viewer;
    s.PrepareSimulation();
    s.BuildEquations();
    const double start = ProcessSeconds();
    s.Simulate();
    if (unknowns)
        *unknowns = s.Counts().Unknowns();
    return ProcessSeconds() - start;
}

void PrintExamplesTable()
{
    const char* roundsText = std::getenv("ZEM_BENCH_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 5;
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ZEM_EXAMPLES))
        if (entry.path().extension() == ".tmv")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    TBenchDirectory directory;
    std::printf("\nExamples, processor time of a run (a short one repeated within a round), medians of %d rounds\n",
                rounds);
    std::printf("%-28s %9s %10s %10s %10s %10s\n", "example", "unknowns", "fast ms", "dense ms", "fast/d",
                "engine/d");
    for (const std::string& file : files) {
        std::vector<double> fast, dense, chosen;
        int unknowns = 0;
        // A short run is repeated within each round, so that a round takes some 20 ms.
        const double once = ExampleRun(kinds, file, TPath::Fast, &unknowns);
        const int repeats = std::clamp(static_cast<int>(0.02 / std::max(once, 1e-6)), 1, 200);
        auto timed = [&](TPath path) {
            double total = 0.0;
            for (int k = 0; k < repeats; ++k)
                total += ExampleRun(kinds, file, path);
            return total / repeats;
        };
        // Each round starts with another form, so that none always runs in the same place.
        for (int r = 0; r < rounds; ++r)
            for (int k = 0; k < 3; ++k)
                switch ((r + k) % 3) {
                case 0: fast.push_back(timed(TPath::Fast)); break;
                case 1: dense.push_back(timed(TPath::Dense)); break;
                default: chosen.push_back(timed(TPath::Chosen)); break;
                }
        const double f = Median(fast), d = Median(dense), c = Median(chosen);
        std::printf("%-28s %9d %10.3f %10.3f %10.2f %10.2f\n", std::filesystem::path(file).filename().c_str(),
                    unknowns, 1e3 * f, 1e3 * d, f / d, c / d);
    }
}

// --- Schemes whose steps the first method cannot finish: how often the second try ran and
// what a step cost, beside the same thyristor bridge at a pr the first method can take.

void PrintSecondTryTable()
{
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    TBenchDirectory directory;
    std::printf("\nThe second try: schemes that the first method cannot finish, one run each\n");
    std::printf("%-42s %8s %8s %9s %9s %9s %10s %9s\n", "scheme", "steps", "2nd-try", "upd/step", "res/step",
                "ms", "us/step", "status");
    struct TCase {
        const char* File;
        double Pr;
    };
    for (const TCase c : {TCase{"ring_80_sections.tmv", 0.0}, TCase{"asin_of_limited_sine.tmv", 0.0},
                          TCase{"diode_bridge_tnc1e-9.tmv", 0.0}, TCase{"thyristor_bridge_default_pr.tmv", 0.0},
                          TCase{"thyristor_bridge_default_pr.tmv", 1e-5}}) {
        TRecordingMessageService quiet;
        TScopedMessageService scope(quiet);
        TStringList lines;
        if (!lines.LoadFromFile(std::string(ZEM_SOLVE) + "/" + c.File))
            continue;
        TScheme scheme(kinds);
        scheme.DataBaseFolder = ZEM_DATA;
        LoadSchemeFromStrings(scheme, lines, kinds);
        TSimulator& s = scheme.Simulator();
        if (c.Pr != 0.0)
            s.pr = c.Pr;
        TAbsentViewer viewer;
        s.Viewer = &viewer;
        s.PrepareSimulation();
        s.BuildEquations();
        const double start = ProcessSeconds();
        const bool done = s.Simulate();
        const double seconds = ProcessSeconds() - start;
        const TRunStatistics& r = s.Statistics();
        const std::string name = std::string(c.File) + (c.Pr != 0.0 ? " (pr 1e-5)" : "");
        std::printf("%-42s %8ld %8ld %9.2f %9.1f %9.1f %10.2f %9s\n", name.c_str(), r.Steps, r.SecondTrySteps,
                    r.SecondTrySteps ? static_cast<double>(r.SecondTryUpdates) / r.SecondTrySteps : 0.0,
                    static_cast<double>(r.Residuals) / std::max(r.Steps, 1L), 1e3 * seconds,
                    1e6 * seconds / std::max(r.Steps, 1L), done ? "ran" : "failed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The tables after the benchmarks; ZEM_BENCH_STEPS=0 leaves them out, as for a profile of
    // one benchmark.
    const char* stepsText = std::getenv("ZEM_BENCH_STEPS");
    const bool tables = !stepsText || std::atol(stepsText) > 10;
    // First, while the process holds nothing else: the peak of a run at 320 sections, and
    // of a run that records 1e7 points (its memory must not grow with its length).
    constexpr long LongRunPoints = 10000000;
    double peak = 0.0, longRunPeak = 0.0;
    if (tables) {
        TBenchDirectory directory;
        peak = EnginePeakMegabytes(320, 1000);
        longRunPeak = EnginePeakMegabytes(1, LongRunPoints, LongRunPoints);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!tables)
        return 0;
    PrintLadderTable(peak);
    PrintExamplesTable();
    PrintSecondTryTable();
    std::printf("peak memory of a run of %ld points: %.1f MB (at most 100)\n", LongRunPoints, longRunPeak);
    return 0;
}

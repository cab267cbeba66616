#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LadderScheme.h"
#include "LiteralSimulator.h"
#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "simulation/TSimOutput.h"
#include "simulation/TSimulator.h"

namespace {

class TSilentOutput : public TSimOutput {
public:
    void Print(const std::string&) override {}
};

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

private:
    std::filesystem::path Previous;
    std::string Dir;
};

// Default parameters, the duration cut to the given number of steps.
void RunLadder(benchmark::State& state, bool literal, int steps)
{
    TBenchDirectory directory;
    TSilentOutput output;
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    s.Output = &output;
    BuildLadder(scheme, static_cast<int>(state.range(0)));
    s.T = steps * s.h;
    long done = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (TBaseElement* e : scheme.Elements)
            e->PrepareSimulation();
        s.BuildEquations();
        state.ResumeTiming();
        const bool ok = literal ? LiteralSimulate(s) : s.Simulate();
        benchmark::DoNotOptimize(ok);
        done += s.Statistics().Steps;
    }
    state.counters["unknowns"] = s.Counts().Unknowns();
    state.counters["elements"] = scheme.Elements.Count();
    state.counters["s_per_step"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate |
                                                                                     benchmark::Counter::kInvert);
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}

void BM_EngineLadder(benchmark::State& state) { RunLadder(state, false, 1000); }
// The literal algorithm is slow enough at 80 sections that a few steps tell its rate.
void BM_LiteralLadder(benchmark::State& state) { RunLadder(state, true, state.range(0) <= 20 ? 20 : 3); }

BENCHMARK(BM_EngineLadder)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralLadder)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

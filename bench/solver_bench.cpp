#include <benchmark/benchmark.h>

#include <vector>

#include "simulation/GaussSolve.h"

namespace {

// One Newton system as the engine hands it over: entries column by column, rows ascending.
struct TSystem {
    int N = 0;
    struct TEntry {
        int Row, Column;
        double Value;
    };
    std::vector<TEntry> Entries;
    std::vector<double> X, C;
};

void Finish(TSystem& s)
{
    s.X.resize(static_cast<std::size_t>(s.N));
    s.C.resize(static_cast<std::size_t>(s.N));
    for (int i = 0; i < s.N; ++i) {
        s.X[static_cast<std::size_t>(i)] = 12.0 / (1 + i);
        s.C[static_cast<std::size_t>(i)] = 1e-3 * i;
    }
}

// The conductance matrix of an RC ladder: a stiff source row, then a section a row.
TSystem Ladder(int sections)
{
    TSystem s;
    s.N = sections + 1;
    auto g = [](int k) { return 1e-3 / (1.0 + k / 10.0); };
    for (int j = 0; j < s.N; ++j) {
        if (j > 0)
            s.Entries.push_back({j - 1, j, g(j)});
        s.Entries.push_back({j, j, j == 0 ? -100.001 : -(1.0 + j / 20.0) - g(j)});
        if (j + 1 < s.N)
            s.Entries.push_back({j + 1, j, g(j + 1)});
    }
    Finish(s);
    return s;
}

// Every section tied to one node numbered first: the profile fills completely.
TSystem Hub(int sections)
{
    TSystem s;
    s.N = sections + 1;
    for (int j = 0; j < s.N; ++j) {
        if (j == 0)
            for (int r = 0; r < s.N; ++r)
                s.Entries.push_back({r, 0, r == 0 ? -100.0 : 1e-3 / r});
        else {
            s.Entries.push_back({0, j, 1e-3 / j});
            s.Entries.push_back({j, j, -1.0 - j / 20.0});
        }
    }
    Finish(s);
    return s;
}

// A square mesh of nodes numbered row by row: a band as wide as the mesh, filled in by the
// elimination.
TSystem Grid(int side)
{
    TSystem s;
    s.N = side * side;
    for (int j = 0; j < s.N; ++j) {
        const int column = j % side;
        if (j >= side)
            s.Entries.push_back({j - side, j, 1e-3 / (1 + j % 7)});
        if (column > 0)
            s.Entries.push_back({j - 1, j, 2e-3 / (1 + j % 5)});
        s.Entries.push_back({j, j, -1.0 - j / 50.0});
        if (column + 1 < side)
            s.Entries.push_back({j + 1, j, 2e-3 / (2 + j % 5)});
        if (j + side < s.N)
            s.Entries.push_back({j + side, j, 1e-3 / (1 + (j + side) % 7)});
    }
    Finish(s);
    return s;
}

void Assemble(TProfileSolver& solver, const TSystem& s)
{
    solver.Begin(s.N);
    for (const TSystem::TEntry& e : s.Entries)
        solver.Add(e.Row, e.Column, e.Value);
    solver.Build();
}

enum class TPhase { Assemble, RightHandSide, AssembleAndSolve };

void Run(benchmark::State& state, TSystem (*shape)(int), TPhase phase)
{
    const TSystem s = shape(static_cast<int>(state.range(0)));
    TProfileSolver solver;
    Assemble(solver, s);
    Assemble(solver, s);
    std::vector<double> rhs(static_cast<std::size_t>(s.N)), x(static_cast<std::size_t>(s.N));
    solver.RightHandSide(s.X.data(), s.C.data(), rhs.data());
    const std::vector<double> first = rhs;
    for (auto _ : state) {
        if (phase == TPhase::RightHandSide) {
            solver.RightHandSide(s.X.data(), s.C.data(), rhs.data());
            benchmark::DoNotOptimize(rhs.data());
            continue;
        }
        Assemble(solver, s);
        if (phase == TPhase::AssembleAndSolve) {
            solver.Solve(rhs.data(), x.data());
            rhs = first;
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
}

void BM_LadderAssemble(benchmark::State& state) { Run(state, &Ladder, TPhase::Assemble); }
void BM_LadderRightHandSide(benchmark::State& state) { Run(state, &Ladder, TPhase::RightHandSide); }
void BM_LadderAssembleSolve(benchmark::State& state) { Run(state, &Ladder, TPhase::AssembleAndSolve); }
void BM_GridRightHandSide(benchmark::State& state) { Run(state, &Grid, TPhase::RightHandSide); }
void BM_GridAssembleSolve(benchmark::State& state) { Run(state, &Grid, TPhase::AssembleAndSolve); }
void BM_HubAssemble(benchmark::State& state) { Run(state, &Hub, TPhase::Assemble); }
void BM_HubRightHandSide(benchmark::State& state) { Run(state, &Hub, TPhase::RightHandSide); }
void BM_HubAssembleSolve(benchmark::State& state) { Run(state, &Hub, TPhase::AssembleAndSolve); }

BENCHMARK(BM_LadderAssemble)->Arg(40)->Arg(320)->Arg(1280);
BENCHMARK(BM_LadderRightHandSide)->Arg(40)->Arg(320)->Arg(1280);
BENCHMARK(BM_LadderAssembleSolve)->Arg(40)->Arg(320)->Arg(1280);
BENCHMARK(BM_GridRightHandSide)->Arg(18);
BENCHMARK(BM_GridAssembleSolve)->Arg(18);
BENCHMARK(BM_HubAssemble)->Arg(40)->Arg(160);
BENCHMARK(BM_HubRightHandSide)->Arg(40)->Arg(160);
BENCHMARK(BM_HubAssembleSolve)->Arg(40)->Arg(160);

} // namespace

BENCHMARK_MAIN();

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "simulation/GaussSolve.h"

namespace {

struct TSolveCase {
    const char* Name;
    int N;
    std::vector<double> J;
    std::vector<double> C;
    std::vector<double> Expected;
};
// Test names show the case, not its bytes.
void PrintTo(const TSolveCase& c, std::ostream* os) { *os << c.Name; }

// Expected values worked by hand through the elimination: exchange on an exact zero pivot
// only, each row divided by its own leading entry, an unknown without pivot set to 0.
const TSolveCase SolveCases[] = {
    {"ZeroPivotExchangesRows", 2, {0, 1, 2, 0}, {3, 4}, {2, 3}},
    {"ColumnWithoutPivotGivesZero", 2, {0, 0, 0, 1}, {5, 3}, {0, 3}},
    // Reproduced step by step with Python floats.
    {"SymmetricThreeByThree", 3, {4, 1, 0.5, 1, 3, 0.25, 0.5, 0.25, 2}, {0.1, 0.2, 0.3},
     {-0.007352941176470583, 0.05705882352941177, 0.14470588235294116}},
    // Dividing by the tiny pivot loses x0 entirely (the true value is close to 1): the
    // elimination exchanges rows only for an exact zero.
    {"SmallPivotIsNotExchanged", 2, {1e-300, 1, 1, 1}, {1, 2}, {0.0, 1.0}},
    {"EmptySystem", 0, {}, {}, {}},
    {"OneByOne", 1, {4}, {2}, {0.5}},
    {"SingularSecondRow", 2, {1, 2, 2, 4}, {3, 6}, {3, 0}},
};

class GaussSolveTest : public ::testing::TestWithParam<TSolveCase> {};

TEST_P(GaussSolveTest, SolvesAsTheEngineAlwaysHas)
{
    const TSolveCase& c = GetParam();
    std::vector<double> J = c.J, rhs = c.C, x(static_cast<std::size_t>(c.N), -1.0);
    TGaussSolver solver;
    solver.Solve(J.data(), rhs.data(), x.data(), c.N);
    for (int i = 0; i < c.N; ++i)
        EXPECT_EQ(x[static_cast<std::size_t>(i)], c.Expected[static_cast<std::size_t>(i)]) << "unknown " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, GaussSolveTest, ::testing::ValuesIn(SolveCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The same elimination on full rows, no entry skipped, as a check that skipping zeros
// changes nothing, also when an infinity turns up in the middle.
void FullElimination(std::vector<double> J, std::vector<double> c, std::vector<double>& x, int n)
{
    auto at = [&](int r, int q) -> double& { return J[static_cast<std::size_t>(r * n + q)]; };
    for (int k = 0; k < n; ++k) {
        if (at(k, k) == 0.0)
            for (int r = k + 1; r < n; ++r)
                if (at(r, k) != 0.0) {
                    for (int q = 0; q < n; ++q)
                        std::swap(at(k, q), at(r, q));
                    std::swap(c[static_cast<std::size_t>(k)], c[static_cast<std::size_t>(r)]);
                    break;
                }
        for (int r = k; r < n; ++r) {
            const double lead = at(r, k);
            if (lead == 0.0)
                continue;
            for (int q = k; q < n; ++q)
                at(r, q) /= lead;
            c[static_cast<std::size_t>(r)] /= lead;
        }
        if (at(k, k) == 0.0)
            continue;
        for (int r = k + 1; r < n; ++r) {
            if (at(r, k) == 0.0)
                continue;
            for (int q = k; q < n; ++q)
                at(r, q) -= at(k, q);
            c[static_cast<std::size_t>(r)] -= c[static_cast<std::size_t>(k)];
        }
    }
    x.assign(static_cast<std::size_t>(n), 0.0);
    for (int r = n - 1; r >= 0; --r) {
        double s = 0.0;
        for (int q = r + 1; q < n; ++q)
            s += x[static_cast<std::size_t>(q)] * at(r, q);
        x[static_cast<std::size_t>(r)] = at(r, r) != 0.0 ? (c[static_cast<std::size_t>(r)] - s) / at(r, r) : 0.0;
    }
}

bool SameBits(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(GaussSolve, SkippingZerosKeepsEveryBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<double>> systems = {
        // Banded, as a ladder of sections gives it.
        {2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 2, -1, 0, 0, -1, 1},
        // Zero pivots and zero rows in several places.
        {0, 3, 0, 1, 0, 0, 2, 0, 5, 0, 0, 7, 0, 1, 1, 0},
        // An overflow inside the elimination: the zeros next to it must not hide a NaN.
        {1e-300, 1e300, 0, 0, 1, 0, 1, 0, 0, 1e300, 0, 1, 0, 0, 1, 1},
        {1, 0, 0, inf, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1},
    };
    const std::vector<double> c = {1, 2, 3, 4};
    for (std::size_t s = 0; s < systems.size(); ++s) {
        std::vector<double> J = systems[s], rhs = c, x(4), expected;
        FullElimination(systems[s], c, expected, 4);
        TGaussSolver solver;
        solver.Solve(J.data(), rhs.data(), x.data(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(SameBits(x[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]))
                << "system " << s << " unknown " << i << ": " << x[static_cast<std::size_t>(i)] << " vs "
                << expected[static_cast<std::size_t>(i)];
    }
}

// Sparse systems of the shapes circuits give, held in the profile and solved there: every
// finite solution must be the dense one to the last bit, and a system whose dense solution
// is not finite must not come out finite either.
std::vector<double> ProfileCase(int shape, int n)
{
    std::vector<double> J(static_cast<std::size_t>(n * n), 0.0);
    auto at = [&](int r, int q) -> double& { return J[static_cast<std::size_t>(r * n + q)]; };
    unsigned seed = 12345u + static_cast<unsigned>(shape);
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 1000u) / 7.0 + 0.3;
    };
    for (int r = 0; r < n; ++r) {
        at(r, r) = 3.0 + next();
        if (r > 0 && shape != 4)
            at(r, r - 1) = at(r - 1, r) = -next();
    }
    switch (shape) {
    case 1: // a hub numbered first
        for (int r = 1; r < n; ++r)
            at(0, r) = at(r, 0) = -next();
        break;
    case 2: // a zero pivot with a row below to exchange with
        at(5, 5) = 0.0;
        at(7, 5) = 2.5;
        break;
    case 3: // a zero pivot and nothing below it
        at(6, 6) = 0.0;
        for (int r = 7; r < n; ++r)
            at(r, 6) = 0.0;
        break;
    case 4: // only far entries: the last column and a few long links
        for (int r = 0; r < n; ++r)
            at(r, n - 1) = next();
        at(9, 2) = -1.5;
        at(3, 10) = 4.25;
        break;
    case 5: // an overflow in the middle of the elimination
        at(4, 4) = 1e-300;
        at(4, 5) = 1e300;
        at(5, 4) = 1.0;
        break;
    case 6: // random links
        for (int e = 0; e < 2 * n; ++e)
            at(static_cast<int>(next() * 7) % n, static_cast<int>(next() * 13) % n) = next() - 70.0;
        break;
    case 7: // an empty row and column
        for (int q = 0; q < n; ++q)
            at(8, q) = at(q, 8) = 0.0;
        break;
    default:
        break;
    }
    return J;
}

TEST(GaussSolve, ProfileGivesTheDenseBits)
{
    const int n = 12;
    for (int shape = 0; shape <= 7; ++shape) {
        const std::vector<double> J = ProfileCase(shape, n);
        std::vector<double> x0(static_cast<std::size_t>(n)), c0(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            x0[static_cast<std::size_t>(i)] = 0.5 - 0.125 * i;
            c0[static_cast<std::size_t>(i)] = 1.0 / (i + 3);
        }
        TProfileSolver profile;
        profile.Begin(n);
        for (int q = 0; q < n; ++q)
            for (int r = 0; r < n; ++r)
                if (J[static_cast<std::size_t>(r * n + q)] != 0.0)
                    profile.Add(r, q, J[static_cast<std::size_t>(r * n + q)]);
        profile.Build();
        std::vector<double> rhs(static_cast<std::size_t>(n)), denseRhs(static_cast<std::size_t>(n));
        profile.RightHandSide(x0.data(), c0.data(), rhs.data());
        for (int r = 0; r < n; ++r) {
            double sum = 0.0;
            for (int q = 0; q < n; ++q)
                if (J[static_cast<std::size_t>(r * n + q)] != 0.0)
                    sum += J[static_cast<std::size_t>(r * n + q)] * x0[static_cast<std::size_t>(q)];
            denseRhs[static_cast<std::size_t>(r)] = sum - c0[static_cast<std::size_t>(r)];
            EXPECT_TRUE(SameBits(rhs[static_cast<std::size_t>(r)], denseRhs[static_cast<std::size_t>(r)]))
                << "shape " << shape << " row " << r;
        }
        std::vector<double> expected, x(static_cast<std::size_t>(n));
        FullElimination(J, denseRhs, expected, n);
        profile.Solve(rhs.data(), x.data());
        bool denseFinite = true, profileFinite = true;
        for (int i = 0; i < n; ++i) {
            denseFinite = denseFinite && std::isfinite(expected[static_cast<std::size_t>(i)]);
            profileFinite = profileFinite && std::isfinite(x[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(profileFinite, denseFinite) << "shape " << shape;
        if (!denseFinite)
            continue;
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(SameBits(x[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]))
                << "shape " << shape << " unknown " << i << ": " << x[static_cast<std::size_t>(i)] << " vs "
                << expected[static_cast<std::size_t>(i)];
    }
}


// The profile solver in its first, plain form, kept word for word: the engine's solver must give
// its bits for every system, whatever its loops skip or fuse.
class TReferenceProfileSolver {
public:
    void Begin(int n)
    {
        Entries.clear();
        Direct = n == N && !LaidFirst.empty();
        if (Direct) {
            std::fill(Store.begin(), Store.end(), 0.0);
            return;
        }
        N = n;
        First.assign(static_cast<std::size_t>(n), n);
        Last.assign(static_cast<std::size_t>(n), -1);
    }
    void Add(int row, int column, double value)
    {
        const std::size_t r = static_cast<std::size_t>(row);
        if (Direct) {
            if (column >= Low[r] && column <= High[r]) {
                At(row, column) = value;
                return;
            }
            LeaveDirect();
        }
        Entries.push_back({row, column, value});
        if (column < First[r])
            First[r] = column;
        if (column > Last[r])
            Last[r] = column;
    }
    void Build()
    {
        if (Direct)
            return;
        if (First != LaidFirst || Last != LaidLast)
            LayOut();
        Store.assign(Total, 0.0);
        for (const TEntry& e : Entries)
            At(e.Row, e.Column) = e.Value;
    }
    void RightHandSide(const double* x, const double* c, double* rhs) const
    {
        for (int i = 0; i < N; ++i) {
            double sum = 0.0;
            for (int q = Low[static_cast<std::size_t>(i)]; q <= High[static_cast<std::size_t>(i)]; ++q) {
                const double v = At(i, q);
                if (v != 0.0)
                    sum += v * x[q];
            }
            rhs[i] = sum - c[i];
        }
    }
    void Solve(double* c, double* x)
    {
        double* const store = Store.data();
        const std::ptrdiff_t* const offset = Offset.data();
        const int* const low = Low.data();
        const int* const high = High.data();
        auto row = [&](int r) { return store + offset[r]; };
        for (int k = 0; k < N; ++k) {
            const int reach = Reach[static_cast<std::size_t>(k)];
            double* const pivot = row(k);
            if (pivot[k] == 0.0) {
                for (int r = k + 1; r <= reach; ++r)
                    if (low[r] <= k && row(r)[k] != 0.0)
                        return SolveDense(k, c, x);
                continue;
            }
            for (int r = k; r <= reach; ++r)
                if (low[r] <= k && !std::isfinite(row(r)[k]))
                    return SolveDense(k, c, x);
            const int last = high[k];
            {
                const double lead = pivot[k];
                pivot[k] = 1.0;
                for (int q = k + 1; q <= last; ++q)
                    pivot[q] /= lead;
                c[k] /= lead;
            }
            for (int r = k + 1; r <= reach; ++r) {
                if (low[r] > k)
                    continue;
                double* const entries = row(r);
                const double lead = entries[k];
                if (lead == 0.0)
                    continue;
                const int end = high[r];
                for (int q = k + 1; q <= end; ++q)
                    entries[q] /= lead;
                c[r] /= lead;
                entries[k] = 0.0;
                for (int q = k + 1; q <= last; ++q)
                    entries[q] -= pivot[q];
                c[r] -= c[k];
            }
        }
        for (int r = N - 1; r >= 0; --r) {
            const double* const entries = row(r);
            double s = 0.0;
            const int end = high[r];
            for (int q = r + 1; q <= end; ++q)
                s += x[q] * entries[q];
            const double lead = entries[r];
            x[r] = lead == 1.0 ? c[r] - s : lead != 0.0 ? (c[r] - s) / lead : 0.0;
        }
    }

private:
    struct TEntry {
        int Row, Column;
        double Value;
    };
    double& At(int r, int q) { return Store[static_cast<std::size_t>(Offset[static_cast<std::size_t>(r)] + q)]; }
    double At(int r, int q) const { return Store[static_cast<std::size_t>(Offset[static_cast<std::size_t>(r)] + q)]; }
    void SolveDense(int first, double* c, double* x)
    {
        const std::size_t n = static_cast<std::size_t>(N);
        Dense.assign(n * n, 0.0);
        for (int r = 0; r < N; ++r)
            for (int q = Low[static_cast<std::size_t>(r)]; q <= High[static_cast<std::size_t>(r)]; ++q)
                Dense[static_cast<std::size_t>(r) * n + static_cast<std::size_t>(q)] = At(r, q);
        DenseSolver.SolveFrom(Dense.data(), c, x, N, first);
    }
    void LayOut()
    {
        const std::size_t n = static_cast<std::size_t>(N);
        LaidFirst = First;
        LaidLast = Last;
        Low.resize(n);
        High.resize(n);
        Reach.resize(n);
        Offset.resize(n);
        std::size_t total = 0;
        for (std::size_t r = 0; r < n; ++r) {
            const int row = static_cast<int>(r);
            Low[r] = std::min(First[r], row);
            int high = std::max(Last[r], row);
            for (int k = Low[r]; k < row; ++k)
                high = std::max(high, High[static_cast<std::size_t>(k)]);
            High[r] = high;
            Offset[r] = static_cast<std::ptrdiff_t>(total) - Low[r];
            total += static_cast<std::size_t>(high - Low[r] + 1);
            Reach[r] = row;
        }
        for (std::size_t r = 0; r < n; ++r) {
            int& reach = Reach[static_cast<std::size_t>(Low[r])];
            reach = std::max(reach, static_cast<int>(r));
        }
        for (std::size_t k = 1; k < n; ++k)
            Reach[k] = std::max(Reach[k], Reach[k - 1]);
        Total = total;
    }
    void LeaveDirect()
    {
        Direct = false;
        First.assign(static_cast<std::size_t>(N), N);
        Last.assign(static_cast<std::size_t>(N), -1);
        for (int r = 0; r < N; ++r)
            for (int q = Low[static_cast<std::size_t>(r)]; q <= High[static_cast<std::size_t>(r)]; ++q)
                if (At(r, q) != 0.0) {
                    Entries.push_back({r, q, At(r, q)});
                    First[static_cast<std::size_t>(r)] = std::min(First[static_cast<std::size_t>(r)], q);
                    Last[static_cast<std::size_t>(r)] = std::max(Last[static_cast<std::size_t>(r)], q);
                }
    }

    int N = 0;
    bool Direct = false;
    std::vector<TEntry> Entries;
    std::vector<int> First, Last, LaidFirst, LaidLast;
    std::size_t Total = 0;
    std::vector<int> Low, High, Reach;
    std::vector<std::ptrdiff_t> Offset;
    std::vector<double> Store, Dense;
    TGaussSolver DenseSolver;
};

struct TSparseEntry {
    int Row, Column;
    double Value;
};

// One Newton system: the Jacobian's entries in the order they are added, the unknowns the
// right-hand side is taken at and the residual's constant part.
struct TSparseSystem {
    int N = 0;
    std::vector<TSparseEntry> Entries;
    std::vector<double> X, C;
};

struct TOutcome {
    std::vector<double> Rhs, X;
};

template <class TSolver>
TOutcome SolveSparse(TSolver& solver, const TSparseSystem& s)
{
    solver.Begin(s.N);
    for (const TSparseEntry& e : s.Entries)
        solver.Add(e.Row, e.Column, e.Value);
    solver.Build();
    const std::size_t n = static_cast<std::size_t>(s.N);
    TOutcome out{std::vector<double>(n), std::vector<double>(n, -7.0)};
    solver.RightHandSide(s.X.data(), s.C.data(), out.Rhs.data());
    std::vector<double> c = out.Rhs;
    solver.Solve(c.data(), out.X.data());
    return out;
}

// Every bit the same; a NaN's payload is the hardware's business, not the elimination's.
bool Identical(double a, double b)
{
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool AllFinite(const std::vector<double>& v)
{
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

// What a reused solver must give beside a fresh one: the same right-hand side, and the same
// solution where it is finite; a larger layout may only turn a solution already not finite
// into NaN elsewhere.
::testing::AssertionResult SameOutcome(const TOutcome& got, const TOutcome& expected, bool exactWhenNotFinite)
{
    for (std::size_t i = 0; i < expected.Rhs.size(); ++i)
        if (!Identical(got.Rhs[i], expected.Rhs[i]))
            return ::testing::AssertionFailure() << "rhs " << i << ": " << got.Rhs[i] << " vs " << expected.Rhs[i];
    if (!exactWhenNotFinite && !AllFinite(expected.X)) {
        if (AllFinite(got.X))
            return ::testing::AssertionFailure() << "finite solution where it is not finite";
        return ::testing::AssertionSuccess();
    }
    for (std::size_t i = 0; i < expected.X.size(); ++i)
        if (!Identical(got.X[i], expected.X[i]))
            return ::testing::AssertionFailure() << "unknown " << i << ": " << got.X[i] << " vs " << expected.X[i];
    return ::testing::AssertionSuccess();
}

// Systems of the shapes circuits give, with the accidents a Jacobian can hold.
class TCircuitSystems {
public:
    explicit TCircuitSystems(unsigned seed) : Random(seed) {}

    TSparseSystem Next()
    {
        const int n = 1 + Index(Index(4) == 0 ? 8 : 60);
        std::vector<double> J(static_cast<std::size_t>(n * n), 0.0);
        auto at = [&](int r, int q) -> double& { return J[static_cast<std::size_t>(r * n + q)]; };
        for (int r = 0; r < n; ++r)
            at(r, r) = Value() + (Chance(2) ? 3.0 : 0.0);
        switch (Index(6)) {
        case 0: // a ladder
            for (int r = 1; r < n; ++r)
                if (!Chance(8))
                    at(r, r - 1) = at(r - 1, r) = -Value();
            break;
        case 1: { // a band, not always symmetric
            const int width = 1 + Index(5);
            for (int r = 0; r < n; ++r)
                for (int q = std::max(0, r - width); q < std::min(n, r + width + 1); ++q)
                    if (q != r && Chance(2))
                        at(r, q) = Value();
            break;
        }
        case 2: { // a hub, first, last or anywhere, on a ladder
            const int hub = Chance(2) ? 0 : Chance(2) ? n - 1 : Index(n);
            for (int r = 0; r < n; ++r)
                if (r != hub && !Chance(5))
                    at(r, hub) = at(hub, r) = -Value();
            for (int r = 1; r < n; ++r)
                at(r, r - 1) = Value();
            break;
        }
        case 3: // random links, and one-way ones as controlled sources give
            for (int e = Index(3 * n + 1); e > 0; --e) {
                const int r = Index(n), q = Index(n);
                at(r, q) = Value();
                if (Chance(2))
                    at(q, r) = Value();
            }
            break;
        case 4: // narrow rows with a few far entries: a wide profile
            for (int r = 1; r < n; ++r)
                at(r, r - 1) = Value();
            for (int e = Index(4); e > 0; --e)
                at(Index(n), n - 1 - Index(std::min(n, 2))) = Value();
            if (n > 2)
                at(n - 1, Index(n / 2)) = Value();
            break;
        default: // a diagonal only
            break;
        }
        Accidents(J, n);
        return Collect(J, n);
    }

private:
    int Index(int n) { return static_cast<int>(Random() % static_cast<unsigned>(n)); }
    bool Chance(int oneIn) { return Index(oneIn) == 0; }
    double Unit() { return static_cast<double>(Random() >> 5) / 134217728.0; }
    // Mantissas that round differently in every operation, over some decades, and a few
    // values that divide exactly.
    double Value()
    {
        static const double exact[] = {1.0, -1.0, 0.5, 2.0, -4.0, 0.25};
        if (Chance(10))
            return exact[Index(6)];
        const double v = (0.1 + Unit()) * std::pow(10.0, Index(7) - 3);
        return Chance(2) ? -v : v;
    }

    void Accidents(std::vector<double>& J, int n)
    {
        const double inf = std::numeric_limits<double>::infinity();
        auto at = [&](int r, int q) -> double& { return J[static_cast<std::size_t>(r * n + q)]; };
        // Zero pivots: with rows below to exchange with or without.
        for (int e = Chance(3) ? 1 + Index(3) : 0; e > 0; --e) {
            const int k = Index(n);
            at(k, k) = 0.0;
        }
        // An empty row or column.
        if (Chance(8)) {
            const int k = Index(n);
            for (int q = 0; q < n; ++q)
                (Chance(2) ? at(k, q) : at(q, k)) = 0.0;
        }
        // A tiny pivot beside huge entries: overflow inside the elimination.
        if (Chance(8) && n > 1) {
            const int k = Index(n - 1);
            at(k, k) = Chance(2) ? 1e-300 : 1e-200;
            at(k, k + 1) = Chance(2) ? 1e300 : -1e250;
            at(k + 1, k) = Value();
            if (Chance(2))
                at(k + 1, k + 1) = 1e300;
        }
        // Subnormal entries.
        if (Chance(12))
            at(Index(n), Index(n)) = 4.9e-320;
        // Entries that are not finite.
        if (Chance(10)) {
            const double bad[] = {inf, -inf, std::numeric_limits<double>::quiet_NaN()};
            at(Index(n), Index(n)) = bad[Index(3)];
        }
    }

    TSparseSystem Collect(const std::vector<double>& J, int n)
    {
        TSparseSystem s;
        s.N = n;
        // Column by column as the engine adds them, or in any order.
        for (int q = 0; q < n; ++q)
            for (int r = 0; r < n; ++r)
                if (const double v = J[static_cast<std::size_t>(r * n + q)]; v != 0.0 || Chance(200))
                    s.Entries.push_back({r, q, v});
        if (Chance(4))
            std::shuffle(s.Entries.begin(), s.Entries.end(), Random);
        for (int i = 0; i < n; ++i) {
            s.X.push_back(Chance(20) ? 0.0 : Value());
            s.C.push_back(Chance(3) ? 0.0 : Value());
        }
        if (Chance(30))
            s.X[static_cast<std::size_t>(Index(n))] = std::numeric_limits<double>::infinity();
        return s;
    }

    std::mt19937 Random;
};

TEST(ProfileSolver, GivesTheReferenceBitsOnCircuitShapes)
{
    TCircuitSystems systems(20240611);
    int finite = 0, notFinite = 0;
    for (int i = 0; i < 4000; ++i) {
        const TSparseSystem s = systems.Next();
        TReferenceProfileSolver reference;
        TProfileSolver solver;
        const TOutcome expected = SolveSparse(reference, s);
        const TOutcome got = SolveSparse(solver, s);
        ASSERT_TRUE(SameOutcome(got, expected, true)) << "system " << i << ", n " << s.N;
        ++(AllFinite(expected.X) ? finite : notFinite);
    }
    // The generator must keep giving both kinds, or half the comparison is idle.
    EXPECT_GT(finite, 1000);
    EXPECT_GT(notFinite, 100);
}

// The same systems, solved finite, agree with the full dense elimination too.
TEST(ProfileSolver, FiniteSolutionsAreTheDenseOnes)
{
    TCircuitSystems systems(7);
    for (int i = 0; i < 1000; ++i) {
        const TSparseSystem s = systems.Next();
        TProfileSolver solver;
        const TOutcome got = SolveSparse(solver, s);
        if (!AllFinite(got.X))
            continue;
        std::vector<double> J(static_cast<std::size_t>(s.N * s.N), 0.0), expected;
        for (const TSparseEntry& e : s.Entries)
            J[static_cast<std::size_t>(e.Row * s.N + e.Column)] = e.Value;
        FullElimination(J, got.Rhs, expected, s.N);
        for (int k = 0; k < s.N; ++k)
            ASSERT_TRUE(Identical(got.X[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)]))
                << "system " << i << " unknown " << k << ": " << got.X[static_cast<std::size_t>(k)] << " vs "
                << expected[static_cast<std::size_t>(k)];
    }
}

// The system with some entries left out (a layout that holds more than the pattern), with one
// entry outside it (back to collecting mid-way), or with new values on the same pattern.
TSparseSystem Varied(const TSparseSystem& s, int how, unsigned seed)
{
    std::mt19937 random(seed);
    TSparseSystem v = s;
    switch (how) {
    case 0: // new values
        for (TSparseEntry& e : v.Entries)
            e.Value = e.Value * 1.25 + 0.0625;
        break;
    case 1: // some entries missing
        v.Entries.erase(std::remove_if(v.Entries.begin(), v.Entries.end(),
                                       [&](const TSparseEntry&) { return random() % 3 == 0; }),
                        v.Entries.end());
        break;
    default: { // one entry far from the rest, added in the middle
        const int r = static_cast<int>(random() % static_cast<unsigned>(s.N));
        const int q = r < s.N / 2 ? s.N - 1 : 0;
        if (std::none_of(v.Entries.begin(), v.Entries.end(),
                         [&](const TSparseEntry& e) { return e.Row == r && e.Column == q; }))
            v.Entries.insert(v.Entries.begin() + static_cast<std::ptrdiff_t>(v.Entries.size() / 2), {r, q, 0.75});
        break;
    }
    }
    return v;
}

TEST(ProfileSolver, ReusedLayoutGivesAFreshSolversBits)
{
    TCircuitSystems systems(99);
    for (int round = 0; round < 300; ++round) {
        const TSparseSystem first = systems.Next(), other = systems.Next();
        TProfileSolver reused;
        TReferenceProfileSolver referenceReused;
        const TSparseSystem sequence[] = {first,
                                          Varied(first, 0, 1u),
                                          Varied(first, 1, 2u),
                                          Varied(first, 0, 3u),
                                          Varied(first, 2, 4u),
                                          first,
                                          other,
                                          Varied(other, 1, 5u),
                                          first};
        for (std::size_t step = 0; step < std::size(sequence); ++step) {
            const TSparseSystem& s = sequence[step];
            TProfileSolver fresh;
            const TOutcome got = SolveSparse(reused, s);
            ASSERT_TRUE(SameOutcome(got, SolveSparse(fresh, s), false)) << "round " << round << " step " << step;
            ASSERT_TRUE(SameOutcome(got, SolveSparse(referenceReused, s), true))
                << "round " << round << " step " << step;
        }
    }
}

} // namespace

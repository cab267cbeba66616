#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

} // namespace

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "simulation/GaussSolve.h"
#include "simulation/TRowGroups.h"

namespace {

// Rows of every grouped length and two wide ones, in no order of length, with values whose
// sums round differently in any other order.
struct TRows {
    std::vector<int> Start{0}, Column;
    std::vector<double> Value;
    int Count = 0;
};

TRows MakeRows()
{
    const int n = 14;
    const int lengths[n] = {3, 1, 9, 2, 0, 4, 3, 12, 5, 8, 6, 7, 2, 3};
    TRows rows;
    rows.Count = n;
    unsigned seed = 7u;
    for (int i = 0; i < n; ++i) {
        // The diagonal first, then neighbours around it: a symmetric-looking, varied pattern.
        for (int f = 0; f < lengths[i]; ++f) {
            seed = seed * 1103515245u + 12345u;
            rows.Column.push_back((i + f * 5) % n);
            rows.Value.push_back((f == 0 ? 3.0 : -1.0) * (1.0 + static_cast<double>(seed >> 16) / 65536.0) / 3.0);
        }
        rows.Start.push_back(static_cast<int>(rows.Column.size()));
    }
    return rows;
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(RowGroups, SumsEachRowInItsOwnOrder)
{
    const TRows rows = MakeRows();
    TRowGroups groups;
    groups.Build(rows.Start, rows.Column, rows.Value);
    std::vector<double> x(static_cast<std::size_t>(rows.Count)), sum(x.size(), -1.0);
    for (int i = 0; i < rows.Count; ++i)
        x[static_cast<std::size_t>(i)] = 1.0 / (i + 0.7) - 0.4;
    groups.RowSums(x.data(), sum.data());
    for (int i = 0; i < rows.Count; ++i) {
        double expected = 0.0;
        for (int e = rows.Start[static_cast<std::size_t>(i)]; e < rows.Start[static_cast<std::size_t>(i) + 1]; ++e)
            expected += rows.Value[static_cast<std::size_t>(e)] * x[static_cast<std::size_t>(rows.Column[static_cast<std::size_t>(e)])];
        EXPECT_TRUE(SameBits(sum[static_cast<std::size_t>(i)], expected)) << "row " << i;
    }
}

// The plain columns' entries, whichever way they reach the profile: added one by one, written
// into a layout that holds them all, or into one that lacks some, which must hand those to
// Add. The solutions must agree to the bit with entries computed as a column evaluates them.
TEST(RowGroups, PlainColumnsReachTheProfileAlike)
{
    const TRows rows = MakeRows();
    const int n = rows.Count;
    TRowGroups groups;
    groups.Build(rows.Start, rows.Column, rows.Value);
    std::vector<double> phi(static_cast<std::size_t>(n)), c(phi.size()), sources(phi.size());
    std::vector<char> plain(phi.size(), 1);
    plain[5] = 0;
    for (int i = 0; i < n; ++i) {
        phi[static_cast<std::size_t>(i)] = 0.25 * i - 1.0;
        sources[static_cast<std::size_t>(i)] = 0.125 * (i % 3);
        c[static_cast<std::size_t>(i)] = 0.1 * i;
    }
    const double pr = 1e-7;
    const TPlainColumns in{phi.data(), c.data(), sources.data(), plain.data(), pr, 1.0 / pr, 0, n};

    // A column's own evaluation: the row again with one potential moved.
    std::vector<double> expected(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
        for (int e = rows.Start[static_cast<std::size_t>(i)]; e < rows.Start[static_cast<std::size_t>(i) + 1]; ++e) {
            const int l = rows.Column[static_cast<std::size_t>(e)];
            if (!plain[static_cast<std::size_t>(l)])
                continue;
            double own = 0.0;
            for (int f = rows.Start[static_cast<std::size_t>(i)]; f < rows.Start[static_cast<std::size_t>(i) + 1]; ++f) {
                const int q = rows.Column[static_cast<std::size_t>(f)];
                own += rows.Value[static_cast<std::size_t>(f)] * (q == l ? phi[static_cast<std::size_t>(q)] + pr : phi[static_cast<std::size_t>(q)]);
            }
            expected[static_cast<std::size_t>(i * n + l)] =
                ((own + sources[static_cast<std::size_t>(i)]) - c[static_cast<std::size_t>(i)]) * (1.0 / pr);
        }
    auto solve = [&](TProfileSolver& profile) {
        profile.Begin(n);
        EXPECT_EQ(groups.PlainColumns(in, profile), n);
        // The column that is not plain, after the plain ones as the engine takes them.
        for (int i = 0; i < n; ++i)
            profile.Add(i, 5, 1.0 + i);
        profile.Build();
        std::vector<double> rhs(static_cast<std::size_t>(n)), x(rhs.size());
        profile.RightHandSide(phi.data(), c.data(), rhs.data());
        profile.Solve(rhs.data(), x.data());
        return x;
    };
    TProfileSolver reference;
    reference.Begin(n);
    for (int i = 0; i < n; ++i)
        reference.Add(i, 5, 1.0 + i);
    for (int i = 0; i < n; ++i)
        for (int l = 0; l < n; ++l)
            if (expected[static_cast<std::size_t>(i * n + l)] != 0.0)
                reference.Add(i, l, expected[static_cast<std::size_t>(i * n + l)]);
    reference.Build();
    std::vector<double> rhs(static_cast<std::size_t>(n)), want(rhs.size());
    reference.RightHandSide(phi.data(), c.data(), rhs.data());
    reference.Solve(rhs.data(), want.data());

    // Fresh (every entry added), then in the layout just made (every entry in place), then in
    // a narrow layout that holds the first rows' entries only (those after them added).
    TProfileSolver profile, narrow;
    narrow.Begin(n);
    for (int i = 0; i < 3; ++i)
        narrow.Add(i, i, 1.0);
    narrow.Build();
    const std::vector<double> results[] = {solve(profile), solve(profile), solve(narrow)};
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(SameBits(results[round][static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)]))
                << "round " << round << " unknown " << i;
}

} // namespace

#include "simulation/GaussSolve.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace {

void ExchangeRows(double* J, double* c, int n, int a, int b)
{
    double* ra = J + static_cast<long>(a) * n;
    double* rb = J + static_cast<long>(b) * n;
    for (int q = 0; q < n; ++q)
        std::swap(ra[q], rb[q]);
    std::swap(c[a], c[b]);
}

// Only an exact zero pivot is exchanged, with the first row below that has a non-zero entry.
void ExchangeZeroPivot(double* J, double* c, int n, int k)
{
    if (J[static_cast<long>(k) * n + k] != 0.0)
        return;
    for (int r = k + 1; r < n; ++r)
        if (J[static_cast<long>(r) * n + k] != 0.0) {
            ExchangeRows(J, c, n, k, r);
            return;
        }
}

// Zeros are divided too: 0/lead is a zero (whose sign never reaches x) or NaN exactly where
// skipping them would have left a NaN lead's row alike.
void DivideRow(double* row, double& c, int k, int n)
{
    const double lead = row[k];
    for (int q = k; q < n; ++q)
        row[q] /= lead;
    c /= lead;
}

} // namespace

void TGaussSolver::SolveFrom(double* J, double* c, double* x, int n, int first)
{
    for (int k = first; k < n; ++k) {
        ExchangeZeroPivot(J, c, n, k);
        for (int r = k; r < n; ++r) {
            double* row = J + static_cast<long>(r) * n;
            if (row[k] != 0.0)
                DivideRow(row, c[r], k, n);
        }
        const double* pivotRow = J + static_cast<long>(k) * n;
        if (pivotRow[k] == 0.0)
            continue;
        // Subtracting an exact zero changes no bit of a row, whatever the row holds, but the
        // sign of a zero, which no later test or sum sees.
        for (int r = k + 1; r < n; ++r) {
            double* row = J + static_cast<long>(r) * n;
            if (row[k] == 0.0)
                continue;
            for (int q = k; q < n; ++q)
                row[q] -= pivotRow[q];
            c[r] -= c[k];
        }
    }
    // A zero entry times a finite unknown adds nothing to the sum; once an unknown is not
    // finite every term is taken, as 0·inf must give NaN.
    bool allFinite = true;
    for (int r = n - 1; r >= 0; --r) {
        const double* row = J + static_cast<long>(r) * n;
        double s = 0.0;
        for (int q = r + 1; q < n; ++q)
            if (!allFinite || row[q] != 0.0)
                s += x[q] * row[q];
        x[r] = row[r] != 0.0 ? (c[r] - s) / row[r] : 0.0;
        if (!std::isfinite(x[r]))
            allFinite = false;
    }
}

void TProfileSolver::Begin(int n)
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

void TProfileSolver::LeaveDirect()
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

void TProfileSolver::Build()
{
    if (Direct)
        return;
    if (First != LaidFirst || Last != LaidLast) {
        LayOut();
        // Unique among all solvers, so that places kept for one never pass for another's.
        static std::atomic<unsigned> serials{0};
        Layouts = ++serials;
    }
    Store.assign(Total, 0.0);
    for (const TEntry& e : Entries)
        At(e.Row, e.Column) = e.Value;
}

void TProfileSolver::LayOut()
{
    const std::size_t n = static_cast<std::size_t>(N);
    LaidFirst = First;
    LaidLast = Last;
    Low.resize(n);
    High.resize(n);
    Reach.resize(n);
    Offset.resize(n);
    // Pivot k reaches row r only when r holds column k, and then leaves row r non-zero up to
    // where the pivot row is: so row r may fill up to the highest end of the rows it spans.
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

void TProfileSolver::RightHandSide(const double* x, const double* c, double* rhs) const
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

void TProfileSolver::SolveDense(int first, double* c, double* x)
{
    const std::size_t n = static_cast<std::size_t>(N);
    Dense.assign(n * n, 0.0);
    for (int r = 0; r < N; ++r)
        for (int q = Low[static_cast<std::size_t>(r)]; q <= High[static_cast<std::size_t>(r)]; ++q)
            Dense[static_cast<std::size_t>(r) * n + static_cast<std::size_t>(q)] = At(r, q);
    DenseSolver.SolveFrom(Dense.data(), c, x, N, first);
}

void TProfileSolver::Solve(double* c, double* x)
{
    // Row r's column q is row(r)[q].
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
            // No row to exchange with: nothing is divided or eliminated in this column.
            continue;
        }
        for (int r = k; r <= reach; ++r)
            if (low[r] <= k && !std::isfinite(row(r)[k]))
                return SolveDense(k, c, x);
        // Zeros are divided and subtracted as well: with a finite, non-zero lead a zero stays
        // a zero (only its sign may change, which no later test or sum sees), and subtracting
        // a zero changes no bit. A row below is eliminated as soon as it is divided: the
        // elimination reads the pivot row alone.
        const int last = high[k];
        {
            const double lead = pivot[k];
            // A finite, non-zero lead divided by itself is exactly 1.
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
            // 1 less the pivot's 1.
            entries[k] = 0.0;
            for (int q = k + 1; q <= last; ++q)
                entries[q] -= pivot[q];
            c[r] -= c[k];
        }
    }
    // Only a solution with every unknown finite is used, and for it the zeros outside the
    // profile add nothing. A pivot row's leading entry is exactly 1 after its division, and
    // a division by 1 changes no bit.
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

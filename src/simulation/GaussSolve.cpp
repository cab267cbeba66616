#include "simulation/GaussSolve.h"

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

// 0/lead keeps a zero (its sign never reaches x) unless lead is NaN, so zeros may be skipped
// except then.
void DivideRow(double* row, double& c, int k, int n)
{
    const double lead = row[k];
    const bool skipZeros = !std::isnan(lead);
    for (int q = k; q < n; ++q)
        if (!skipZeros || row[q] != 0.0)
            row[q] /= lead;
    c /= lead;
}

} // namespace

void TGaussSolver::Reserve(int n)
{
    PivotColumns.reserve(static_cast<std::size_t>(n));
}

void TGaussSolver::Solve(double* J, double* c, double* x, int n)
{
    PivotColumns.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        ExchangeZeroPivot(J, c, n, k);
        for (int r = k; r < n; ++r) {
            double* row = J + static_cast<long>(r) * n;
            if (row[k] != 0.0)
                DivideRow(row, c[r], k, n);
        }
        const double* pivotRow = J + static_cast<long>(k) * n;
        if (pivotRow[k] == 0.0)
            continue;
        // Subtracting an exact zero changes no bit of a row, whatever the row holds.
        int used = 0;
        for (int q = k; q < n; ++q)
            if (pivotRow[q] != 0.0)
                PivotColumns[static_cast<std::size_t>(used++)] = q;
        for (int r = k + 1; r < n; ++r) {
            double* row = J + static_cast<long>(r) * n;
            if (row[k] == 0.0)
                continue;
            for (int u = 0; u < used; ++u) {
                const int q = PivotColumns[static_cast<std::size_t>(u)];
                row[q] -= pivotRow[q];
            }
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

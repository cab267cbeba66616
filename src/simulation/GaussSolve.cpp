#include "simulation/GaussSolve.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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

// Two entries at a time (the compiler's vector type, SSE2 on x86-64): each lane's division and
// subtraction are exactly those of one entry alone. A circuit's rows are short, so every part
// below costs little for one or two entries; a lane with nothing to subtract has +0.0 taken
// from it, which changes no bit of any value.
using TPair = double __attribute__((vector_size(16)));

TPair LoadPair(const double* p)
{
    TPair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void StorePair(double* p, TPair v) { std::memcpy(p, &v, sizeof v); }

// entries[from .. to] /= divisor.
void DivideEntries(double* entries, int from, int to, double divisor)
{
    const TPair d = {divisor, divisor};
    int q = from;
    for (; q < to; q += 2)
        StorePair(entries + q, LoadPair(entries + q) / d);
    if (q == to)
        entries[q] /= divisor;
}

// The pivot row's entries[1 .. width] and its right-hand side rhs divided by its lead.
// Returns the new entries[1] (+0.0 without it, to be subtracted) and rhs, which the rows
// below and the next pivot's lead wait for.
TPair DividePivotRow(double* entries, int width, double rhs, double lead)
{
    if (width == 0)
        return TPair{0.0, rhs / lead};
    const TPair v = TPair{entries[1], rhs} / TPair{lead, lead};
    entries[1] = v[0];
    if (width > 1)
        DivideEntries(entries, 2, width, lead);
    return v;
}

// Entries from 2 on of a row below the pivot (see EliminateRow), for rows longer than two;
// out of line, so that the pivot loop keeps its registers for the chain from pivot to pivot.
[[gnu::noinline]] void EliminateLongRow(double* entries, const double* pivot, int width, int count, double divisor)
{
    const TPair d = {divisor, divisor};
    int q = 2;
    for (; q < width; q += 2)
        StorePair(entries + q, LoadPair(entries + q) / d - LoadPair(pivot + q));
    if (q == width) {
        if (q < count) {
            StorePair(entries + q, LoadPair(entries + q) / d - TPair{pivot[q], 0.0});
            q += 2;
        } else {
            entries[q] = entries[q] / divisor - pivot[q];
            ++q;
        }
    }
    DivideEntries(entries, q, count, divisor);
}

// A row below the pivot eliminated: its entries[1 .. count] and its right-hand side rhs
// divided by its lead, then the pivot row's entries[1 .. width] and right-hand side taken
// from them (the pivot's first entry and right-hand side given as pivotFirst). Returns the
// new entries[1] and rhs.
TPair EliminateRow(double* entries, const double* pivot, int width, int count, double divisor, TPair pivotFirst,
                   double rhs)
{
    const TPair v = TPair{entries[1], rhs} / TPair{divisor, divisor} - pivotFirst;
    entries[1] = v[0];
    if (count == 2)
        entries[2] = entries[2] / divisor - (width == 2 ? pivot[2] : 0.0);
    else if (count > 2)
        EliminateLongRow(entries, pivot, width, count, divisor);
    return v;
}

// Finite and not zero, in one test: the bits without the sign, less one, stay below those of
// the largest finite magnitude.
bool IsFiniteNonZero(double v)
{
    const std::uint64_t magnitude = std::bit_cast<std::uint64_t>(v) << 1;
    return magnitude - 1 < (std::bit_cast<std::uint64_t>(std::numeric_limits<double>::max()) << 1);
}

// Row r's entries as seen from pivot k: column k at [0].
struct TRowsBelow {
    double* Store;
    const std::ptrdiff_t* Offset;
    const int* High;
    int K;
    double* Entries(int r) const { return Store + Offset[r] + K; }
    int Count(int r) const { return High[r] - K; }
};

// The leads of the rows below a pivot.
bool LeadsFinite(const TRowsBelow& rows, const int* r, const int* end)
{
    bool finite = true;
    for (; r != end; ++r)
        finite = finite && std::isfinite(*rows.Entries(*r));
    return finite;
}

bool LeadsZero(const TRowsBelow& rows, const int* r, const int* end)
{
    for (; r != end; ++r)
        if (*rows.Entries(*r) != 0.0)
            return false;
    return true;
}

// The rows below the pivot other than the one right below it: each with a non-zero lead is
// eliminated, its lead left 1 less the pivot's 1.
void EliminateRows(const TRowsBelow& rows, const int* r, const int* end, const double* pivot, int width,
                   TPair pivotFirst, double* c)
{
    for (; r != end; ++r) {
        double* const entries = rows.Entries(*r);
        const double divisor = *entries;
        if (divisor == 0.0)
            continue;
        *entries = 0.0;
        c[*r] = EliminateRow(entries, pivot, width, rows.Count(*r), divisor, pivotFirst, c[*r])[1];
    }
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
    }
    Total = total;
    ListPivots();
}

void TProfileSolver::ListPivots()
{
    const std::size_t n = static_cast<std::size_t>(N);
    Pivots.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        TPivot& p = Pivots[k];
        const bool next = k + 1 < n && Low[k + 1] <= static_cast<int>(k);
        p.Diagonal = Offset[k] + static_cast<std::ptrdiff_t>(k);
        p.Next = next ? Offset[k + 1] + static_cast<std::ptrdiff_t>(k) : 0;
        p.Width = High[k] - static_cast<int>(k);
        p.NextCount = next ? High[k + 1] - static_cast<int>(k) : 0;
        p.OthersEnd = 0;
    }
    // The other rows below each pivot counted, then filled in from the last row up, so that
    // each pivot's rows ascend; OthersEnd counts, then ends, then starts, then ends again.
    for (std::size_t r = 2; r < n; ++r)
        for (int k = Low[r]; k < static_cast<int>(r) - 1; ++k)
            ++Pivots[static_cast<std::size_t>(k)].OthersEnd;
    std::ptrdiff_t total = 0;
    for (TPivot& p : Pivots)
        p.OthersEnd = total += p.OthersEnd;
    Others.resize(static_cast<std::size_t>(total));
    for (std::size_t r = n; r-- > 2;)
        for (int k = Low[r]; k < static_cast<int>(r) - 1; ++k)
            Others[static_cast<std::size_t>(--Pivots[static_cast<std::size_t>(k)].OthersEnd)] = static_cast<int>(r);
    for (std::size_t k = 0; k < n; ++k)
        Pivots[k].OthersEnd = k + 1 < n ? Pivots[k + 1].OthersEnd : total;
}

void TProfileSolver::RightHandSide(const double* x, const double* c, double* rhs) const
{
    // Two products at a time, each the one a single entry gives; a zero entry's product is
    // replaced by +0.0, which adds nothing to a sum that starts at +0.0 and so is never
    // -0.0, whatever the unknown (0·inf would be NaN).
    const double* const store = Store.data();
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) {
        const double* const entries = store + Offset[i];
        double sum = 0.0;
        int q = Low[i];
        const int high = High[i];
        for (; q < high; q += 2) {
            const TPair v = LoadPair(entries + q);
            const TPair product = v * LoadPair(x + q);
            const TPair kept = v != TPair{} ? product : TPair{};
            sum += kept[0];
            sum += kept[1];
        }
        if (q == high && entries[q] != 0.0)
            sum += entries[q] * x[q];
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
    double* const store = Store.data();
    const TPivot* const pivots = Pivots.data();
    const int* const others = Others.data();
    // The pivot's lead and right-hand side, held over from the elimination of the row below
    // that computed them, so that the chain from one pivot to the next does not pass through
    // memory: they are the values in Store and c.
    double lead = N > 0 ? store[pivots[0].Diagonal] : 0.0;
    double rhs = N > 0 ? c[0] : 0.0;
    const int* rows = others;
    for (int k = 0; k < N; ++k) {
        const TPivot& p = pivots[k];
        const int* const end = others + p.OthersEnd;
        const TRowsBelow below{store, Offset.data(), High.data(), k};
        // The lead of the row right below; 0.0 when it does not hold column k.
        const double next = p.NextCount != 0 ? store[p.Next] : 0.0;
        // The dense elimination takes over at a zero lead with a row below to exchange with,
        // and at any other lead when it or a lead below is not finite.
        if (!IsFiniteNonZero(lead) || !std::isfinite(next) || !LeadsFinite(below, rows, end)) {
            if (lead != 0.0 || next != 0.0 || !LeadsZero(below, rows, end))
                return SolveDense(k, c, x);
            // No row to exchange with: nothing is divided or eliminated in this column.
            rows = end;
            if (k + 1 < N) {
                lead = store[pivots[k + 1].Diagonal];
                rhs = c[k + 1];
            }
            continue;
        }
        // Zeros are divided and subtracted as well: with a finite, non-zero lead a zero stays
        // a zero (only its sign may change, which no later test or sum sees), and subtracting
        // a zero changes no bit. A row below is eliminated as soon as it is divided: the
        // elimination reads the pivot row alone.
        double* const pivot = store + p.Diagonal;
        const int width = p.Width;
        // A finite, non-zero lead divided by itself is exactly 1.
        pivot[0] = 1.0;
        const TPair pivotFirst = DividePivotRow(pivot, width, rhs, lead);
        c[k] = pivotFirst[1];
        // The row right below gives the next pivot its new lead and right-hand side; without
        // it the next pivot is as it stands.
        if (next != 0.0) {
            double* const entries = store + p.Next;
            // 1 less the pivot's 1.
            *entries = 0.0;
            const TPair eliminated = EliminateRow(entries, pivot, width, p.NextCount, next, pivotFirst, c[k + 1]);
            lead = eliminated[0];
            rhs = eliminated[1];
            c[k + 1] = rhs;
        } else if (k + 1 < N) {
            lead = store[pivots[k + 1].Diagonal];
            rhs = c[k + 1];
        }
        if (rows != end)
            EliminateRows(below, rows, end, pivot, width, pivotFirst, c);
        rows = end;
    }
    // Only a solution with every unknown finite is used, and for it the zeros outside the
    // profile add nothing. A pivot row's leading entry is exactly 1 after its division, or
    // zero where the column had no pivot: a division by 1 changes no bit. The unknown just
    // found is held over for the next row's first term, again to keep the chain out of memory.
    double next = 0.0;
    for (int r = N - 1; r >= 0; --r) {
        const TPivot& p = pivots[r];
        const double* const entries = store + p.Diagonal;
        double s = 0.0;
        if (p.Width > 0) {
            s += next * entries[1];
            for (int q = 2; q <= p.Width; ++q)
                s += x[r + q] * entries[q];
        }
        next = entries[0] != 0.0 ? c[r] - s : 0.0;
        x[r] = next;
    }
}

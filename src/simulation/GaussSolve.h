#pragma once
#include <cstddef>
#include <vector>

// Solves J·x = c the way the engine always has: a row exchange only on an exact zero pivot,
// every row with a non-zero entry in the pivot column divided by that entry, then back
// substitution in which an unknown without pivot becomes 0.0. J (n×n, row-major) and c are
// overwritten. Exact zeros are divided and subtracted like any entry, which changes at most the
// sign of a zero, and no later test or sum sees that; the back substitution skips them where
// skipping cannot change a bit of x.
class TGaussSolver {
public:
    void Solve(double* J, double* c, double* x, int n) { SolveFrom(J, c, x, n, 0); }
    // The same, with the pivot columns before first already eliminated.
    void SolveFrom(double* J, double* c, double* x, int n, int first);
};

// The same solution for a matrix given by its non-zero entries, kept in its profile: row r
// from its first non-zero column to the last column that elimination can fill in it. Every
// entry inside sees the operations of the dense elimination in the same order, and entries
// outside stay exact zeros there, so x comes out bit for bit the same. An exchange of rows
// or a leading entry that is not finite hands the rest to the dense elimination.
class TProfileSolver {
public:
    // Starts a matrix of n rows without entries.
    void Begin(int n);
    // Entry (row, column); each position at most once.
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
    // Lays the entries out in the profile.
    void Build();
    // While Begin writes into the last layout, an entry may also go straight to Values() at
    // Place(row, column), -1 when the layout does not hold it (Add it then). LayoutSerial()
    // changes whenever the layout does, and with it every place; no two layouts of any
    // solvers share it.
    bool InPlace() const { return Direct; }
    std::ptrdiff_t Place(int row, int column) const
    {
        const std::size_t r = static_cast<std::size_t>(row);
        return column >= Low[r] && column <= High[r] ? Offset[r] + column : -1;
    }
    double* Values() { return Store.data(); }
    unsigned LayoutSerial() const { return Layouts; }
    // rhs := J·x - c, each row's sum from 0.0 over its non-zero entries in ascending column.
    void RightHandSide(const double* x, const double* c, double* rhs) const;
    // Solves J·x = c; J and c are overwritten.
    void Solve(double* c, double* x);

    // Entries held in the profile, for the benchmark's memory figures.
    std::size_t ProfileSize() const { return Store.size(); }

private:
    struct TEntry {
        int Row, Column;
        double Value;
    };
    double& At(int r, int q) { return Store[static_cast<std::size_t>(Offset[static_cast<std::size_t>(r)] + q)]; }
    double At(int r, int q) const { return Store[static_cast<std::size_t>(Offset[static_cast<std::size_t>(r)] + q)]; }
    void SolveDense(int first, double* c, double* x);

    void LayOut();
    void ListPivots();
    // From writing into the last layout back to collecting the entries.
    void LeaveDirect();

    int N = 0;
    // Entries go straight into the last layout. Newton's Jacobians of one scheme mostly keep
    // their pattern, and a layout that holds more than the pattern solves to the same bits:
    // every operation on an exact zero is left out.
    bool Direct = false;
    std::vector<TEntry> Entries;
    std::vector<int> First, Last;
    // The first and last columns the present layout was made for: Newton's Jacobians of one
    // scheme mostly repeat them.
    std::vector<int> LaidFirst, LaidLast;
    std::size_t Total = 0;
    unsigned Layouts = 0;
    // Row r holds columns Low(r) .. High(r).
    std::vector<int> Low, High;
    std::vector<std::ptrdiff_t> Offset;
    // Pivot k: its diagonal entry's place in Store and the columns after it in its row; the
    // place of column k in row k + 1 and the columns after k there (0 when that row does not
    // hold column k); and where its other rows below end in Others (they start where the
    // previous pivot's end).
    struct TPivot {
        std::ptrdiff_t Diagonal, Next, OthersEnd;
        int Width, NextCount;
    };
    std::vector<TPivot> Pivots;
    // The rows below pivot k + 1 that hold column k, pivot by pivot.
    std::vector<int> Others;
    std::vector<double> Store;
    std::vector<double> Dense;
    TGaussSolver DenseSolver;
};

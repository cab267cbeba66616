#pragma once
#include <cstddef>
#include <vector>

class TProfileSolver;

// What the plain nodes' Jacobian columns read: the node rows of the whole residual and the
// potentials it was taken at.
struct TPlainColumns {
    const double* Phi;
    // The node rows of the residual and their sums of sources.
    const double* C;
    const double* Sources;
    // Per node: its column is one of them.
    const char* Plain;
    double Pr, InversePr;
    // The first node's unknown, and the count of unknowns.
    int Base;
    int Unknowns;
};

// The rows of a sparse matrix (row r: entries Start(r) .. Start(r+1) - 1) grouped by their
// number of entries, so that a row of known length keeps its sums in registers. Every row is
// still summed from 0.0 over its entries in their order: only the rows' order changes, and
// no row depends on another.
class TRowGroups {
public:
    void Build(const std::vector<int>& start, const std::vector<int>& column, const std::vector<double>& value);
    // The values again, for a matrix whose entries vary.
    void TakeValues(const std::vector<double>& value);
    // sum(r) = 0.0 + value(r, 0)·x(column(r, 0)) + ... for every row.
    void RowSums(const double* x, double* sum) const;
    // The Jacobian entries (row, column) of the node rows in the plain columns, into profile:
    // a perturbed sum repeats the partial sum before the perturbed entry, then adds the
    // products after it, as evaluating the row again would. Returns the first unknown whose
    // column is not finite, else the count of unknowns.
    int PlainColumns(const TPlainColumns& in, TProfileSolver& profile);

private:
    // Row r of a group at r·Length .. r·Length + Length - 1.
    struct TGroup {
        int Length = 0;
        std::vector<int> Rows, Entry, Column;
        std::vector<double> Value;
        // Each entry's place in the profile's layout of PlacesSerial.
        std::vector<std::ptrdiff_t> Places;
    };
    std::vector<TGroup> Groups;
    // The rows too long for a group, as a matrix of their own.
    TGroup Wide;
    std::vector<int> WideStart;
    // A wide row's products, partial sums and Jacobian entries.
    std::vector<double> Products, Partials, Entries;
    unsigned PlacesSerial = 0;
};

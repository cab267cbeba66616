#pragma once
#include <vector>

#include "simulation/TMatrix.h"

// A matrix of values that keeps only the entries set in it, each row in ascending column:
// the incidence and the branch conductances, whose dense form grows as the square of the
// scheme while each row holds a few entries. An entry never set reads as Static 0.0.
class TSparseMatrix {
public:
    struct TEntry {
        int Column;
        TValue Value;
    };

    // y × x, every entry 0.0; the element count must fit an int, as for a dense matrix.
    void Allocate(int y, int x);
    // Row and column checked.
    const TValue& At(int y, int x) const;
    void Set(int y, int x, const TValue& v);
    // The entries set in row y, in ascending column.
    const std::vector<TEntry>& Row(int y) const;
    // The same matrix with every entry.
    matrix Dense() const;

    int ysize = 0;
    int xsize = 0;

private:
    std::vector<std::vector<TEntry>> Rows;
};

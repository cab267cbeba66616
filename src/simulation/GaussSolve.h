#pragma once
#include <vector>

// Solves J·x = c the way the engine always has: a row exchange only on an exact zero pivot,
// every row with a non-zero entry in the pivot column divided by that entry, then back
// substitution in which an unknown without pivot becomes 0.0. J (n×n, row-major) and c are
// overwritten. Exact zeros are skipped wherever skipping cannot change a bit of x.
class TGaussSolver {
public:
    void Reserve(int n);
    void Solve(double* J, double* c, double* x, int n);

private:
    std::vector<int> PivotColumns;
};

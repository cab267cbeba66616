#pragma once
#include <vector>

// A sparse LU with threshold partial pivoting for circuit matrices, on the columns of a
// compressed-column matrix. The ordering and the symbolic analysis are kept while the pattern
// stays the same; the values are factored anew at every call, with fresh pivots.
class TSparseLU {
public:
    TSparseLU();
    ~TSparseLU();
    TSparseLU(const TSparseLU&) = delete;
    TSparseLU& operator=(const TSparseLU&) = delete;

    // The least ratio of the smallest to the largest pivot (rows scaled to their largest
    // entry) of a matrix taken as regular: a few roundings of a double.
    static constexpr double MinReciprocalCondition = 1e-15;

    // The matrix of order n: column j holds rows Row[ColumnStart[j]] ... with Value alike,
    // no row twice in a column. False when it is singular, so nearly that its pivots are
    // rounding, or cannot be factored.
    bool Factor(int n, const std::vector<int>& columnStart, const std::vector<int>& row,
                const std::vector<double>& value);
    // b := A⁻¹·b with the last factored matrix.
    void Solve(double* b);
    // Times the pattern was analysed, for tests and the benchmark.
    int Analyses() const { return FAnalyses; }

private:
    void Release();

    struct TState;
    TState* State;
    int FAnalyses = 0;
};

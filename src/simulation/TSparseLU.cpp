#include "simulation/TSparseLU.h"

#include <klu.h>

struct TSparseLU::TState {
    klu_common Common;
    klu_symbolic* Symbolic = nullptr;
    klu_numeric* Numeric = nullptr;
    int N = -1;
    std::vector<int> ColumnStart, Row;
};

TSparseLU::TSparseLU() : State(new TState)
{
    klu_defaults(&State->Common);
}

TSparseLU::~TSparseLU()
{
    Release();
    delete State;
}

void TSparseLU::Release()
{
    if (State->Numeric)
        klu_free_numeric(&State->Numeric, &State->Common);
    if (State->Symbolic)
        klu_free_symbolic(&State->Symbolic, &State->Common);
    State->N = -1;
}

bool TSparseLU::Factor(int n, const std::vector<int>& columnStart, const std::vector<int>& row,
                       const std::vector<double>& value)
{
    TState& st = *State;
    if (st.Numeric)
        klu_free_numeric(&st.Numeric, &st.Common);
    if (n != st.N || columnStart != st.ColumnStart || row != st.Row) {
        Release();
        // The library takes non-const arrays but only reads them.
        st.ColumnStart = columnStart;
        st.Row = row;
        st.Symbolic = klu_analyze(n, st.ColumnStart.data(), st.Row.data(), &st.Common);
        if (!st.Symbolic)
            return false;
        st.N = n;
        ++FAnalyses;
    }
    st.Numeric = klu_factor(st.ColumnStart.data(), st.Row.data(), const_cast<double*>(value.data()), st.Symbolic,
                            &st.Common);
    if (!st.Numeric || st.Common.status != KLU_OK)
        return false;
    // A pivot that is rounding left of an exact zero (an island that one current source
    // feeds) would give potentials of 1e13 V as if they were a solution.
    return klu_rcond(st.Symbolic, st.Numeric, &st.Common) && st.Common.rcond >= MinReciprocalCondition;
}

void TSparseLU::Solve(double* b)
{
    TState& st = *State;
    if (st.Numeric && st.N > 0)
        klu_solve(st.Symbolic, st.Numeric, st.N, 1, b, &st.Common);
}

#pragma once
#include <string>
#include <vector>

#include "simulation/GaussSolve.h"
#include "simulation/TMatrix.h"

class TSimulator;

// A matrix as the run uses it: its values as plain numbers, and for a matrix that holds only
// Static values a row-wise list of its non-zero entries. Skipping an exact zero times a finite
// number leaves every sum bit for bit as the dense product gives it.
class TLinearMap {
public:
    void Resize(int rows, int cols);
    // Builds the sparse form; a varying matrix keeps using the dense one.
    void Freeze();
    // 0.0 + M(i,0)·v(0) + M(i,1)·v(1) + ..., in ascending column order.
    double RowTimes(int i, const double* v) const;
    double& At(int i, int j) { return Dense[static_cast<std::size_t>(i) * Cols + j]; }
    double At(int i, int j) const { return Dense[static_cast<std::size_t>(i) * Cols + j]; }

    int Rows = 0;
    int Cols = 0;
    // Holds a Dynamic value, or is a product of such a matrix: recomputed at every read.
    bool Varies = false;
    std::vector<double> Dense;

private:
    std::vector<int> Start;
    std::vector<int> Column;
    std::vector<double> Value;
};

// The run's arithmetic in the form the step needs it: products of constant matrices made once,
// the nodal equations kept as incidence lists, each callback read once per evaluation, in the
// place where the matrix formulas first read it, and no allocation inside a step.
class TEquationEngine {
public:
    // Reads the Static values of the simulator's matrices; calls no callback.
    void Compile(TSimulator& s);
    // States from Xk; unknowns and node potentials zero.
    void BeginRun(TSimulator& s);
    // The explicit Euler step and the Newton solution at s.ModelTime. False after recording
    // the failure when a value stopped being a finite number.
    bool Step(TSimulator& s);
    // ConsumerInputs and one stored point at s.ModelTime.
    void RecordPoint(TSimulator& s);

    const double* Potentials() const { return Accepted.data() + Nd + Ns; }
    int NodeCount() const { return Nn; }

private:
    struct TRead {
        const TValue* Source;
        double* Target;
    };
    // One conductance-matrix entry, summed over its branches in ascending order.
    struct TConductanceTerm {
        int Branch;
        double SignRow;
        double SignColumn;
    };

    void CompileBlockMatrices(TSimulator& s);
    void CompileCircuit(TSimulator& s);
    void CompileReadOrder(TSimulator& s);
    void LoadMatrix(TLinearMap& map, const matrix& m, std::vector<TRead>* reads);
    void RecomputeDProducts();
    void RecomputeBProducts();
    void RecomputeConductances();

    // Reads the callbacks of one phase; false when one gave a number that is not finite.
    bool ReadAll(const std::vector<TRead>& reads);
    bool Residual(TSimulator& s, const double* x, double* r);
    void ResidualCircuit(const double* phi, double* r3);
    bool EulerStep(TSimulator& s);
    bool Newton(TSimulator& s);
    bool Fail(TSimulator& s, const char* what);
    void SetPotential(TSimulator& s, int unknown, double value);

    int Nd = 0, Ns = 0, Nn = 0, Np = 0, Nv = 0, Ni = 0, Nc = 0, Ncv = 0, Ncc = 0, Nx = 0, Nb = 0, M = 0;
    int Nu = 0;

    // Signal part.
    TLinearMap AMap, BMap, CMap, DMap;
    TLinearMap HcMap, HdMap, GMap, GeMap, MfMap;
    TLinearMap DHc, DHd, DHdI, DG, DGe, DGeMf;
    TLinearMap BHc, BHd, BG, BGe, BGeMf;
    TLinearMap QcMap, QdMap, PMap, PeMf;
    TLinearMap MecMap, MedMap, MeuMap, MevMf, MjcMap, MjdMap, MjuMap, MjvMf;
    TLinearMap NMap, NcMap, NdMap, NeMf;
    std::vector<double> UnValues, FValues;

    // Circuit part: the incidence of every node in ascending branch order, the conductance
    // matrix -Z·g·Zt as lists of terms, and the branch quantities.
    std::vector<int> NodeStart, NodeBranch;
    std::vector<double> NodeSign;
    std::vector<int> EntryStart, EntryColumn, TermStart;
    std::vector<double> EntryValue;
    std::vector<TConductanceTerm> Terms;
    bool ConductancesVary = false;
    std::vector<double> Conductance, Ev, Jv, W;

    // Callback reads, phase by phase.
    std::vector<TRead> DerivativeReads, EarlyReads, StaticOutputReads, LateReads, RecordReads;
    // The first read of the step in progress that was not finite, so the failure can name
    // the element that gave it.
    const TValue* FirstNonFiniteRead = nullptr;

    // Run state.
    std::vector<double> X, XPrevious, Current, Accepted, Trial, C, Dv, Jacobian, Rhs, Solution;
    std::vector<double> Ue, Uj, Consumers;
    matrix SpareConsumerInputs;
    TGaussSolver Solver;
};

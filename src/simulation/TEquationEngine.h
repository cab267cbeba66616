#pragma once
#include <string>
#include <vector>

#include "simulation/GaussSolve.h"
#include "simulation/TMatrix.h"
#include "simulation/TRowGroups.h"
#include "simulation/TSparseLU.h"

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
    // Newton updates of one step after which a residual still above TNC ends the run: far
    // beyond what a scheme that converges takes, so that one that cannot ends with a message
    // instead of spinning.
    static constexpr int MaxNewtonUpdates = 500;
    // The same bound for the second try, whose iterates come closer at every update.
    static constexpr int MaxSecondTryUpdates = 200;

    // Reads the Static values of the simulator's matrices; calls no callback.
    void Compile(TSimulator& s);
    // States from Xk; unknowns and node potentials zero.
    void BeginRun(TSimulator& s);
    // The explicit Euler step and the Newton solution at s.ModelTime. False after recording
    // the failure when a value stopped being a finite number.
    bool Step(TSimulator& s);
    // The Newton solution of the step just solved once more, from its solution and with the
    // states it left (no Euler step); false as Step.
    bool SolveAgain(TSimulator& s);
    // ConsumerInputs from the step just solved.
    void FillConsumerInputs(TSimulator& s);
    // One stored point at s.ModelTime with the ConsumerInputs filled last.
    void RecordPoint(TSimulator& s);

    const double* Potentials() const { return Accepted.data() + Nd + Ns; }
    int NodeCount() const { return Nn; }
    // Entries of the last Jacobian's profile, for the benchmark.
    std::size_t ProfileSize() const { return Profile.ProfileSize(); }

private:
    // A callback of a Dynamic value, held here so that a read goes straight to the element.
    struct TRead {
        TRead(const TValue* source, double* target)
            : Source(source), Target(target), Object(source->Object), Function(source->Function)
        {
        }
        double Read() const;
        const TValue* Source;
        double* Target;
        TBaseElement* Object;
        TValue::TFunction Function;
    };
    // The reads of one residual phase as a Jacobian column takes them: those it reads in every
    // column, and for each node those of elements that read nothing but their branches'
    // nodes, read only in that node's column.
    struct TColumnReads {
        std::vector<int> Always;
        std::vector<int> NodeStart, NodeRead;
        // The branch whose G, E or J the read sets; -1 for a producer's output.
        std::vector<int> Branch;
        // The reads of the column in progress that gave other bits than the whole residual,
        // and the whole residual's values.
        std::vector<int> Changed;
        std::vector<double> Before;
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
    void CompileColumns(TSimulator& s);
    void CompileRepeats(TSimulator& s);
    void CompileColumnReads(TSimulator& s, const std::vector<TRead>& reads, TColumnReads& column, bool late);
    void LoadMatrix(TLinearMap& map, const matrix& m, std::vector<TRead>* reads);
    void RecomputeDProducts();
    void RecomputeBProducts();
    void RecomputeConductances();

    // Reads the callbacks of one phase; false when one gave a number that is not finite.
    bool ReadAll(const std::vector<TRead>& reads);
    bool Residual(TSimulator& s, const double* x, double* r);
    void SignalRows(TSimulator& s, const double* x, double* r1);
    void ControlledInputs(const double* x);
    // branchesKept: W and the sums of sources are still those of the last whole residual.
    void ResidualCircuit(const double* phi, double* r3, bool branchesKept);
    // Row i of r3 is NodeOwn + NodeSources.
    double NodeOwn(int i, const double* phi) const;
    double NodeSources(int i) const;
    void RecomputeConductanceRow(int i);
    // Reads of one phase that a column of unknown node (or of no node: -1) takes; notes those
    // whose value differs from the whole residual's. False when one gave a number that is not
    // finite.
    bool ReadColumn(const std::vector<TRead>& reads, TColumnReads& column, int node);
    void RestoreReads(const std::vector<TRead>& reads, TColumnReads& column);
    void KeepBase(TSimulator& s);
    // The residual with pr added to unknown j, into Dv; false after recording the failure.
    bool PerturbedResidual(TSimulator& s, int j);
    // Jacobian column j into Profile; false after recording the failure.
    bool WholeColumn(TSimulator& s, int j, double inversePr);
    bool FastColumn(TSimulator& s, int j, double inversePr);
    // Every plain node's column at once; the first unknown whose column is not finite, Nu
    // when none.
    int PlainNodeColumns(double pr, double inversePr);
    bool AddColumnRow(TSimulator& s, int i, int j, double inversePr);
    void MarkRow(int i);
    void MarkBranch(int k);
    bool TimedJacobian(TSimulator& s);
    bool NewtonDense(TSimulator& s);
    bool SolveProfile(TSimulator& s);
    bool EulerStep(TSimulator& s);
    bool Newton(TSimulator& s);
    // Every component of the residual C is below TNC in magnitude.
    bool ResidualBelowTnc(const TSimulator& s) const;
    bool Fail(TSimulator& s, const char* what);
    // Ends the run at a step whose iteration reached its bound, naming the worst equation.
    bool NotConverged(TSimulator& s);
    // Ends the run at a step whose Jacobian could not be factored.
    bool NoSingleSolution(TSimulator& s);
    // The largest residual and whose equation it is.
    std::string WorstResidualText(TSimulator& s) const;
    void StartFromStaticOutputs(TSimulator& s);
    void SetPotential(TSimulator& s, int unknown, double value);

    // The second try of a step (TEquationEngineSecondTry.cpp): Newton with an exact Jacobian
    // of the linear part, differences per branch and per block for the rest, a sparse LU
    // with pivoting and an update shortened until the residual is finite and smaller. It
    // runs only where the first method failed, so every run that the first method finishes
    // keeps its numbers.
    bool SecondTry(TSimulator& s);
    void CompileSecondTry();
    bool SecondTryResidual(TSimulator& s, const double* x, double* r);
    bool SecondTryJacobian(TSimulator& s, const double* r);
    bool SecondTryColumn(TSimulator& s, int j, const double* r);
    // The Newton solution of the step: the first method, then the second try where it fails.
    bool Solve(TSimulator& s);
    // Ends a step with the text Fail or NotConverged left.
    bool ReportFailure(TSimulator& s);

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
    // The nodes at each branch's ends, and whether a voltage sensor reads a node.
    std::vector<int> BranchStart, BranchNode;
    std::vector<char> NodeSensed;
    // Nodes that no callback, sensor or controlled source reads in a Jacobian column.
    std::vector<char> NodePlain;
    // The other unknowns, ascending.
    std::vector<int> FastColumns;

    // Callback reads, phase by phase.
    std::vector<TRead> DerivativeReads, EarlyReads, StaticOutputReads, LateReads, RecordReads;
    // Each static block's read in StaticOutputReads, -1 when its output is a constant.
    std::vector<int> StaticOutputRead;
    // The same phases without the reads that hold within a model time: what every residual of
    // a step after its first must read.
    std::vector<TRead> EarlyRepeat, StaticOutputRepeat, LateRepeat;
    bool StepRead = false;
    // No branch quantity is read again within a step, nor set by a controlled source.
    bool BranchesHeldInStep = false;
    TColumnReads EarlyColumn, StaticOutputColumn, LateColumn;
    // Block matrices that hold callbacks: every column evaluates the whole residual.
    bool WholeColumns = false;
    // The whole residual's quantities that a column may change, to put back after it.
    std::vector<double> BaseStaticInputs, BaseEv, BaseJv, BaseEntryValue;
    // The W of each of the column's DirtyBranches before the column.
    std::vector<double> KeptW;
    // Rows and branches the column in progress changed; a mark holds the column's stamp.
    std::vector<int> ColumnRows, DirtyBranches, RowMark, BranchMark, SourceMark;
    // Each node row's sum of sources in the last whole residual.
    std::vector<double> RowSources;
    // The conductance rows and the node rows' sums of sources, by their lengths, and the
    // conductance rows' sums of the last whole residual.
    TRowGroups NodeRows, SourceRows;
    std::vector<double> OwnSums;
    int ColumnStamp = -1;
    // The first read of the step in progress that was not finite, so the failure can name
    // the element that gave it.
    const TValue* FirstNonFiniteRead = nullptr;
    // What ends the run when the step cannot be solved either way.
    std::string PendingFailure;
    const char* PendingAdvice = nullptr;

    // Second try. Taken: the first method failed once in this run, and the second try
    // solves every step from then on.
    bool SecondTryTaken = false;
    bool SecondTryCompiled = false;
    // The last Jacobian of the second try could not be factored: the equations have no
    // single solution.
    bool SecondTrySingular = false;
    std::vector<double> StepStart, Update, Column;
    // Branches whose G, E or J may move within a step, and the rows of every branch's ends.
    std::vector<int> MovingBranches, BranchEndStart, BranchEndRow;
    std::vector<double> BranchEndSign;
    // The conductance entries column by column: row and index into EntryValue.
    std::vector<int> EntryByColumnStart, EntryByColumnRow, EntryByColumnIndex;
    std::vector<double> BaseConductance, BaseW, BaseEntries;
    std::vector<int> LuColumnStart, LuRow;
    std::vector<double> LuValue;
    TSparseLU SecondTrySolver;

    // Run state.
    // NodePotentials hold the node part of Accepted.
    bool PotentialsAccepted = false;
    std::vector<double> X, XPrevious, Current, Accepted, Trial, C, Dv, Jacobian, Rhs, Solution;
    // The plain form: whole residuals for every column and the dense elimination.
    bool Dense = false;
    // Up to this many unknowns either form may be the quicker, and the run measures them.
    static constexpr int SmallScheme = 8;
    static constexpr int FormTrialCount = 12;
    int FormTrials = 0;
    double FastSeconds = 0.0, DenseSeconds = 0.0;
    TProfileSolver Profile;
    std::vector<double> Ue, Uj, Consumers;
    matrix SpareConsumerInputs;
    TGaussSolver Solver;
};

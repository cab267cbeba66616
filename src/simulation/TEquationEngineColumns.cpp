// The engine's Jacobians: the fast form, which evaluates of each column only what the
// perturbed unknown reaches, and the plain one.
#include "simulation/TEquationEngine.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "simulation/EngineArithmetic.h"
#include "simulation/SimulationTexts.h"
#include "simulation/TSimModel.h"
#include "simulation/TSimulator.h"

using namespace EngineArithmetic;

// Which form is the quicker on a small scheme depends on what its callbacks cost: the first
// Jacobians of the run take the two in turn, the first of each unmeasured (it lays out what
// later ones reuse), and the run keeps the one whose quickest Jacobian was the quicker. Both
// give the same bits: the fast form leaves out only the calls of callbacks that read nothing
// but their branches' nodes in the columns of other nodes, which changes nothing by their
// contract (CallbacksReadOnlyBranchNodes).
bool TEquationEngine::TimedJacobian(TSimulator& s)
{
    --FormTrials;
    Dense = FormTrials % 2 == 1;
    const auto start = std::chrono::steady_clock::now();
    const bool solved = Dense ? NewtonDense(s) : SolveProfile(s);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The least of each form's times: a Jacobian slowed by anything else says nothing.
    if (FormTrials < FormTrialCount - 2) {
        double& least = Dense ? DenseSeconds : FastSeconds;
        least = std::min(least, seconds);
    }
    if (FormTrials == 0)
        Dense = DenseSeconds < FastSeconds;
    return solved;
}

bool TEquationEngine::NewtonDense(TSimulator& s)
{
    const double inversePr = 1.0 / s.pr;
    const std::size_t nu = static_cast<std::size_t>(Nu);
    if (Jacobian.size() != nu * nu)
        Jacobian.assign(nu * nu, 0.0);
    for (int j = 0; j < Nu; ++j) {
        if (!PerturbedResidual(s, j))
            return false;
        const std::size_t uj = static_cast<std::size_t>(j);
        for (std::size_t i = 0; i < nu; ++i) {
            const double d = (Dv[i] - C[i]) * inversePr;
            if (!Finite(d))
                return Fail(s, ResidualText);
            Jacobian[i * nu + uj] = d;
        }
    }
    // Right-hand side J·x - c, so that J·x_new = c gives x - J^-1·R.
    for (std::size_t i = 0; i < nu; ++i) {
        const double* row = Jacobian.data() + i * nu;
        double sum = 0.0;
        for (std::size_t k = 0; k < nu; ++k)
            if (row[k] != 0.0)
                sum += row[k] * Accepted[k];
        Rhs[i] = sum - C[i];
    }
    Solver.Solve(Jacobian.data(), Rhs.data(), Solution.data(), Nu);
    return true;
}

bool TEquationEngine::SolveProfile(TSimulator& s)
{
    const double inversePr = 1.0 / s.pr;
    Profile.Begin(Nu);
    if (WholeColumns) {
        for (int j = 0; j < Nu; ++j)
            if (!WholeColumn(s, j, inversePr))
                return false;
    } else {
        KeepBase(s);
        // The plain columns read nothing, so they can all be taken first. Which failure is
        // told, and the count of residuals at any point, still follow the column order: a
        // column after the first failing one is never taken.
        const int failed = PlainNodeColumns(s.pr, inversePr);
        // Before the k-th other column j come j - k plain ones.
        long& residuals = s.MutableStatistics().Residuals;
        long counted = 0;
        std::size_t k = 0;
        for (; k < FastColumns.size() && FastColumns[k] < failed; ++k) {
            const long plain = FastColumns[k] - static_cast<long>(k);
            residuals += plain - counted;
            counted = plain;
            if (!FastColumn(s, FastColumns[k], inversePr))
                return false;
        }
        residuals += std::min(failed + 1, Nu) - static_cast<long>(k) - counted;
        if (failed < Nu)
            return Fail(s, ResidualText);
    }
    Profile.Build();
    Profile.RightHandSide(Accepted.data(), C.data(), Rhs.data());
    Profile.Solve(Rhs.data(), Solution.data());
    return true;
}

bool TEquationEngine::AddColumnRow(TSimulator& s, int i, int j, double inversePr)
{
    const std::size_t row = static_cast<std::size_t>(i);
    const double d = (Dv[row] - C[row]) * inversePr;
    if (!Finite(d))
        return Fail(s, ResidualText);
    if (d != 0.0)
        Profile.Add(i, j, d);
    return true;
}

bool TEquationEngine::PerturbedResidual(TSimulator& s, int j)
{
    const std::size_t uj = static_cast<std::size_t>(j);
    Current[uj] = Accepted[uj] + s.pr;
    SetPotential(s, j, Current[uj]);
    const bool columnFinite = Residual(s, Current.data(), Dv.data());
    Current[uj] = Accepted[uj];
    SetPotential(s, j, Current[uj]);
    return columnFinite || Fail(s, ResidualText);
}

bool TEquationEngine::WholeColumn(TSimulator& s, int j, double inversePr)
{
    if (!PerturbedResidual(s, j))
        return false;
    for (int i = 0; i < Nu; ++i)
        if (!AddColumnRow(s, i, j, inversePr))
            return false;
    return true;
}

void TEquationEngine::KeepBase(TSimulator& s)
{
    BaseStaticInputs.resize(static_cast<std::size_t>(Ni));
    for (int i = 0; i < Ni; ++i)
        BaseStaticInputs[static_cast<std::size_t>(i)] = s.StaticInputs.base[i].Value;
    // Only the controlled sources' EMFs and currents are set by a column; a branch's W is
    // kept as the column changes it.
    std::copy(Ev.begin() + M, Ev.end(), BaseEv.begin() + M);
    std::copy(Jv.begin() + M, Jv.end(), BaseJv.begin() + M);
    if (ConductancesVary)
        BaseEntryValue = EntryValue;
}

bool TEquationEngine::ReadColumn(const std::vector<TRead>& reads, TColumnReads& column, int node)
{
    column.Changed.clear();
    column.Before.clear();
    const int* a = column.Always.data();
    const int* aEnd = a + column.Always.size();
    const int* b = nullptr;
    const int* bEnd = nullptr;
    if (node >= 0) {
        b = column.NodeRead.data() + column.NodeStart[static_cast<std::size_t>(node)];
        bEnd = column.NodeRead.data() + column.NodeStart[static_cast<std::size_t>(node) + 1];
    }
    bool finite = true;
    // Both lists ascend, so the reads come in the order of the whole residual.
    while (a != aEnd || b != bEnd) {
        const int index = b == bEnd || (a != aEnd && *a < *b) ? *a++ : *b++;
        const TRead& read = reads[static_cast<std::size_t>(index)];
        // The target still holds the whole residual's value: a column puts back what it changed.
        const double before = *read.Target;
        const double v = read.Read();
        *read.Target = v;
        if (!Finite(v)) {
            if (finite && !FirstNonFiniteRead)
                FirstNonFiniteRead = read.Source;
            finite = false;
        }
        if (!SameBits(v, before)) {
            column.Changed.push_back(index);
            column.Before.push_back(before);
        }
    }
    return finite;
}

void TEquationEngine::RestoreReads(const std::vector<TRead>& reads, TColumnReads& column)
{
    for (std::size_t c = 0; c < column.Changed.size(); ++c)
        *reads[static_cast<std::size_t>(column.Changed[c])].Target = column.Before[c];
}

void TEquationEngine::MarkRow(int i)
{
    int& mark = RowMark[static_cast<std::size_t>(i)];
    if (mark != ColumnStamp) {
        mark = ColumnStamp;
        ColumnRows.push_back(i);
    }
}

void TEquationEngine::MarkBranch(int k)
{
    int& mark = BranchMark[static_cast<std::size_t>(k)];
    if (mark != ColumnStamp) {
        mark = ColumnStamp;
        DirtyBranches.push_back(k);
    }
}

// Unknown j reaches: the signal rows when it is a block output, a sensed node or it moves a
// producer; the controlled sources likewise; and the node rows of its own conductance row
// and of every branch whose G, E or J it moved. Everything else keeps the whole residual's
// bits, which evaluating it again would give.
bool TEquationEngine::FastColumn(TSimulator& s, int j, double inversePr)
{
    ++s.MutableStatistics().Residuals;
    // A stamp of its own for every column, so that no mark needs clearing.
    if (++ColumnStamp == std::numeric_limits<int>::max()) {
        std::fill(RowMark.begin(), RowMark.end(), -1);
        std::fill(BranchMark.begin(), BranchMark.end(), -1);
        std::fill(SourceMark.begin(), SourceMark.end(), -1);
        ColumnStamp = 0;
    }
    ColumnRows.clear();
    DirtyBranches.clear();
    const std::size_t uj = static_cast<std::size_t>(j);
    Current[uj] = Accepted[uj] + s.pr;
    SetPotential(s, j, Current[uj]);
    const int node = j >= Nd + Ns ? j - Nd - Ns : -1;
    const double* x = Current.data();
    const double* yc = x + Nd;
    const double* phi = x + Nd + Ns;

    bool finite = ReadColumn(EarlyReads, EarlyColumn, node);
    const bool signals =
        j < Nd + Ns || (node >= 0 && NodeSensed[static_cast<std::size_t>(node)]) || !EarlyColumn.Changed.empty();
    if (signals)
        SignalRows(s, x, Dv.data());
    else
        std::copy(C.begin(), C.begin() + Nd, Dv.begin());
    finite = ReadColumn(StaticOutputReads, StaticOutputColumn, node) && finite;
    for (int k = 0; k < Ns; ++k)
        Dv[static_cast<std::size_t>(Nd + k)] = yc[k] - FValues[static_cast<std::size_t>(k)];
    finite = ReadColumn(LateReads, LateColumn, node) && finite;
    bool producerChanged = false;
    bool conductanceChanged = false;
    for (int read : LateColumn.Changed) {
        const int k = LateColumn.Branch[static_cast<std::size_t>(read)];
        if (k < 0) {
            producerChanged = true;
            continue;
        }
        MarkBranch(k);
        if (LateReads[static_cast<std::size_t>(read)].Target == &Conductance[static_cast<std::size_t>(k)])
            conductanceChanged = true;
    }
    const bool controlled = Ncv + Ncc > 0 && (signals || producerChanged);
    if (controlled) {
        ControlledInputs(x);
        for (int k = M; k < Nb; ++k) {
            const std::size_t b = static_cast<std::size_t>(k);
            if (!SameBits(Ev[b], BaseEv[b]) || !SameBits(Jv[b], BaseJv[b]))
                MarkBranch(k);
        }
    }
    if (node >= 0)
        for (int e = EntryStart[static_cast<std::size_t>(node)]; e < EntryStart[static_cast<std::size_t>(node) + 1]; ++e)
            MarkRow(EntryColumn[static_cast<std::size_t>(e)]);
    KeptW.clear();
    for (int k : DirtyBranches) {
        const std::size_t b = static_cast<std::size_t>(k);
        KeptW.push_back(W[b]);
        W[b] = (0.0 + Conductance[b] * Ev[b]) - Jv[b];
        for (int e = BranchStart[b]; e < BranchStart[b + 1]; ++e) {
            const int i = BranchNode[static_cast<std::size_t>(e)];
            MarkRow(i);
            SourceMark[static_cast<std::size_t>(i)] = ColumnStamp;
        }
    }
    // A row whose branches kept their W keeps the whole residual's sum of sources.
    for (int i : ColumnRows) {
        if (conductanceChanged)
            RecomputeConductanceRow(i);
        const std::size_t row = static_cast<std::size_t>(i);
        const double sources = SourceMark[row] == ColumnStamp ? NodeSources(i) : RowSources[row];
        Dv[static_cast<std::size_t>(Nd + Ns) + row] = NodeOwn(i, phi) + sources;
    }

    Current[uj] = Accepted[uj];
    SetPotential(s, j, Current[uj]);
    RestoreReads(EarlyReads, EarlyColumn);
    RestoreReads(StaticOutputReads, StaticOutputColumn);
    RestoreReads(LateReads, LateColumn);
    if (signals)
        for (int i = 0; i < Ni; ++i)
            s.StaticInputs.base[i].Value = BaseStaticInputs[static_cast<std::size_t>(i)];
    if (controlled)
        for (std::size_t b = static_cast<std::size_t>(M); b < static_cast<std::size_t>(Nb); ++b) {
            Ev[b] = BaseEv[b];
            Jv[b] = BaseJv[b];
        }
    for (std::size_t d = 0; d < DirtyBranches.size(); ++d)
        W[static_cast<std::size_t>(DirtyBranches[d])] = KeptW[d];
    if (conductanceChanged)
        for (int i : ColumnRows)
            for (int e = EntryStart[static_cast<std::size_t>(i)]; e < EntryStart[static_cast<std::size_t>(i) + 1]; ++e)
                EntryValue[static_cast<std::size_t>(e)] = BaseEntryValue[static_cast<std::size_t>(e)];

    if (!finite)
        return Fail(s, ResidualText);
    for (int i = 0; i < Nd + Ns; ++i)
        if (!AddColumnRow(s, i, j, inversePr))
            return false;
    for (int i : ColumnRows)
        if (!AddColumnRow(s, Nd + Ns + i, j, inversePr))
            return false;
    return true;
}

// Such a node moves nothing but the rows of its conductance entries, whose sources keep the
// whole residual's sums; the signal rows keep their bits, giving the exact zeros that
// FastColumn leaves out. Every such column is taken here at once, row by row: an entry's
// perturbed sum repeats the whole residual's partial sum up to it, then adds the products
// after it, the same operations in the same order as the column's own evaluation. Returns
// the first unknown whose column is not finite, Nu when none.
int TEquationEngine::PlainNodeColumns(double pr, double inversePr)
{
    const int base = Nd + Ns;
    return NodeRows.PlainColumns({Accepted.data() + base, C.data() + base, RowSources.data(), NodePlain.data(), pr,
                                  inversePr, base, Nu},
                                 Profile);
}

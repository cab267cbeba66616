// The second try of a step that the first method cannot finish. The first method's
// difference quotient of a whole node row loses a branch whose current is below the
// rounding of the row's sum (a blocking thyristor beside a 100 S branch), its elimination
// does not pivot, so a long ring grows past the range of double, and its full update can
// step outside where a block is defined (asin just beyond 1) or cycle around a kink. Here
// the conductance part of the Jacobian is taken as it is, only what the callbacks give is
// differenced, branch by branch for the node rows, the system goes to a sparse LU with
// partial pivoting, and the update is halved until the residual is finite and smaller.
// A step is accepted by the same test as in the first method: every residual below TNC.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "simulation/EngineArithmetic.h"
#include "simulation/SimulationTexts.h"
#include "simulation/TEquationEngine.h"
#include "simulation/TSimulator.h"

using namespace EngineArithmetic;

namespace {

// The increment of unknown x: pr, or more where x is so large that pr would drown in its
// rounding.
double Increment(double x, double pr)
{
    constexpr double relative = 1.4901161193847656e-08; // square root of the machine epsilon
    return std::copysign(std::max(std::fabs(pr), relative * std::fabs(x)), pr);
}

// The Euclidean norm without overflow for residuals near the range of double.
double Norm(const double* r, int n)
{
    double scale = 0.0;
    for (int i = 0; i < n; ++i)
        scale = std::max(scale, std::fabs(r[i]));
    if (scale == 0.0 || !std::isfinite(scale))
        return scale;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double q = r[i] / scale;
        sum += q * q;
    }
    return scale * std::sqrt(sum);
}

// Halvings of an update before the step gives up on a smaller residual.
constexpr int MaxHalvings = 20;

} // namespace

void TEquationEngine::CompileSecondTry()
{
    SecondTryCompiled = true;
    // A branch moves when a callback sets its G, E or J, or a controlled source its E or J.
    std::vector<char> moves(static_cast<std::size_t>(Nb), 0);
    for (std::size_t r = 0; r < LateReads.size(); ++r)
        if (const int k = LateColumn.Branch[r]; k >= 0)
            moves[static_cast<std::size_t>(k)] = 1;
    for (int k = M; k < Nb; ++k)
        moves[static_cast<std::size_t>(k)] = 1;
    MovingBranches.clear();
    for (int k = 0; k < Nb; ++k)
        if (moves[static_cast<std::size_t>(k)])
            MovingBranches.push_back(k);

    // Each branch's ends with the signs its node rows give it.
    std::vector<std::vector<std::pair<int, double>>> ends(static_cast<std::size_t>(Nb));
    for (int i = 0; i < Nn; ++i)
        for (int e = NodeStart[static_cast<std::size_t>(i)]; e < NodeStart[static_cast<std::size_t>(i) + 1]; ++e)
            ends[static_cast<std::size_t>(NodeBranch[static_cast<std::size_t>(e)])].push_back(
                {i, NodeSign[static_cast<std::size_t>(e)]});
    BranchEndStart.assign(1, 0);
    BranchEndRow.clear();
    BranchEndSign.clear();
    for (const auto& list : ends) {
        for (const auto& [row, sign] : list) {
            BranchEndRow.push_back(row);
            BranchEndSign.push_back(sign);
        }
        BranchEndStart.push_back(static_cast<int>(BranchEndRow.size()));
    }

    std::vector<std::vector<std::pair<int, int>>> byColumn(static_cast<std::size_t>(Nn));
    for (int i = 0; i < Nn; ++i)
        for (int e = EntryStart[static_cast<std::size_t>(i)]; e < EntryStart[static_cast<std::size_t>(i) + 1]; ++e)
            byColumn[static_cast<std::size_t>(EntryColumn[static_cast<std::size_t>(e)])].push_back({i, e});
    EntryByColumnStart.assign(1, 0);
    EntryByColumnRow.clear();
    EntryByColumnIndex.clear();
    for (const auto& list : byColumn) {
        for (const auto& [row, entry] : list) {
            EntryByColumnRow.push_back(row);
            EntryByColumnIndex.push_back(entry);
        }
        EntryByColumnStart.push_back(static_cast<int>(EntryByColumnRow.size()));
    }
    Column.assign(static_cast<std::size_t>(Nu), 0.0);
    Update.assign(static_cast<std::size_t>(Nu), 0.0);
}

// The residual at x, with the potentials the callbacks read set to x's.
bool TEquationEngine::SecondTryResidual(TSimulator& s, const double* x, double* r)
{
    for (int l = 0; l < Nn; ++l)
        s.NodePotentials.base[l].Value = x[Nd + Ns + l];
    return Residual(s, x, r);
}

// Column j of the Jacobian at Current, whose residual r was the last one evaluated, into
// the compressed columns.
bool TEquationEngine::SecondTryColumn(TSimulator& s, int j, const double* r)
{
    const std::size_t uj = static_cast<std::size_t>(j);
    const double xj = Current[uj];
    double delta = Increment(xj, s.pr);
    bool finite = false;
    // Where the increment leaves the domain of a block (asin at 1), the other side.
    for (int side = 0; side < 2 && !finite; ++side) {
        Current[uj] = xj + delta;
        finite = SecondTryResidual(s, Current.data(), Dv.data());
        if (finite)
            delta = Current[uj] - xj;
        else
            delta = -delta;
    }
    Current[uj] = xj;
    SetPotential(s, j, xj);
    if (!finite)
        return Fail(s, ResidualText);
    FirstNonFiniteRead = nullptr;
    const double inverse = 1.0 / delta;
    const int signalRows = Nd + Ns;
    for (int i = 0; i < signalRows; ++i)
        Column[static_cast<std::size_t>(i)] = (Dv[static_cast<std::size_t>(i)] - r[i]) * inverse;
    double* nodeColumn = Column.data() + signalRows;
    if (j >= signalRows) {
        const std::size_t l = static_cast<std::size_t>(j - signalRows);
        for (int e = EntryByColumnStart[l]; e < EntryByColumnStart[l + 1]; ++e)
            nodeColumn[EntryByColumnRow[static_cast<std::size_t>(e)]] +=
                BaseEntries[static_cast<std::size_t>(EntryByColumnIndex[static_cast<std::size_t>(e)])];
    }
    // A moving branch's current G·(v + E) - J changed by what its callbacks gave, its
    // voltage held: only that branch's own rounding enters the entry.
    const double* phi = Current.data() + signalRows;
    for (int k : MovingBranches) {
        const std::size_t b = static_cast<std::size_t>(k);
        const double dW = W[b] - BaseW[b];
        const double dG = Conductance[b] - BaseConductance[b];
        if (dW == 0.0 && dG == 0.0)
            continue;
        double v = 0.0;
        for (int e = BranchEndStart[b]; e < BranchEndStart[b + 1]; ++e)
            v += BranchEndSign[static_cast<std::size_t>(e)] * phi[BranchEndRow[static_cast<std::size_t>(e)]];
        const double change = (dW - dG * v) * inverse;
        for (int e = BranchEndStart[b]; e < BranchEndStart[b + 1]; ++e)
            nodeColumn[BranchEndRow[static_cast<std::size_t>(e)]] += BranchEndSign[static_cast<std::size_t>(e)] * change;
    }
    for (int i = 0; i < Nu; ++i) {
        double& value = Column[static_cast<std::size_t>(i)];
        if (value != 0.0 || i == j) {
            if (!Finite(value))
                return Fail(s, ResidualText);
            LuRow.push_back(i);
            LuValue.push_back(value);
        }
        value = 0.0;
    }
    LuColumnStart.push_back(static_cast<int>(LuRow.size()));
    return true;
}

bool TEquationEngine::SecondTryJacobian(TSimulator& s, const double* r)
{
    // The conductances and branch quantities at Current, which the columns are taken against.
    BaseConductance = Conductance;
    BaseW = W;
    BaseEntries = EntryValue;
    LuColumnStart.assign(1, 0);
    LuRow.clear();
    LuValue.clear();
    for (int j = 0; j < Nu; ++j)
        if (!SecondTryColumn(s, j, r))
            return false;
    SecondTrySingular = !SecondTrySolver.Factor(Nu, LuColumnStart, LuRow, LuValue);
    return !SecondTrySingular || NoSingleSolution(s);
}

bool TEquationEngine::SecondTry(TSimulator& s)
{
    ++s.MutableStatistics().SecondTrySteps;
    if (!SecondTryCompiled)
        CompileSecondTry();
    FirstNonFiniteRead = nullptr;
    SecondTrySingular = false;
    StepRead = false;
    PotentialsAccepted = false;
    Current = Accepted;
    bool finite = SecondTryResidual(s, Current.data(), C.data());
    if (!finite && Ns > 0) {
        StartFromStaticOutputs(s);
        FirstNonFiniteRead = nullptr;
        Current = Accepted;
        finite = SecondTryResidual(s, Current.data(), C.data());
    }
    for (int updates = 0;; ++updates) {
        ++s.MutableStatistics().NewtonIterations;
        if (s.PauseHook)
            s.PauseHook();
        if (!finite)
            return Fail(s, ResidualText);
        const bool converged = ResidualBelowTnc(s);
        if (converged || s.StopFlag.load(std::memory_order_relaxed)) {
            Accepted = Current;
            PotentialsAccepted = true;
            return true;
        }
        if (updates == MaxSecondTryUpdates)
            return NotConverged(s);

        ++s.MutableStatistics().Jacobians;
        ++s.MutableStatistics().SecondTryUpdates;
        if (!SecondTryJacobian(s, C.data()))
            return false;
        for (int i = 0; i < Nu; ++i)
            Update[static_cast<std::size_t>(i)] = -C[static_cast<std::size_t>(i)];
        SecondTrySolver.Solve(Update.data());
        if (!AllFinite(Update.data(), Nu))
            return Fail(s, SolutionText);

        // The longest of the halved updates whose residual is finite and smaller; where none
        // is smaller, the longest finite one, so that a kink the norm cannot pass is crossed.
        const double norm = Norm(C.data(), Nu);
        double lambda = 1.0;
        double firstFinite = 0.0;
        bool taken = false;
        FirstNonFiniteRead = nullptr;
        for (int halving = 0; halving <= MaxHalvings && !taken; ++halving, lambda *= 0.5) {
            for (int i = 0; i < Nu; ++i)
                Trial[static_cast<std::size_t>(i)] =
                    Current[static_cast<std::size_t>(i)] + lambda * Update[static_cast<std::size_t>(i)];
            if (!SecondTryResidual(s, Trial.data(), Dv.data()))
                continue;
            if (firstFinite == 0.0)
                firstFinite = lambda;
            taken = Norm(Dv.data(), Nu) <= (1.0 - 1e-4 * lambda) * norm;
        }
        // Not even a short step gives a finite residual: the full one names what gave it.
        if (firstFinite == 0.0)
            return Fail(s, ResidualText);
        FirstNonFiniteRead = nullptr;
        if (taken) {
            std::swap(Current, Trial);
            std::swap(C, Dv);
        } else {
            for (int i = 0; i < Nu; ++i)
                Current[static_cast<std::size_t>(i)] += firstFinite * Update[static_cast<std::size_t>(i)];
            // The callbacks and the branch quantities are those of the iterate taken.
            finite = SecondTryResidual(s, Current.data(), C.data());
        }
    }
}

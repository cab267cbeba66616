#include "simulation/TEquationEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/Numbers.h"
#include "simulation/EngineArithmetic.h"
#include "simulation/SimulationTexts.h"
#include "simulation/TSimModel.h"
#include "simulation/TSimulator.h"

using namespace EngineArithmetic;

double TLinearMap::RowTimes(int i, const double* v) const
{
    double sum = 0.0;
    if (Varies) {
        const double* row = Dense.data() + static_cast<std::size_t>(i) * Cols;
        for (int k = 0; k < Cols; ++k)
            sum += row[k] * v[k];
        return sum;
    }
    for (int e = Start[static_cast<std::size_t>(i)]; e < Start[static_cast<std::size_t>(i) + 1]; ++e)
        sum += Value[static_cast<std::size_t>(e)] * v[Column[static_cast<std::size_t>(e)]];
    return sum;
}

void TEquationEngine::RecomputeDProducts()
{
    Multiply(DHc, DMap, HcMap);
    Multiply(DHd, DMap, HdMap);
    SubtractIdentity(DHdI, DHd);
    Multiply(DG, DMap, GMap);
    Multiply(DGe, DMap, GeMap);
    Multiply(DGeMf, DGe, MfMap);
}

void TEquationEngine::RecomputeBProducts()
{
    Multiply(BHc, BMap, HcMap);
    Multiply(BHd, BMap, HdMap);
    Multiply(BG, BMap, GMap);
    Multiply(BGe, BMap, GeMap);
    Multiply(BGeMf, BGe, MfMap);
}

void TEquationEngine::RecomputeConductances()
{
    for (int i = 0; i < Nn; ++i)
        RecomputeConductanceRow(i);
}

void TEquationEngine::RecomputeConductanceRow(int i)
{
    for (std::size_t e = static_cast<std::size_t>(EntryStart[static_cast<std::size_t>(i)]);
         e < static_cast<std::size_t>(EntryStart[static_cast<std::size_t>(i) + 1]); ++e) {
        if (TermStart[e] == TermStart[e + 1])
            continue;
        double sum = 0.0;
        for (int t = TermStart[e]; t < TermStart[e + 1]; ++t) {
            const TConductanceTerm& term = Terms[static_cast<std::size_t>(t)];
            // ((-Z)·g)(i,k) is 0.0 + (-Z(i,k))·g(k,k); then times Zt(k,l).
            const double left = 0.0 + (-term.SignRow) * Conductance[static_cast<std::size_t>(term.Branch)];
            sum += left * term.SignColumn;
        }
        EntryValue[e] = sum;
    }
}

void TEquationEngine::BeginRun(TSimulator& s)
{
    X.assign(static_cast<std::size_t>(Nx), 0.0);
    for (int i = 0; i < Nx; ++i)
        X[static_cast<std::size_t>(i)] = s.Xk.base[i].Value;
    XPrevious.assign(static_cast<std::size_t>(Nx), 0.0);
    Current.assign(static_cast<std::size_t>(Nu), 0.0);
    Accepted.assign(static_cast<std::size_t>(Nu), 0.0);
    Trial.assign(static_cast<std::size_t>(Nu), 0.0);
    SecondTryTaken = false;
    C.assign(static_cast<std::size_t>(Nu), 0.0);
    Dv.assign(static_cast<std::size_t>(Nu), 0.0);
    Dense = s.DenseEngine;
    FormTrials = !s.DenseEngine && !s.FastEngine && Nu <= SmallScheme ? FormTrialCount : 0;
    FastSeconds = DenseSeconds = std::numeric_limits<double>::infinity();
    // The dense Jacobian only for the plain form: n² numbers are what large schemes cannot
    // afford.
    Jacobian.clear();
    Jacobian.shrink_to_fit();
    Rhs.assign(static_cast<std::size_t>(Nu), 0.0);
    Solution.assign(static_cast<std::size_t>(Nu), 0.0);
    Ue.assign(static_cast<std::size_t>(Ncv), 0.0);
    Uj.assign(static_cast<std::size_t>(Ncc), 0.0);
    Consumers.assign(static_cast<std::size_t>(Nc), 0.0);
    SpareConsumerInputs.Allocate(Nc, 1);
    s.NodePotentials.Allocate(Nn, 1);
    PotentialsAccepted = false;
}

bool TEquationEngine::ReadAll(const std::vector<TRead>& reads)
{
    bool finite = true;
    for (const TRead& read : reads) {
        *read.Target = read.Read();
        if (!Finite(*read.Target)) {
            if (finite && !FirstNonFiniteRead)
                FirstNonFiniteRead = read.Source;
            finite = false;
        }
    }
    return finite;
}

void TEquationEngine::SetPotential(TSimulator& s, int unknown, double value)
{
    if (unknown >= Nd + Ns)
        s.NodePotentials.base[unknown - Nd - Ns].Value = value;
}

namespace {

// The first constant of the build that is not finite and knows its element.
const TValue* FirstNonFiniteConstant(const TSimulator& s)
{
    for (const matrix* m : {&s.Un, &s.F, &s.En, &s.Jn})
        for (int p = 0; p < m->Count(); ++p)
            if (!m->base[p].IsDynamic() && m->base[p].Object && !Finite(m->base[p].Value))
                return &m->base[p];
    for (int k = 0; k < s.g.ysize; ++k) {
        const TValue& v = s.g.At(k, k);
        if (!v.IsDynamic() && v.Object && !Finite(v.Value))
            return &v;
    }
    return nullptr;
}

} // namespace

bool TEquationEngine::Fail(TSimulator& s, const char* what)
{
    std::string text = RunBrokenAtText + FloatToStr(s.ModelTime) + ": " + what + NotFiniteText;
    const TValue* culprit = FirstNonFiniteRead ? FirstNonFiniteRead : FirstNonFiniteConstant(s);
    if (culprit && culprit->Object)
        text += FirstNotFiniteText + s.ElementText(culprit->Object) + "." + NotFiniteAdviceText;
    else
        text += ".";
    PendingFailure = text;
    PendingAdvice = nullptr;
    return false;
}

bool TEquationEngine::ReportFailure(TSimulator& s)
{
    s.RecordFailure(PendingAdvice ? PendingFailure + PendingAdvice : PendingFailure);
    return false;
}

bool TEquationEngine::NotConverged(TSimulator& s)
{
    const int bound = SecondTryTaken ? MaxSecondTryUpdates : MaxNewtonUpdates;
    PendingFailure = RunBrokenAtText + FloatToStr(s.ModelTime) + NotConvergedText + std::to_string(bound) +
                     LargestResidualText + WorstResidualText(s);
    PendingAdvice = NotConvergedAdviceText;
    return false;
}

bool TEquationEngine::NoSingleSolution(TSimulator& s)
{
    PendingFailure = RunBrokenAtText + FloatToStr(s.ModelTime) + NoSingleSolutionText + WorstResidualText(s);
    PendingAdvice = SingularAdviceText;
    return false;
}

std::string TEquationEngine::WorstResidualText(TSimulator& s) const
{
    int worst = 0;
    for (int i = 1; i < Nu; ++i)
        if (std::fabs(C[static_cast<std::size_t>(i)]) > std::fabs(C[static_cast<std::size_t>(worst)]))
            worst = i;
    return FloatToStr(C[static_cast<std::size_t>(worst)]) + " — " + s.Model.UnknownText(worst) + ". ";
}

// A static block whose input comes from another one sees 0 in a step's first residual, the
// outputs all starting at 0, and a function such as ln cannot take it. The outputs evaluated
// block by block in the order of their links give the step a start it can take.
void TEquationEngine::StartFromStaticOutputs(TSimulator& s)
{
    double* yc = Accepted.data() + Nd;
    for (int k : s.StaticOrder) {
        SignalRows(s, Accepted.data(), Dv.data());
        const int read = StaticOutputRead[static_cast<std::size_t>(k)];
        if (read >= 0) {
            const TRead& r = StaticOutputReads[static_cast<std::size_t>(read)];
            *r.Target = r.Read();
        }
        if (Finite(FValues[static_cast<std::size_t>(k)]))
            yc[k] = FValues[static_cast<std::size_t>(k)];
    }
}

bool TEquationEngine::EulerStep(TSimulator& s)
{
    for (int i = 0; i < Nx; ++i) {
        XPrevious[static_cast<std::size_t>(i)] = X[static_cast<std::size_t>(i)];
        s.Xk.base[i] = X[static_cast<std::size_t>(i)];
    }
    if (Nx == 0)
        return true;
    const bool readsFinite = ReadAll(DerivativeReads);
    if (BMap.Varies)
        RecomputeBProducts();
    const double* yd = Accepted.data();
    const double* yc = yd + Nd;
    const double* phi = yc + Ns;
    const double* xk = XPrevious.data();
    for (int i = 0; i < Nx; ++i) {
        double dx = AMap.RowTimes(i, xk);
        dx += BHc.RowTimes(i, yc);
        dx += BHd.RowTimes(i, yd);
        dx += BG.RowTimes(i, UnValues.data());
        dx += BGeMf.RowTimes(i, phi);
        X[static_cast<std::size_t>(i)] = dx * s.h + xk[i];
    }
    if (!readsFinite || !AllFinite(X.data(), Nx))
        return Fail(s, DynamicStateText);
    return true;
}

void TEquationEngine::ResidualCircuit(const double* phi, double* r3, bool branchesKept)
{
    if (!branchesKept) {
        if (ConductancesVary) {
            RecomputeConductances();
            NodeRows.TakeValues(EntryValue);
        }
        for (int k = 0; k < Nb; ++k) {
            const std::size_t b = static_cast<std::size_t>(k);
            W[b] = (0.0 + Conductance[b] * Ev[b]) - Jv[b];
        }
        SourceRows.RowSums(W.data(), RowSources.data());
    }
    NodeRows.RowSums(phi, OwnSums.data());
    for (int i = 0; i < Nn; ++i)
        r3[i] = OwnSums[static_cast<std::size_t>(i)] + RowSources[static_cast<std::size_t>(i)];
}

double TEquationEngine::NodeOwn(int i, const double* phi) const
{
    double own = 0.0;
    for (int e = EntryStart[static_cast<std::size_t>(i)]; e < EntryStart[static_cast<std::size_t>(i) + 1]; ++e)
        own += EntryValue[static_cast<std::size_t>(e)] * phi[EntryColumn[static_cast<std::size_t>(e)]];
    return own;
}

double TEquationEngine::NodeSources(int i) const
{
    double sources = 0.0;
    for (int e = NodeStart[static_cast<std::size_t>(i)]; e < NodeStart[static_cast<std::size_t>(i) + 1]; ++e)
        sources += NodeSign[static_cast<std::size_t>(e)] * W[static_cast<std::size_t>(NodeBranch[static_cast<std::size_t>(e)])];
    return sources;
}

bool TEquationEngine::Residual(TSimulator& s, const double* x, double* r)
{
    ++s.MutableStatistics().Residuals;
    const double* yc = x + Nd;
    const double* phi = x + Nd + Ns;
    // The held values of the step's first residual are still in place: a column puts back
    // what it changed.
    const bool repeat = StepRead;
    StepRead = true;
    bool finite = ReadAll(repeat ? EarlyRepeat : EarlyReads);
    if (DMap.Varies && Nd > 0)
        RecomputeDProducts();
    SignalRows(s, x, r);
    finite = ReadAll(repeat ? StaticOutputRepeat : StaticOutputReads) && finite;
    for (int k = 0; k < Ns; ++k)
        r[Nd + k] = yc[k] - FValues[static_cast<std::size_t>(k)];
    finite = ReadAll(repeat ? LateRepeat : LateReads) && finite;
    ControlledInputs(x);
    // Nothing a branch is made of was read again: its conductance, EMF and current, and so
    // the sums of sources, are those of the step's first residual.
    ResidualCircuit(phi, r + Nd + Ns, repeat && BranchesHeldInStep);
    return finite && AllFinite(r, Nu);
}

// r1 and the static blocks' inputs.
void TEquationEngine::SignalRows(TSimulator& s, const double* x, double* r)
{
    const double* yd = x;
    const double* yc = x + Nd;
    const double* phi = x + Nd + Ns;
    const double* un = UnValues.data();
    for (int i = 0; i < Nd; ++i) {
        double v = CMap.RowTimes(i, X.data());
        v += DHc.RowTimes(i, yc);
        v += DHdI.RowTimes(i, yd);
        v += DG.RowTimes(i, un);
        v += DGeMf.RowTimes(i, phi);
        r[i] = v;
    }
    for (int i = 0; i < Ni; ++i) {
        double v = QcMap.RowTimes(i, yc);
        v += QdMap.RowTimes(i, yd);
        v += PMap.RowTimes(i, un);
        v += PeMf.RowTimes(i, phi);
        s.StaticInputs.base[i].Value = v;
    }
}

void TEquationEngine::ControlledInputs(const double* x)
{
    const double* yd = x;
    const double* yc = x + Nd;
    const double* phi = x + Nd + Ns;
    const double* un = UnValues.data();
    for (int i = 0; i < Ncv; ++i) {
        double v = MecMap.RowTimes(i, yc);
        v += MedMap.RowTimes(i, yd);
        v += MeuMap.RowTimes(i, un);
        if (Nv > 0)
            v += MevMf.RowTimes(i, phi);
        Ev[static_cast<std::size_t>(M + i)] = v;
    }
    for (int i = 0; i < Ncc; ++i) {
        double v = MjcMap.RowTimes(i, yc);
        v += MjdMap.RowTimes(i, yd);
        v += MjuMap.RowTimes(i, un);
        if (Nv > 0)
            v += MjvMf.RowTimes(i, phi);
        Jv[static_cast<std::size_t>(M + Ncv + i)] = v;
    }
}

// A component counts when it is not >= TNC and its negation is not either: a NaN never
// passes.
bool TEquationEngine::ResidualBelowTnc(const TSimulator& s) const
{
    for (int i = 0; i < Nu; ++i)
        if (C[static_cast<std::size_t>(i)] >= s.TNC || -C[static_cast<std::size_t>(i)] >= s.TNC)
            return false;
    return true;
}

bool TEquationEngine::Newton(TSimulator& s)
{
    for (int updates = 0;; ++updates) {
        ++s.MutableStatistics().NewtonIterations;
        Current = Accepted;
        // A step's first iteration starts where the last one ended, and the potentials the
        // callbacks read are still those.
        if (!PotentialsAccepted)
            for (int l = 0; l < Nn; ++l)
                s.NodePotentials.base[l].Value = Current[static_cast<std::size_t>(Nd + Ns + l)];
        PotentialsAccepted = true;
        bool finite = Residual(s, Current.data(), C.data());
        if (!finite && updates == 0 && Ns > 0) {
            StartFromStaticOutputs(s);
            FirstNonFiniteRead = nullptr;
            Current = Accepted;
            finite = Residual(s, Current.data(), C.data());
        }
        if (s.PauseHook)
            s.PauseHook();
        if (!finite)
            return Fail(s, ResidualText);
        const bool converged = ResidualBelowTnc(s);
        if (converged || s.StopFlag.load(std::memory_order_relaxed))
            return true;
        if (updates == MaxNewtonUpdates)
            return NotConverged(s);

        ++s.MutableStatistics().Jacobians;
        if (!(FormTrials > 0 ? TimedJacobian(s) : Dense ? NewtonDense(s) : SolveProfile(s)))
            return false;
        if (!AllFinite(Solution.data(), Nu))
            return Fail(s, SolutionText);
        Accepted = Solution;
        PotentialsAccepted = false;
    }
}

bool TEquationEngine::Step(TSimulator& s)
{
    ++s.MutableStatistics().Steps;
    FirstNonFiniteRead = nullptr;
    StepRead = false;
    if (!EulerStep(s))
        return ReportFailure(s);
    return Solve(s);
}

bool TEquationEngine::SolveAgain(TSimulator& s)
{
    // An element's state changed within the model time: every callback is read anew.
    FirstNonFiniteRead = nullptr;
    StepRead = false;
    return Solve(s);
}

bool TEquationEngine::Solve(TSimulator& s)
{
    if (!SecondTryTaken) {
        StepStart = Accepted;
        if (Newton(s))
            return true;
        // What the first method says is what the user is told if the second try fails too,
        // with the advice that what the second try found points at.
        const std::string first = PendingFailure;
        const char* advice = PendingAdvice;
        ++s.MutableStatistics().SecondTryStarts;
        Accepted = StepStart;
        SecondTryTaken = true;
        if (SecondTry(s))
            return true;
        PendingFailure = first;
        PendingAdvice = advice && SecondTrySingular ? SingularAdviceText : advice;
        return ReportFailure(s);
    }
    return SecondTry(s) || ReportFailure(s);
}

void TEquationEngine::FillConsumerInputs(TSimulator& s)
{
    ReadAll(RecordReads);
    const double* yd = Accepted.data();
    const double* yc = yd + Nd;
    const double* phi = yc + Ns;
    for (int i = 0; i < Nc; ++i) {
        double v = NMap.RowTimes(i, UnValues.data());
        v += NcMap.RowTimes(i, yc);
        v += NdMap.RowTimes(i, yd);
        v += NeMf.RowTimes(i, phi);
        Consumers[static_cast<std::size_t>(i)] = v;
    }
    if (s.ConsumerInputs.ysize != static_cast<std::size_t>(Nc) || s.ConsumerInputs.xsize != 1)
        s.ConsumerInputs = std::move(SpareConsumerInputs);
    for (int i = 0; i < Nc; ++i)
        s.ConsumerInputs.base[i] = Consumers[static_cast<std::size_t>(i)];
}

void TEquationEngine::RecordPoint(TSimulator& s)
{
    const double* yd = Accepted.data();
    s.MutablePoints().Record(s.ModelTime, yd, yd + Nd, yd + Nd + Ns, Consumers.data());
}

#include "simulation/TEquationEngine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <utility>

#include "framework/TBaseElement.h"
#include "platform/Numbers.h"
#include "simulation/SimulationTexts.h"
#include "simulation/TSimModel.h"
#include "simulation/TSimulator.h"

namespace {

bool Finite(double v) { return std::isfinite(v); }

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool AllFinite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!Finite(v[i]))
            return false;
    return true;
}

// The dense product exactly as the matrix operator forms it: every term, ascending k, from 0.0.
void Multiply(TLinearMap& out, const TLinearMap& a, const TLinearMap& b)
{
    for (int i = 0; i < a.Rows; ++i)
        for (int j = 0; j < b.Cols; ++j) {
            double sum = 0.0;
            for (int k = 0; k < a.Cols; ++k)
                sum += a.At(i, k) * b.At(k, j);
            out.At(i, j) = sum;
        }
}

void SubtractIdentity(TLinearMap& out, const TLinearMap& a)
{
    for (int i = 0; i < a.Rows; ++i)
        for (int j = 0; j < a.Cols; ++j)
            out.At(i, j) = a.At(i, j) - (i == j ? 1.0 : 0.0);
}

void ShapeProduct(TLinearMap& out, const TLinearMap& a, const TLinearMap& b)
{
    out.Resize(a.Rows, b.Cols);
    out.Varies = a.Varies || b.Varies;
}

} // namespace

inline double TEquationEngine::TRead::Read() const { return (Object->*Function)(); }

void TLinearMap::Resize(int rows, int cols)
{
    Rows = rows;
    Cols = cols;
    Varies = false;
    Dense.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
}

void TLinearMap::Freeze()
{
    Start.assign(static_cast<std::size_t>(Rows) + 1, 0);
    Column.clear();
    Value.clear();
    if (Varies)
        return;
    for (int i = 0; i < Rows; ++i) {
        for (int j = 0; j < Cols; ++j)
            if (At(i, j) != 0.0) {
                Column.push_back(j);
                Value.push_back(At(i, j));
            }
        Start[static_cast<std::size_t>(i) + 1] = static_cast<int>(Column.size());
    }
}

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

void TEquationEngine::LoadMatrix(TLinearMap& map, const matrix& m, std::vector<TRead>* reads)
{
    map.Resize(static_cast<int>(m.ysize), static_cast<int>(m.xsize));
    for (int p = 0; p < m.Count(); ++p) {
        const TValue& v = m.base[p];
        if (v.IsDynamic()) {
            map.Varies = true;
            if (reads)
                reads->push_back({&v, &map.Dense[static_cast<std::size_t>(p)]});
        } else {
            map.Dense[static_cast<std::size_t>(p)] = v.Value;
        }
    }
}

void TEquationEngine::Compile(TSimulator& s)
{
    const TEquationCounts& n = s.Counts();
    Nd = n.nd;
    Ns = n.ns;
    Nn = n.nn;
    Np = n.np;
    Nv = n.nv;
    Ni = n.ni;
    Nc = n.nc;
    Ncv = n.ncv;
    Ncc = n.ncc;
    Nx = n.nx;
    Nb = n.nb;
    M = n.m;
    Nu = Nd + Ns + Nn;
    DerivativeReads.clear();
    EarlyReads.clear();
    StaticOutputReads.clear();
    LateReads.clear();
    RecordReads.clear();
    CompileBlockMatrices(s);
    CompileCircuit(s);
    CompileReadOrder(s);
    CompileRepeats(s);
    CompileColumns(s);
}

void TEquationEngine::CompileRepeats(TSimulator& s)
{
    const std::pair<const std::vector<TRead>*, std::vector<TRead>*> phases[] = {
        {&EarlyReads, &EarlyRepeat}, {&StaticOutputReads, &StaticOutputRepeat}, {&LateReads, &LateRepeat}};
    for (const auto& [reads, repeat] : phases) {
        repeat->clear();
        for (const TRead& read : *reads)
            if (!s.Model.CallbacksHeld(read.Source->Object))
                repeat->push_back(read);
    }
}

void TEquationEngine::CompileBlockMatrices(TSimulator& s)
{
    // Block matrices may hold callbacks; their reads are ordered in CompileReadOrder.
    LoadMatrix(AMap, s.A, nullptr);
    LoadMatrix(BMap, s.B, nullptr);
    LoadMatrix(CMap, s.C, nullptr);
    LoadMatrix(DMap, s.D, nullptr);
    LoadMatrix(HcMap, s.Hc, nullptr);
    LoadMatrix(HdMap, s.Hd, nullptr);
    LoadMatrix(GMap, s.G, nullptr);
    LoadMatrix(GeMap, s.Ge, nullptr);
    LoadMatrix(MfMap, s.Mf, nullptr);
    LoadMatrix(QcMap, s.Qc, nullptr);
    LoadMatrix(QdMap, s.Qd, nullptr);
    LoadMatrix(PMap, s.P, nullptr);
    LoadMatrix(MecMap, s.Mec, nullptr);
    LoadMatrix(MedMap, s.Med, nullptr);
    LoadMatrix(MeuMap, s.Meu, nullptr);
    LoadMatrix(MjcMap, s.Mjc, nullptr);
    LoadMatrix(MjdMap, s.Mjd, nullptr);
    LoadMatrix(MjuMap, s.Mju, nullptr);
    LoadMatrix(NMap, s.N, nullptr);
    LoadMatrix(NcMap, s.Nc, nullptr);
    LoadMatrix(NdMap, s.Nd, nullptr);

    TLinearMap pe, ne, mev, mjv;
    LoadMatrix(pe, s.Pe, nullptr);
    LoadMatrix(ne, s.Ne, nullptr);
    LoadMatrix(mev, s.Mev, nullptr);
    LoadMatrix(mjv, s.Mjv, nullptr);
    ShapeProduct(PeMf, pe, MfMap);
    Multiply(PeMf, pe, MfMap);
    ShapeProduct(NeMf, ne, MfMap);
    Multiply(NeMf, ne, MfMap);
    ShapeProduct(MevMf, mev, MfMap);
    Multiply(MevMf, mev, MfMap);
    ShapeProduct(MjvMf, mjv, MfMap);
    Multiply(MjvMf, mjv, MfMap);

    ShapeProduct(DHc, DMap, HcMap);
    ShapeProduct(DHd, DMap, HdMap);
    ShapeProduct(DHdI, DMap, HdMap);
    ShapeProduct(DG, DMap, GMap);
    ShapeProduct(DGe, DMap, GeMap);
    ShapeProduct(DGeMf, DGe, MfMap);
    ShapeProduct(BHc, BMap, HcMap);
    ShapeProduct(BHd, BMap, HdMap);
    ShapeProduct(BG, BMap, GMap);
    ShapeProduct(BGe, BMap, GeMap);
    ShapeProduct(BGeMf, BGe, MfMap);
    RecomputeDProducts();
    RecomputeBProducts();

    for (TLinearMap* map : {&AMap, &CMap, &DHc, &DHdI, &DG, &DGeMf, &BHc, &BHd, &BG, &BGeMf, &QcMap, &QdMap, &PMap,
                            &PeMf, &MecMap, &MedMap, &MeuMap, &MevMf, &MjcMap, &MjdMap, &MjuMap, &MjvMf, &NMap,
                            &NcMap, &NdMap, &NeMf})
        map->Freeze();

    UnValues.assign(static_cast<std::size_t>(Np), 0.0);
    for (int k = 0; k < Np; ++k)
        if (!s.Un.base[k].IsDynamic())
            UnValues[static_cast<std::size_t>(k)] = s.Un.base[k].Value;
    FValues.assign(static_cast<std::size_t>(Ns), 0.0);
    for (int k = 0; k < Ns; ++k)
        if (!s.F.base[k].IsDynamic())
            FValues[static_cast<std::size_t>(k)] = s.F.base[k].Value;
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

void TEquationEngine::CompileCircuit(TSimulator& s)
{
    // Incidence from Z itself, so that the build alone decides what a branch touches.
    std::vector<std::vector<std::pair<int, double>>> touched(static_cast<std::size_t>(Nb));
    NodeStart.assign(static_cast<std::size_t>(Nn) + 1, 0);
    NodeBranch.clear();
    NodeSign.clear();
    for (int i = 0; i < Nn; ++i) {
        for (const TSparseMatrix::TEntry& entry : s.Z.Row(i)) {
            const int k = entry.Column;
            const double z = entry.Value.Value;
            if (z != 0.0) {
                NodeBranch.push_back(k);
                NodeSign.push_back(z);
                touched[static_cast<std::size_t>(k)].push_back({i, z});
            }
        }
        NodeStart[static_cast<std::size_t>(i) + 1] = static_cast<int>(NodeBranch.size());
    }
    BranchStart.assign(static_cast<std::size_t>(Nb) + 1, 0);
    BranchNode.clear();
    for (int k = 0; k < Nb; ++k) {
        for (const auto& [i, z] : touched[static_cast<std::size_t>(k)])
            BranchNode.push_back(i);
        BranchStart[static_cast<std::size_t>(k) + 1] = static_cast<int>(BranchNode.size());
    }
    // Entry (i, l) of -Z·g·Zt sums over the branches that touch both, in ascending order.
    std::map<std::pair<int, int>, std::vector<TConductanceTerm>> entries;
    for (int k = 0; k < Nb; ++k)
        for (const auto& [i, zi] : touched[static_cast<std::size_t>(k)])
            for (const auto& [l, zl] : touched[static_cast<std::size_t>(k)])
                entries[{i, l}].push_back({k, zi, zl});
    // A held node's row is its potential alone: an entry of 1.0 made of no branch.
    for (int i : s.HeldNodes)
        entries[{i, i}];
    EntryStart.assign(static_cast<std::size_t>(Nn) + 1, 0);
    EntryColumn.clear();
    TermStart.assign(1, 0);
    Terms.clear();
    for (const auto& [position, terms] : entries) {
        EntryColumn.push_back(position.second);
        Terms.insert(Terms.end(), terms.begin(), terms.end());
        TermStart.push_back(static_cast<int>(Terms.size()));
        EntryStart[static_cast<std::size_t>(position.first) + 1] = static_cast<int>(EntryColumn.size());
    }
    for (int i = 0; i < Nn; ++i)
        EntryStart[static_cast<std::size_t>(i) + 1] =
            std::max(EntryStart[static_cast<std::size_t>(i) + 1], EntryStart[static_cast<std::size_t>(i)]);
    EntryValue.assign(EntryColumn.size(), 0.0);
    for (std::size_t e = 0; e < EntryColumn.size(); ++e)
        if (TermStart[e] == TermStart[e + 1])
            EntryValue[e] = 1.0;

    Conductance.assign(static_cast<std::size_t>(Nb), 0.0);
    Ev.assign(static_cast<std::size_t>(Nb), 0.0);
    Jv.assign(static_cast<std::size_t>(Nb), 0.0);
    W.assign(static_cast<std::size_t>(Nb), 0.0);
    ConductancesVary = false;
    for (int k = 0; k < Nb; ++k) {
        const TValue& gk = s.g.At(k, k);
        if (gk.IsDynamic())
            ConductancesVary = true;
        else
            Conductance[static_cast<std::size_t>(k)] = gk.Value;
    }
    for (int k = 0; k < M; ++k) {
        if (!s.En.base[k].IsDynamic())
            Ev[static_cast<std::size_t>(k)] = s.En.base[k].Value;
        if (!s.Jn.base[k].IsDynamic())
            Jv[static_cast<std::size_t>(k)] = s.Jn.base[k].Value;
    }
    if (!ConductancesVary)
        RecomputeConductances();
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

// Each callback is read once per evaluation, where the matrix formulas read it first:
// the state derivative reads A, B, then the producers; the residual reads C, D and the
// producers before the static inputs are stored, the static outputs after them, then the
// producers if nothing read them yet, and the branches last.
void TEquationEngine::CompileReadOrder(TSimulator& s)
{
    auto addDynamic = [](std::vector<TRead>& reads, const matrix& m, std::vector<double>& target) {
        for (int k = 0; k < m.Count(); ++k)
            if (m.base[k].IsDynamic())
                reads.push_back({&m.base[k], &target[static_cast<std::size_t>(k)]});
    };
    auto addMatrix = [](std::vector<TRead>& reads, const matrix& m, TLinearMap& map) {
        for (int p = 0; p < m.Count(); ++p)
            if (m.base[p].IsDynamic())
                reads.push_back({&m.base[p], &map.Dense[static_cast<std::size_t>(p)]});
    };
    if (Nx > 0) {
        addMatrix(DerivativeReads, s.A, AMap);
        addMatrix(DerivativeReads, s.B, BMap);
        addDynamic(DerivativeReads, s.Un, UnValues);
    }
    if (Nd > 0) {
        addMatrix(EarlyReads, s.C, CMap);
        addMatrix(EarlyReads, s.D, DMap);
    }
    const bool producersEarly = Nd > 0 || Ni > 0;
    if (producersEarly)
        addDynamic(EarlyReads, s.Un, UnValues);
    addDynamic(StaticOutputReads, s.F, FValues);
    StaticOutputRead.assign(static_cast<std::size_t>(Ns), -1);
    for (std::size_t r = 0; r < StaticOutputReads.size(); ++r)
        StaticOutputRead[static_cast<std::size_t>(StaticOutputReads[r].Target - FValues.data())] = static_cast<int>(r);
    if (!producersEarly && (Ncv > 0 || Ncc > 0))
        addDynamic(LateReads, s.Un, UnValues);
    auto addConductance = [&](int k) {
        const TValue& gk = s.g.At(k, k);
        if (gk.IsDynamic())
            LateReads.push_back({&gk, &Conductance[static_cast<std::size_t>(k)]});
    };
    auto addEmfs = [&] {
        for (int k = 0; k < M; ++k)
            if (s.En.base[k].IsDynamic())
                LateReads.push_back({&s.En.base[k], &Ev[static_cast<std::size_t>(k)]});
    };
    if (Nb > 0) {
        // With node rows, (-Z)·g reads every conductance before g·Ev reads the EMFs; without
        // them g·Ev reads g(0,0), every EMF, then the other conductances.
        if (Nn > 0) {
            for (int k = 0; k < Nb; ++k)
                addConductance(k);
            addEmfs();
        } else {
            addConductance(0);
            addEmfs();
            for (int k = 1; k < Nb; ++k)
                addConductance(k);
        }
        for (int k = 0; k < M; ++k)
            if (s.Jn.base[k].IsDynamic())
                LateReads.push_back({&s.Jn.base[k], &Jv[static_cast<std::size_t>(k)]});
    }
    if (Nc > 0)
        addDynamic(RecordReads, s.Un, UnValues);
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
    C.assign(static_cast<std::size_t>(Nu), 0.0);
    Dv.assign(static_cast<std::size_t>(Nu), 0.0);
    Dense = s.DenseEngine;
    FormTrials = !s.DenseEngine && !s.FastEngine && Nu <= SmallScheme ? FormTrialCount : 0;
    FastSeconds = DenseSeconds = 0.0;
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
        text += FirstNotFiniteText + s.ElementText(culprit->Object);
    s.RecordFailure(text + ".");
    return false;
}

bool TEquationEngine::NotConverged(TSimulator& s)
{
    int worst = 0;
    for (int i = 1; i < Nu; ++i)
        if (std::fabs(C[static_cast<std::size_t>(i)]) > std::fabs(C[static_cast<std::size_t>(worst)]))
            worst = i;
    s.RecordFailure(RunBrokenAtText + FloatToStr(s.ModelTime) + NotConvergedText + std::to_string(MaxNewtonUpdates) +
                    LargestResidualText + FloatToStr(C[static_cast<std::size_t>(worst)]) + " — " +
                    s.Model.UnknownText(worst) + ". " + NotConvergedAdviceText);
    return false;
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

bool TEquationEngine::Newton(TSimulator& s)
{
    for (int updates = 0;; ++updates) {
        ++s.MutableStatistics().NewtonIterations;
        Current = Accepted;
        for (int l = 0; l < Nn; ++l)
            s.NodePotentials.base[l].Value = Current[static_cast<std::size_t>(Nd + Ns + l)];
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
        bool converged = true;
        for (int i = 0; i < Nu && converged; ++i)
            converged = !(C[static_cast<std::size_t>(i)] >= s.TNC) && !(-C[static_cast<std::size_t>(i)] >= s.TNC);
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
    }
}

// Which form is the quicker on a small scheme depends on what its callbacks cost: the first
// Jacobians of the run take the two in turn, the first of each unmeasured (it lays out what
// later ones reuse), and the run keeps the quicker. Both give the same bits.
bool TEquationEngine::TimedJacobian(TSimulator& s)
{
    --FormTrials;
    Dense = FormTrials % 2 == 1;
    const auto start = std::chrono::steady_clock::now();
    const bool solved = Dense ? NewtonDense(s) : SolveProfile(s);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (FormTrials < FormTrialCount - 2)
        (Dense ? DenseSeconds : FastSeconds) += seconds;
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
    if (!WholeColumns) {
        KeepBase(s);
    }
    if (WholeColumns) {
        for (int j = 0; j < Nu; ++j)
            if (!WholeColumn(s, j, inversePr))
                return false;
    } else {
        // The plain columns have no reads, so taking them first changes nothing but which
        // failure comes first; the column order decides that as before.
        const int failed = PlainNodeColumns(s.pr, inversePr);
        for (int j = 0; j < Nu; ++j) {
            if (j < Nd + Ns || !NodePlain[static_cast<std::size_t>(j - Nd - Ns)]) {
                if (!FastColumn(s, j, inversePr))
                    return false;
                continue;
            }
            ++s.MutableStatistics().Residuals;
            if (j == failed)
                return Fail(s, ResidualText);
        }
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
    const std::pair<const std::vector<TRead>*, TColumnReads*> phases[] = {
        {&EarlyReads, &EarlyColumn}, {&StaticOutputReads, &StaticOutputColumn}, {&LateReads, &LateColumn}};
    for (const auto& [reads, column] : phases)
        for (std::size_t r = 0; r < reads->size(); ++r)
            column->Base[r] = *(*reads)[r].Target;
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
        const double v = read.Read();
        *read.Target = v;
        if (!Finite(v)) {
            if (finite && !FirstNonFiniteRead)
                FirstNonFiniteRead = read.Source;
            finite = false;
        }
        if (!SameBits(v, column.Base[static_cast<std::size_t>(index)]))
            column.Changed.push_back(index);
    }
    return finite;
}

void TEquationEngine::RestoreReads(const std::vector<TRead>& reads, TColumnReads& column)
{
    for (int index : column.Changed)
        *reads[static_cast<std::size_t>(index)].Target = column.Base[static_cast<std::size_t>(index)];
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

void TEquationEngine::CompileColumnReads(TSimulator& s, const std::vector<TRead>& reads, TColumnReads& column,
                                         bool late)
{
    const std::size_t count = reads.size();
    column.Always.clear();
    column.Branch.assign(count, -1);
    column.Base.assign(count, 0.0);
    column.Changed.clear();
    column.Changed.reserve(count);
    std::vector<std::vector<int>> byNode(static_cast<std::size_t>(Nn));
    std::vector<int> nodes;
    const std::less<const double*> before;
    auto branchIn = [&](const double* target, const std::vector<double>& v) {
        return !before(target, v.data()) && before(target, v.data() + v.size()) ? static_cast<int>(target - v.data())
                                                                                 : -1;
    };
    for (std::size_t r = 0; r < count; ++r) {
        const TRead& read = reads[r];
        if (late)
            for (const std::vector<double>* v : {&Conductance, &Ev, &Jv})
                if (const int k = branchIn(read.Target, *v); k >= 0)
                    column.Branch[r] = k;
        if (!s.Model.CallbackNodes(read.Source->Object, Nn, nodes)) {
            column.Always.push_back(static_cast<int>(r));
            continue;
        }
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        for (int node : nodes)
            byNode[static_cast<std::size_t>(node)].push_back(static_cast<int>(r));
    }
    column.NodeStart.assign(1, 0);
    column.NodeRead.clear();
    for (const std::vector<int>& list : byNode) {
        column.NodeRead.insert(column.NodeRead.end(), list.begin(), list.end());
        column.NodeStart.push_back(static_cast<int>(column.NodeRead.size()));
    }
}

void TEquationEngine::CompileColumns(TSimulator& s)
{
    WholeColumns = CMap.Varies || DMap.Varies;
    CompileColumnReads(s, EarlyReads, EarlyColumn, false);
    CompileColumnReads(s, StaticOutputReads, StaticOutputColumn, false);
    CompileColumnReads(s, LateReads, LateColumn, true);
    NodeSensed.assign(static_cast<std::size_t>(Nn), 0);
    for (int i = 0; i < Nv; ++i)
        for (int l = 0; l < Nn; ++l)
            if (s.Mf[i][l].Value != 0.0)
                NodeSensed[static_cast<std::size_t>(l)] = 1;
    const bool alwaysReads =
        !EarlyColumn.Always.empty() || !StaticOutputColumn.Always.empty() || !LateColumn.Always.empty();
    NodePlain.assign(static_cast<std::size_t>(Nn), 0);
    for (int l = 0; l < Nn && !alwaysReads; ++l) {
        const std::size_t node = static_cast<std::size_t>(l);
        bool plain = !NodeSensed[node];
        for (const TColumnReads* column : {&EarlyColumn, &StaticOutputColumn, &LateColumn})
            plain = plain && column->NodeStart[node] == column->NodeStart[node + 1];
        NodePlain[node] = plain;
    }
    BranchesHeldInStep = LateRepeat.empty() && Ncv + Ncc == 0;
    RowMark.assign(static_cast<std::size_t>(Nn), -1);
    SourceMark.assign(static_cast<std::size_t>(Nn), -1);
    RowSources.assign(static_cast<std::size_t>(Nn), 0.0);
    NodeRows.Build(EntryStart, EntryColumn, EntryValue);
    SourceRows.Build(NodeStart, NodeBranch, NodeSign);
    OwnSums.assign(static_cast<std::size_t>(Nn), 0.0);
    BranchMark.assign(static_cast<std::size_t>(Nb), -1);
    ColumnStamp = -1;
    BaseEv.assign(static_cast<std::size_t>(Nb), 0.0);
    BaseJv.assign(static_cast<std::size_t>(Nb), 0.0);
    KeptW.reserve(static_cast<std::size_t>(Nb));
    ColumnRows.reserve(static_cast<std::size_t>(Nn));
    DirtyBranches.reserve(static_cast<std::size_t>(Nb));
}

bool TEquationEngine::Step(TSimulator& s)
{
    ++s.MutableStatistics().Steps;
    FirstNonFiniteRead = nullptr;
    StepRead = false;
    if (!EulerStep(s))
        return false;
    return Newton(s);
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

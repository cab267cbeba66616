// The engine's compilation: what a run reads, in which order, and in which form.
#include "simulation/TEquationEngine.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "simulation/EngineArithmetic.h"
#include "simulation/TSimModel.h"
#include "simulation/TSimulator.h"

using namespace EngineArithmetic;

namespace {

// Sizes out as the product a·b, a.Rows by b.Cols and all zeros, and marks it varying when either
// factor varies; the values come from Multiply or the Recompute functions afterwards.
void ShapeProduct(TLinearMap& out, const TLinearMap& a, const TLinearMap& b)
{
    out.Resize(a.Rows, b.Cols);
    // Set after Resize, because Resize clears Varies.
    out.Varies = a.Varies || b.Varies;
}

} // namespace

// Clears Varies and zero-fills Dense in row-major order, so At(i, j) is Dense[i·Cols + j]; in a
// 2×3 map, entry (1, 2) is index 5.
void TLinearMap::Resize(int rows, int cols)
{
    Rows = rows;
    Cols = cols;
    Varies = false;
    Dense.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
}

// Start is reset first, so a varying map is left with Rows + 1 zero offsets and empty lists.
void TLinearMap::Freeze()
{
    Start.assign(static_cast<std::size_t>(Rows) + 1, 0);
    Column.clear();
    Value.clear();
    if (Varies)
        return;
    // A row of 0, 2, 0, 5 appends columns 1 and 3 with values 2 and 5, and Start[i + 1] becomes
    // Start[i] + 2.
    for (int i = 0; i < Rows; ++i) {
        for (int j = 0; j < Cols; ++j)
            if (At(i, j) != 0.0) {
                Column.push_back(j);
                Value.push_back(At(i, j));
            }
        Start[static_cast<std::size_t>(i) + 1] = static_cast<int>(Column.size());
    }
}

// The flat index p of m.base is used as the index into Dense. A Dynamic entry leaves 0.0 there and
// marks the map varying. With a read list, the read targets that Dense slot, so the pointer holds
// only until the map is resized again.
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

// Unknowns are laid out as Nd, then Ns, then the Nn node potentials. The steps below depend on
// their order: the read order takes addresses in vectors sized by the block and circuit steps, the
// repeats filter those reads, and the columns use both.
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
    // The compile steps only append, so every read list starts empty here.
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

// Keeps, phase by phase and in the original order, only the reads whose element CallbacksHeld does
// not report, so a repeat phase reads in the same sequence as the whole phase.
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

// Every block matrix is loaded without reads.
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

    // Pe, Ne, Mev and Mjv are used only through their products with Mf, so the locals are
    // discarded once the products are built here.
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

    // The D and B products are only shaped here; RecomputeDProducts and RecomputeBProducts fill
    // them and must come after the shaping.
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

    // Frozen after the products are filled, so the sparse lists hold the product values; the
    // factor maps B, D, Hc, Hd, G, Ge and Mf get no sparse form here.
    for (TLinearMap* map : {&AMap, &CMap, &DHc, &DHdI, &DG, &DGeMf, &BHc, &BHd, &BG, &BGeMf, &QcMap, &QdMap, &PMap,
                            &PeMf, &MecMap, &MedMap, &MeuMap, &MevMf, &MjcMap, &MjdMap, &MjuMap, &MjvMf, &NMap,
                            &NcMap, &NdMap, &NeMf})
        map->Freeze();

    // Static producer values and static outputs are stored once; Dynamic slots stay 0.0 until a
    // read writes them.
    UnValues.assign(static_cast<std::size_t>(Np), 0.0);
    for (int k = 0; k < Np; ++k)
        if (!s.Un.base[k].IsDynamic())
            UnValues[static_cast<std::size_t>(k)] = s.Un.base[k].Value;
    FValues.assign(static_cast<std::size_t>(Ns), 0.0);
    for (int k = 0; k < Ns; ++k)
        if (!s.F.base[k].IsDynamic())
            FValues[static_cast<std::size_t>(k)] = s.F.base[k].Value;
}

// Builds three structures from Z: the branches of each node row, the nodes of each branch, and the
// entries of the conductance matrix, each entry kept as a list of branch terms.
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
            // A stored zero in Z adds no incidence.
            if (z != 0.0) {
                NodeBranch.push_back(k);
                NodeSign.push_back(z);
                touched[static_cast<std::size_t>(k)].push_back({i, z});
            }
        }
        NodeStart[static_cast<std::size_t>(i) + 1] = static_cast<int>(NodeBranch.size());
    }
    // The touched lists were filled with ascending i, so each branch's nodes ascend.
    BranchStart.assign(static_cast<std::size_t>(Nb) + 1, 0);
    BranchNode.clear();
    for (int k = 0; k < Nb; ++k) {
        for (const auto& [i, z] : touched[static_cast<std::size_t>(k)])
            BranchNode.push_back(i);
        BranchStart[static_cast<std::size_t>(k) + 1] = static_cast<int>(BranchNode.size());
    }
    // Entry (i, l) of -Z·g·Zt sums over the branches that touch both, in ascending order.
    std::map<std::pair<int, int>, std::vector<TConductanceTerm>> entries;
    // Every ordered pair of a branch's nodes gets a term, the diagonal included. For example,
    // branch 3 on node 0 (+1) and node 2 (−1) adds terms to (0,0), (0,2), (2,0) and (2,2). Because
    // k ascends, each entry's terms ascend by branch.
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
    // The std::map yields entries by row and then by ascending column, so EntryStart[row + 1] ends
    // up at the count after the row's last entry.
    for (const auto& [position, terms] : entries) {
        EntryColumn.push_back(position.second);
        Terms.insert(Terms.end(), terms.begin(), terms.end());
        TermStart.push_back(static_cast<int>(Terms.size()));
        EntryStart[static_cast<std::size_t>(position.first) + 1] = static_cast<int>(EntryColumn.size());
    }
    // A row with no entries still holds 0, and the max carries the previous end forward. Counts of
    // 2 after row 0 and 5 after row 2 turn {0,2,0,5} into {0,2,2,5}.
    for (int i = 0; i < Nn; ++i)
        EntryStart[static_cast<std::size_t>(i) + 1] =
            std::max(EntryStart[static_cast<std::size_t>(i) + 1], EntryStart[static_cast<std::size_t>(i)]);
    // Entries with terms wait for RecomputeConductances.
    EntryValue.assign(EntryColumn.size(), 0.0);
    for (std::size_t e = 0; e < EntryColumn.size(); ++e)
        if (TermStart[e] == TermStart[e + 1])
            EntryValue[e] = 1.0;

    // Only g's diagonal is read. A Dynamic conductance stays 0.0 and makes ConductancesVary true.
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
    // Only branches below M take E and J from En and Jn; those from M up are the controlled
    // sources', which the columns set and restore.
    for (int k = 0; k < M; ++k) {
        if (!s.En.base[k].IsDynamic())
            Ev[static_cast<std::size_t>(k)] = s.En.base[k].Value;
        if (!s.Jn.base[k].IsDynamic())
            Jv[static_cast<std::size_t>(k)] = s.Jn.base[k].Value;
    }
    // Constant conductances give entry values once here; varying ones wait for their reads.
    if (!ConductancesVary)
        RecomputeConductances();
}

// Each callback is read once per evaluation, where the matrix formulas read it first:
// the state derivative reads A, B, then the producers; the residual reads C, D and the
// producers before the static inputs are stored, the static outputs after them, then the
// producers if nothing read them yet, and the branches last.
void TEquationEngine::CompileReadOrder(TSimulator& s)
{
    // The target index equals the matrix's flat index, so the target must hold m.Count() values
    // (UnValues has Np, FValues has Ns).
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
    // The producers are read early whenever signal rows or static inputs exist. Otherwise they are
    // read late, and only when controlled sources need them.
    const bool producersEarly = Nd > 0 || Ni > 0;
    if (producersEarly)
        addDynamic(EarlyReads, s.Un, UnValues);
    addDynamic(StaticOutputReads, s.F, FValues);
    // Maps each static output to its read position through the target's offset in FValues. For Ns
    // = 4 with Dynamic outputs 1 and 3, the result is {-1, 0, -1, 1}.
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
        // Source currents are read after every conductance and EMF.
        for (int k = 0; k < M; ++k)
            if (s.Jn.base[k].IsDynamic())
                LateReads.push_back({&s.Jn.base[k], &Jv[static_cast<std::size_t>(k)]});
    }
    if (Nc > 0)
        addDynamic(RecordReads, s.Un, UnValues);
}

// For each read, Branch records, in the late phase only, which branch's conductance, EMF or
// current it writes. A read whose element CallbackNodes rejects goes to Always; any other read is
// listed once under each node it names. Both lists ascend by read index, which the merge in
// ReadColumn relies on.
void TEquationEngine::CompileColumnReads(TSimulator& s, const std::vector<TRead>& reads, TColumnReads& column,
                                         bool late)
{
    const std::size_t count = reads.size();
    column.Always.clear();
    column.Branch.assign(count, -1);
    column.Changed.clear();
    column.Changed.reserve(count);
    column.Before.clear();
    column.Before.reserve(count);
    std::vector<std::vector<int>> byNode(static_cast<std::size_t>(Nn));
    std::vector<int> nodes;
    // std::less gives a total order even for pointers into separate arrays, where the built-in <
    // is unspecified.
    const std::less<const double*> before;
    auto branchIn = [&](const double* target, const std::vector<double>& v) {
        // The test is half-open: a target counts when it lies in [v.data(), v.data() + size).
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
        // Sorting and removing duplicates ensures a node named twice lists the read only once.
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
    // When C or D holds callbacks, every column evaluates the whole residual.
    WholeColumns = CMap.Varies || DMap.Varies;
    CompileColumnReads(s, EarlyReads, EarlyColumn, false);
    CompileColumnReads(s, StaticOutputReads, StaticOutputColumn, false);
    CompileColumnReads(s, LateReads, LateColumn, true);
    NodeSensed.assign(static_cast<std::size_t>(Nn), 0);
    // A node is sensed when any of the Nv rows of Mf has a non-zero entry in its column.
    for (int i = 0; i < Nv; ++i)
        for (int l = 0; l < Nn; ++l)
            if (s.Mf[i][l].Value != 0.0)
                NodeSensed[static_cast<std::size_t>(l)] = 1;
    const bool alwaysReads =
        !EarlyColumn.Always.empty() || !StaticOutputColumn.Always.empty() || !LateColumn.Always.empty();
    NodePlain.assign(static_cast<std::size_t>(Nn), 0);
    // Any Always read runs in every column, so it leaves no node plain.
    for (int l = 0; l < Nn && !alwaysReads; ++l) {
        const std::size_t node = static_cast<std::size_t>(l);
        bool plain = !NodeSensed[node];
        for (const TColumnReads* column : {&EarlyColumn, &StaticOutputColumn, &LateColumn})
            plain = plain && column->NodeStart[node] == column->NodeStart[node + 1];
        NodePlain[node] = plain;
    }
    // Signal unknowns are always listed. For example, with Nd = 1, Ns = 1, Nn = 3 and only node 1
    // not plain, FastColumns is {0, 1, 3}.
    FastColumns.clear();
    for (int j = 0; j < Nu; ++j)
        if (j < Nd + Ns || !NodePlain[static_cast<std::size_t>(j - Nd - Ns)])
            FastColumns.push_back(j);
    // True when no late read changes within a step and there are no controlled sources.
    BranchesHeldInStep = LateRepeat.empty() && Ncv + Ncc == 0;
    // Marks and the stamp start at -1; FastColumn raises the stamp to 0 before its first mark, so
    // no earlier mark can match.
    RowMark.assign(static_cast<std::size_t>(Nn), -1);
    SourceMark.assign(static_cast<std::size_t>(Nn), -1);
    RowSources.assign(static_cast<std::size_t>(Nn), 0.0);
    // Grouped from the final entry layout, so CompileCircuit must run first.
    NodeRows.Build(EntryStart, EntryColumn, EntryValue);
    SourceRows.Build(NodeStart, NodeBranch, NodeSign);
    OwnSums.assign(static_cast<std::size_t>(Nn), 0.0);
    BranchMark.assign(static_cast<std::size_t>(Nb), -1);
    ColumnStamp = -1;
    // Sized for all Nb branches, although KeepBase copies only those from M up.
    BaseEv.assign(static_cast<std::size_t>(Nb), 0.0);
    BaseJv.assign(static_cast<std::size_t>(Nb), 0.0);
    // Each list gets capacity for its largest count: MarkRow and MarkBranch add a row or branch at
    // most once per stamp, so pushes inside a column never reallocate.
    KeptW.reserve(static_cast<std::size_t>(Nb));
    ColumnRows.reserve(static_cast<std::size_t>(Nn));
    DirtyBranches.reserve(static_cast<std::size_t>(Nb));
}

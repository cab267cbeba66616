#include "simulation/TSchemeAssembly.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "framework/FrameworkTexts.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TConsumer.h"
#include "framework/TDynamic.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TNode.h"
#include "framework/TProducer.h"
#include "framework/TScheme.h"
#include "framework/TStatic.h"
#include "framework/TElementKinds.h"
#include "simulation/SimulationTexts.h"
#include "simulation/TSimulator.h"

namespace {

// The element that feeds the input, or null when the input is free.
TBaseElement* SourceOf(const TInfoInput* input)
{
    if (!input || !input->IsConnected())
        return nullptr;
    const TInfoOutput* output = input->GetSource();
    return output ? output->GetElement() : nullptr;
}

// The element's position in a registry, -1 when the registry does not hold it.
template <class T>
int PositionIn(const TTypedList<T>& registry, const TBaseElement* element)
{
    for (int i = 0; i < registry.Count(); ++i)
        if (static_cast<const TBaseElement*>(registry[i]) == element)
            return i;
    return -1;
}

// The elements of one coupling registry in its order, which is the order of Elements.
std::vector<TBaseElement*> CouplingElements(const TScheme& scheme, TCoupling coupling, int registryCount)
{
    std::vector<TBaseElement*> found;
    for (TBaseElement* element : scheme.Elements)
        if (element->Coupling() == coupling)
            found.push_back(element);
    Check(static_cast<int>(found.size()) == registryCount, "coupling registry matches the elements");
    return found;
}

// The element's position in the registry of its coupling, -1 when it has another.
int CouplingPosition(const TScheme& scheme, TCoupling coupling, const TBaseElement* element)
{
    if (!element || element->Coupling() != coupling)
        return -1;
    int position = 0;
    for (const TBaseElement* e : scheme.Elements) {
        if (e == element)
            return position;
        if (e->Coupling() == coupling)
            ++position;
    }
    return -1;
}

// The matrices through which `rows` signal inputs read their sources, in ConnectSource's order:
// the producers, the voltage sensors, the static and the dynamic blocks.
void AllocateSourceMatrices(const TEquationCounts& n, int rows, matrix& producers, matrix& sensors, matrix& statics,
                            matrix& dynamics)
{
    producers.Allocate(rows, n.np);
    sensors.Allocate(rows, n.nv);
    dynamics.Allocate(rows, n.nd);
    statics.Allocate(rows, n.ns);
}

void SetOne(matrix& m, int row, int column)
{
    if (column >= 0)
        m[row][column] = 1.0;
}

// An end that is free, on the reference node or on a held node stays out of the node
// balances. Both ends of a branch on one node add up to nothing.
void AddIncidence(TSparseMatrix& Z, int node, int branch, double sign, const std::vector<char>& held)
{
    if (node >= 0 && node < static_cast<int>(held.size()) && !held[static_cast<std::size_t>(node)])
        Z.Set(node, branch, Z.At(node, branch).Value + sign);
}

// A constant knows its element too, so that a run it breaks can name the element.
TValue OwnedValue(TBaseElement* element, const TValueTemplate& value)
{
    TValue v = static_cast<TSimElement*>(element)->MakeValue(value);
    if (!v.IsDynamic())
        v.Object = element;
    return v;
}

} // namespace

void TSchemeAssembly::PrepareSimulation()
{
    for (TBaseElement* element : Scheme.Elements)
        element->PrepareSimulation();
}

std::string TSchemeAssembly::ElementText(const TBaseElement* element) const
{
    const std::string caption(Scheme.Kinds.CaptionOf(element->Name));
    return ElementTitle(*element, caption.empty() ? element->Name.c_str() : caption.c_str());
}

std::string TSchemeAssembly::UnknownText(int unknown) const
{
    if (unknown < DynamicCount)
        return ElementText(Scheme.DynamicBlocks[unknown]);
    if (unknown < DynamicCount + StaticCount)
        return ElementText(Scheme.StaticBlocks[unknown - DynamicCount]);
    const int node = unknown - DynamicCount - StaticCount;
    if (node < Scheme.Nodes.Count())
        return NodeNameText + std::to_string(node);
    // An internal node belongs to the last element whose first internal node is not above it.
    const TBaseElement* owner = nullptr;
    for (const TBaseElement* element : Scheme.Elements)
        if (element->NodeBase <= node)
            owner = element;
    return owner ? ElementText(owner) : NodeNameText + std::to_string(node);
}

bool TSchemeAssembly::ConnectSource(int row, matrix& producers, matrix& sensors, TBaseElement* source, matrix& statics,
                                    matrix& dynamics)
{
    const std::pair<int, matrix*> found[] = {
        {PositionIn(Scheme.Producers, source), &producers},
        {CouplingPosition(Scheme, TCoupling::VoltageSensor, source), &sensors},
        {PositionIn(Scheme.DynamicBlocks, source), &dynamics},
        {PositionIn(Scheme.StaticBlocks, source), &statics},
    };
    for (const auto& [column, target] : found)
        if (column >= 0) {
            SetOne(*target, row, column);
            return true;
        }
    return false;
}

void TSchemeAssembly::BuildEquations(TSimulator& s)
{
    TEquationCounts& n = s.MutableCounts();
    n = TEquationCounts{};
    // A build that fails halfway must leave no element of an earlier one to be called.
    StepStates.clear();
    n.np = Scheme.Producers.Count();
    n.nv = Scheme.VoltageSummators.Count();
    n.nd = Scheme.DynamicBlocks.Count();
    n.ns = Scheme.StaticBlocks.Count();
    n.nc = Scheme.Consumers.Count();
    n.ncv = Scheme.ControlledVoltages.Count();
    n.ncc = Scheme.ControlledCurrents.Count();
    Sensors = CouplingElements(Scheme, TCoupling::VoltageSensor, n.nv);
    ControlledVoltages = CouplingElements(Scheme, TCoupling::ControlledVoltage, n.ncv);
    ControlledCurrents = CouplingElements(Scheme, TCoupling::ControlledCurrent, n.ncc);
    // The run asks GetNodeID at every callback read; each net's position is found once here.
    for (int i = 0; i < Scheme.Nodes.Count(); ++i)
        Scheme.Nodes[i]->CachedIndex.store(i, std::memory_order_relaxed);
    for (TConnector* terminal : Scheme.AllConnectors) {
        terminal->RunNode = terminal->GetNodeID();
        terminal->RunSimulator = &s;
    }

    s.Un.Allocate(n.np, 1);
    for (int i = 0; i < n.np; ++i)
        s.Un(i) = Scheme.Producers[i]->GetOutputValue();

    s.StaticInputCount = 0;
    for (TStatic* block : Scheme.StaticBlocks) {
        block->InputBase = s.StaticInputCount;
        s.StaticInputCount += block->InfoInputs.Count();
    }
    n.ni = s.StaticInputCount;

    BuildSignalLinks(s);
    BuildStaticOrder(s);
    s.F.Allocate(n.ns, 1);
    for (int k = 0; k < n.ns; ++k)
        s.F(k) = Scheme.StaticBlocks[k]->GetOutputValue();
    BuildDynamicBlocks(s);
    BuildNodes(s);
    BuildIslands(s);
    BuildBranches(s);
    BuildSensors(s);
    BuildControlledInputs(s);
    StepStates.clear();
    for (TBaseElement* element : Scheme.Elements)
        if (element->HasStepState())
            StepStates.push_back(element);
}

void TSchemeAssembly::BuildSignalLinks(TSimulator& s)
{
    const TEquationCounts& n = s.Counts();
    AllocateSourceMatrices(n, n.nd, s.G, s.Ge, s.Hc, s.Hd);
    AllocateSourceMatrices(n, n.ni, s.P, s.Pe, s.Qc, s.Qd);
    AllocateSourceMatrices(n, n.nc, s.N, s.Ne, s.Nc, s.Nd);
    for (int f = 0; f < n.nd; ++f)
        if (TBaseElement* source = SourceOf(Scheme.DynamicBlocks[f]->Input))
            ConnectSource(f, s.G, s.Ge, source, s.Hc, s.Hd);
    for (TStatic* block : Scheme.StaticBlocks)
        for (int j = 0; j < block->InfoInputs.Count(); ++j)
            if (TBaseElement* source = SourceOf(block->InfoInputs[j]))
                ConnectSource(block->InputBase + j, s.P, s.Pe, source, s.Qc, s.Qd);
    for (int i = 0; i < n.nc; ++i)
        if (TBaseElement* source = SourceOf(Scheme.Consumers[i]->Input))
            ConnectSource(i, s.N, s.Ne, source, s.Nc, s.Nd);
}

void TSchemeAssembly::BuildDynamicBlocks(TSimulator& s)
{
    TEquationCounts& n = s.MutableCounts();
    std::vector<int> orders;
    for (TDynamic* block : Scheme.DynamicBlocks) {
        orders.push_back(block->GetOrder());
        n.nx += orders.back();
    }
    s.A.Allocate(n.nx, n.nx);
    s.B.Allocate(n.nx, n.nd);
    s.C.Allocate(n.nd, n.nx);
    s.D.Allocate(n.nd, n.nd);
    s.Xk.Allocate(n.nx, 1);
    int e = 0;
    for (int f = 0; f < n.nd; ++f) {
        TDynamic* block = Scheme.DynamicBlocks[f];
        const int order = orders[static_cast<std::size_t>(f)];
        const matrix a = block->GetA();
        const matrix b = block->GetB();
        const matrix c = block->GetC();
        const matrix d = block->GetD();
        for (int i = 0; i < order; ++i) {
            for (int j = 0; j < order; ++j)
                s.A[e + i][e + j] = a[i][j];
            s.B[e + i][f] = b[i][0];
            s.C[f][e + i] = c[0][i];
            s.Xk[e + i][0] = block->GetInitialState(i);
        }
        // A block without states may have no feed-through either.
        if (d.ysize > 0 && d.xsize > 0)
            s.D[f][f] = d[0][0];
        e += order;
    }
}

void TSchemeAssembly::BuildNodes(TSimulator& s)
{
    TEquationCounts& n = s.MutableCounts();
    int k = Scheme.Nodes.Count();
    for (TSimElement* element : Scheme.Elements) {
        element->NodeBase = k;
        int largest = -1;
        if (const TBranchTemplate* table = element->GetBranches())
            for (const TBranchTemplate* b = table; !b->IsEnd(); ++b) {
                ++n.nb;
                for (const TNodeRef* end : {&b->NodeA, &b->NodeB})
                    if (end->Kind == nkInternal && end->InternalNode > largest)
                        largest = end->InternalNode;
            }
        k += largest + 1;
    }
    n.nn = k > 0 ? k - 1 : 0;
    DynamicCount = n.nd;
    StaticCount = n.ns;
}

namespace {

int Root(std::vector<int>& parent, int node)
{
    while (parent[static_cast<std::size_t>(node)] != node) {
        int& up = parent[static_cast<std::size_t>(node)];
        up = parent[static_cast<std::size_t>(up)];
        node = up;
    }
    return node;
}

} // namespace

// Nodes joined through branches form the galvanic parts of the circuit. A part without the
// reference node would float: its equations could not fix its potentials. Its own highest
// node is held at 0 instead, as the reference is for the part that holds it. A free terminal
// is closed through the reference, so it joins its branch's other end to the reference's part.
void TSchemeAssembly::BuildIslands(TSimulator& s)
{
    const int nn = s.Counts().nn;
    s.HeldNodes.clear();
    Held.assign(static_cast<std::size_t>(nn), 0);
    if (nn == 0)
        return;
    const int reference = nn;
    std::vector<int> parent(static_cast<std::size_t>(nn) + 1);
    std::iota(parent.begin(), parent.end(), 0);
    auto join = [&](int a, int b) {
        a = Root(parent, a < 0 ? reference : a);
        b = Root(parent, b < 0 ? reference : b);
        // The larger root stays, so a part's root is its highest node.
        if (a != b)
            parent[static_cast<std::size_t>(std::min(a, b))] = std::max(a, b);
    };
    for (TSimElement* element : Scheme.Elements)
        if (const TBranchTemplate* table = element->GetBranches())
            for (const TBranchTemplate* b = table; !b->IsEnd(); ++b)
                join(element->GetNodeIndex(b->NodeA), element->GetNodeIndex(b->NodeB));
    for (int node = 0; node < nn; ++node)
        if (Root(parent, node) == node) {
            Held[static_cast<std::size_t>(node)] = 1;
            s.HeldNodes.push_back(node);
        }
}

// Kahn's order over the links between static blocks, as Qc holds them: block k reads block l
// when a row of k's inputs has Qc(row, l) set.
void TSchemeAssembly::BuildStaticOrder(TSimulator& s)
{
    const int ns = s.Counts().ns;
    std::vector<std::vector<int>> feeds(static_cast<std::size_t>(ns));
    std::vector<int> waiting(static_cast<std::size_t>(ns), 0);
    for (int k = 0; k < ns; ++k) {
        const TStatic* block = Scheme.StaticBlocks[k];
        for (int row = block->InputBase; row < block->InputBase + block->InfoInputs.Count(); ++row)
            for (int l = 0; l < ns; ++l)
                if (l != k && s.Qc[row][l].Value != 0.0) {
                    feeds[static_cast<std::size_t>(l)].push_back(k);
                    ++waiting[static_cast<std::size_t>(k)];
                }
    }
    std::vector<int>& order = s.StaticOrder;
    order.clear();
    for (int k = 0; k < ns; ++k)
        if (waiting[static_cast<std::size_t>(k)] == 0)
            order.push_back(k);
    for (std::size_t next = 0; next < order.size(); ++next)
        for (int fed : feeds[static_cast<std::size_t>(order[next])])
            if (--waiting[static_cast<std::size_t>(fed)] == 0)
                order.push_back(fed);
    // Blocks on a loop come last, in their positions' order.
    for (int k = 0; k < ns; ++k)
        if (waiting[static_cast<std::size_t>(k)] > 0)
            order.push_back(k);
}

void TSchemeAssembly::BuildBranches(TSimulator& s)
{
    TEquationCounts& n = s.MutableCounts();
    n.m = n.nb - n.ncv - n.ncc;
    Check(n.m >= 0, "nb >= ncv + ncc");
    s.g.Allocate(n.nb, n.nb);
    s.Z.Allocate(n.nn, n.nb);
    s.En.Allocate(n.m, 1);
    s.Jn.Allocate(n.m, 1);
    s.FirstControlledEmfBranch = n.m;
    s.FirstControlledCurrentBranch = n.m + n.ncv;
    int counters[3] = {0, n.m, n.m + n.ncv};
    const int ends[3] = {n.m, n.m + n.ncv, n.nb};
    for (TBaseElement* element : Scheme.Elements) {
        TSimElement& sim = *element;
        const TBranchTemplate* table = sim.GetBranches();
        if (!table)
            continue;
        const TCoupling coupling = element->Coupling();
        const int kind = coupling == TCoupling::ControlledVoltage   ? 1
                         : coupling == TCoupling::ControlledCurrent ? 2
                                                                    : 0;
        int& k = counters[kind];
        for (const TBranchTemplate* b = table; !b->IsEnd(); ++b, ++k) {
            Check(k < ends[kind], "one branch per controlled source");
            AddIncidence(s.Z, sim.GetNodeIndex(b->NodeA), k, -1.0, Held);
            AddIncidence(s.Z, sim.GetNodeIndex(b->NodeB), k, +1.0, Held);
            s.g.Set(k, k, OwnedValue(element, b->G));
            if (kind == 0) {
                s.En(k) = OwnedValue(element, b->E);
                s.Jn(k) = OwnedValue(element, b->J);
            }
        }
    }
}

void TSchemeAssembly::BuildSensors(TSimulator& s)
{
    const TEquationCounts& n = s.Counts();
    s.Mf.Allocate(n.nv, n.nn);
    for (int i = 0; i < n.nv; ++i) {
        const TSimElement& sensor = *Sensors[static_cast<std::size_t>(i)];
        const std::pair<const TConnector*, double> ends[] = {{sensor.SensedTerminal(+1), +1.0},
                                                             {sensor.SensedTerminal(-1), -1.0}};
        for (const auto& [terminal, sign] : ends) {
            if (!terminal || !terminal->IsConnected())
                continue;
            const int node = terminal->GetNodeID();
            // Both terminals on one net read 0, not the net's potential.
            if (node >= 0 && node < n.nn)
                s.Mf[i][node] = s.Mf[i][node].Value + sign;
        }
    }
}

void TSchemeAssembly::BuildControlledInputs(TSimulator& s)
{
    const TEquationCounts& n = s.Counts();
    AllocateSourceMatrices(n, n.ncv, s.Meu, s.Mev, s.Mec, s.Med);
    AllocateSourceMatrices(n, n.ncc, s.Mju, s.Mjv, s.Mjc, s.Mjd);
    for (int i = 0; i < n.ncv; ++i)
        if (TBaseElement* source = SourceOf(ControlledVoltages[static_cast<std::size_t>(i)]->ControlInput()))
            ConnectSource(i, s.Meu, s.Mev, source, s.Mec, s.Med);
    for (int i = 0; i < n.ncc; ++i)
        if (TBaseElement* source = SourceOf(ControlledCurrents[static_cast<std::size_t>(i)]->ControlInput()))
            ConnectSource(i, s.Mju, s.Mjv, source, s.Mjc, s.Mjd);
}

bool TSchemeAssembly::CallbackNodes(TBaseElement* element, int nn, std::vector<int>& nodes)
{
    nodes.clear();
    if (!element)
        return false;
    TBaseElement& e = *element;
    if (CallbacksHeld(element))
        return true;
    if (!e.CallbacksReadOnlyBranchNodes())
        return false;
    if (const TBranchTemplate* table = e.GetBranches())
        for (const TBranchTemplate* b = table; !b->IsEnd(); ++b)
            for (const TNodeRef* end : {&b->NodeA, &b->NodeB}) {
                const int node = e.GetNodeIndex(*end);
                if (node >= 0 && node < nn)
                    nodes.push_back(node);
            }
    return true;
}

bool TSchemeAssembly::CallbacksHeld(TBaseElement* element)
{
    return element && element->CallbacksHeldWithinModelTime();
}

bool TSchemeAssembly::StepSolved()
{
    // Every element decides from the same solution, so none is left out when one asks again.
    bool again = false;
    for (TBaseElement* element : StepStates)
        again = element->StepSolved() || again;
    return again;
}

void TSchemeAssembly::StepAccepted()
{
    for (TBaseElement* element : StepStates)
        element->StepAccepted();
}

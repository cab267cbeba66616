#include "simulation/TSimulator.h"

#include <cmath>
#include <utility>

#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TConsumer.h"
#include "framework/TDynamic.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TProducer.h"
#include "framework/TScheme.h"
#include "framework/TStatic.h"
#include "platform/FileIO.h"
#include "platform/Numbers.h"
#include "platform/TStringList.h"
#include "simulation/CouplingElements.h"
#include "simulation/ResultFiles.h"
#include "simulation/ResultText.h"
#include "simulation/TEquationEngine.h"
#include "simulation/TSimOutput.h"
#include "simulation/TViewerStarter.h"

namespace {

// The element that feeds the input, or null when the input is free.
TBaseElement* SourceOf(const TInfoInput* input)
{
    if (!input || !input->IsConnected())
        return nullptr;
    const TInfoOutput* output = input->GetSource();
    return output ? output->GetElement() : nullptr;
}

void SetOne(matrix& m, int row, int column)
{
    if (column >= 0)
        m[row][column] = 1.0;
}

// An end that is free or on the reference node stays out of the node balances. Both ends of a
// branch on one node add up to nothing.
void AddIncidence(matrix& Z, int node, int branch, double sign, int nn)
{
    if (node >= 0 && node < nn)
        Z[node][branch] = Z[node][branch].Value + sign;
}

struct TDumpEntry {
    const char* Header;
    matrix TSimulator::*Matrix;
};

// The order of "debug.txt".
const TDumpEntry DumpOrder[] = {
    {"A=[", &TSimulator::A},   {"B=[", &TSimulator::B},     {"C=[", &TSimulator::C},     {"D=[", &TSimulator::D},
    {"Xk=[", &TSimulator::Xk}, {"G=[", &TSimulator::G},     {"Ge=[", &TSimulator::Ge},   {"Hd=[", &TSimulator::Hd},
    {"Hc=[", &TSimulator::Hc}, {"P=[", &TSimulator::P},     {"Pe=[", &TSimulator::Pe},   {"Qd=[", &TSimulator::Qd},
    {"Qc=[", &TSimulator::Qc}, {"F=[", &TSimulator::F},     {"Un=[", &TSimulator::Un},   {"En=[", &TSimulator::En},
    {"Jn=[", &TSimulator::Jn}, {"Z=[", &TSimulator::Z},     {"g=[", &TSimulator::g},     {"Mf=[", &TSimulator::Mf},
    {"Mec=[", &TSimulator::Mec}, {"Med=[", &TSimulator::Med}, {"Meu=[", &TSimulator::Meu}, {"Mjc=[", &TSimulator::Mjc},
    {"Mjd=[", &TSimulator::Mjd}, {"Mju=[", &TSimulator::Mju}, {"N=[", &TSimulator::N},     {"Ne=[", &TSimulator::Ne},
    {"Nc=[", &TSimulator::Nc},   {"Nd=[", &TSimulator::Nd},
};

constexpr const char* DumpFileName = "debug.txt";
constexpr double MaxGraphPoints = 1e8;

struct TParamField {
    const char* Key;
    double TSimulator::*Field;
};
const TParamField ParamFields[] = {
    {"T", &TSimulator::T}, {"h", &TSimulator::h}, {"pr", &TSimulator::pr}, {"TNC", &TSimulator::TNC}, {"GS", &TSimulator::GS},
};

} // namespace

TSimulator::TSimulator(TScheme& scheme) : Scheme(scheme), Engine(std::make_unique<TEquationEngine>())
{
    Engine->Compile(*this);
}

TSimulator::~TSimulator() = default;

TSimOutput& TSimulator::Out() const
{
    return Output ? *Output : StandardSimOutput();
}

void TSimulator::RecordFailure(const std::string& text)
{
    LastFailure = text;
    Out().Print(text + "\n");
}

bool TSimulator::ConnectSource(int row, matrix& producers, matrix& sensors, TBaseElement* source, matrix& statics,
                               matrix& dynamics)
{
    if (auto* producer = dynamic_cast<TProducer*>(source)) {
        SetOne(producers, row, Scheme.Producers.IndexOf(producer));
        return true;
    }
    if (auto* sensor = dynamic_cast<TVoltageSummator*>(source)) {
        SetOne(sensors, row, Scheme.VoltageSummators.IndexOf(sensor));
        return true;
    }
    if (auto* block = dynamic_cast<TDynamic*>(source)) {
        SetOne(dynamics, row, Scheme.DynamicBlocks.IndexOf(block));
        return true;
    }
    if (auto* block = dynamic_cast<TStatic*>(source)) {
        SetOne(statics, row, Scheme.StaticBlocks.IndexOf(block));
        return true;
    }
    return false;
}

void TSimulator::BuildEquations()
{
    try {
        BuildAll();
    } catch (...) {
        // A half-made build must not leave the run reading matrices that no longer match.
        ClearEquations();
        throw;
    }
}

void TSimulator::ClearEquations()
{
    for (const TDumpEntry& entry : DumpOrder)
        (this->*entry.Matrix).Allocate(0, 0);
    Mev.Allocate(0, 0);
    Mjv.Allocate(0, 0);
    StaticInputs.Allocate(0, 0);
    StaticInputCount = 0;
    FirstControlledEmfBranch = 0;
    FirstControlledCurrentBranch = 0;
    FCounts = TEquationCounts{};
    Engine->Compile(*this);
}

void TSimulator::BuildAll()
{
    FCounts = TEquationCounts{};
    TEquationCounts& n = FCounts;
    n.np = Scheme.Producers.Count();
    n.nv = Scheme.VoltageSummators.Count();
    n.nd = Scheme.DynamicBlocks.Count();
    n.ns = Scheme.StaticBlocks.Count();
    n.nc = Scheme.Consumers.Count();
    n.ncv = Scheme.ControlledVoltages.Count();
    n.ncc = Scheme.ControlledCurrents.Count();

    Un.Allocate(n.np, 1);
    for (int i = 0; i < n.np; ++i)
        Un(i) = Scheme.Producers[i]->GetOutputValue();

    StaticInputCount = 0;
    for (TStatic* block : Scheme.StaticBlocks) {
        block->InputBase = StaticInputCount;
        StaticInputCount += block->InfoInputs.Count();
    }
    n.ni = StaticInputCount;

    BuildSignalLinks();
    F.Allocate(n.ns, 1);
    for (int k = 0; k < n.ns; ++k)
        F(k) = Scheme.StaticBlocks[k]->GetOutputValue();
    BuildDynamicBlocks();
    BuildNodes();
    BuildBranches();
    BuildSensors();
    BuildControlledInputs();
    DumpMatrices();
    Engine->Compile(*this);
}

void TSimulator::BuildSignalLinks()
{
    const TEquationCounts& n = FCounts;
    G.Allocate(n.nd, n.np);
    Ge.Allocate(n.nd, n.nv);
    Hd.Allocate(n.nd, n.nd);
    Hc.Allocate(n.nd, n.ns);
    P.Allocate(n.ni, n.np);
    Pe.Allocate(n.ni, n.nv);
    Qd.Allocate(n.ni, n.nd);
    Qc.Allocate(n.ni, n.ns);
    N.Allocate(n.nc, n.np);
    Ne.Allocate(n.nc, n.nv);
    Nd.Allocate(n.nc, n.nd);
    Nc.Allocate(n.nc, n.ns);
    for (int f = 0; f < n.nd; ++f)
        if (TBaseElement* source = SourceOf(Scheme.DynamicBlocks[f]->Input))
            ConnectSource(f, G, Ge, source, Hc, Hd);
    for (TStatic* block : Scheme.StaticBlocks)
        for (int j = 0; j < block->InfoInputs.Count(); ++j)
            if (TBaseElement* source = SourceOf(block->InfoInputs[j]))
                ConnectSource(block->InputBase + j, P, Pe, source, Qc, Qd);
    for (int i = 0; i < n.nc; ++i)
        if (TBaseElement* source = SourceOf(Scheme.Consumers[i]->Input))
            ConnectSource(i, N, Ne, source, Nc, Nd);
}

void TSimulator::BuildDynamicBlocks()
{
    TEquationCounts& n = FCounts;
    std::vector<int> orders;
    for (TDynamic* block : Scheme.DynamicBlocks) {
        orders.push_back(block->GetOrder());
        n.nx += orders.back();
    }
    A.Allocate(n.nx, n.nx);
    B.Allocate(n.nx, n.nd);
    C.Allocate(n.nd, n.nx);
    D.Allocate(n.nd, n.nd);
    Xk.Allocate(n.nx, 1);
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
                A[e + i][e + j] = a[i][j];
            B[e + i][f] = b[i][0];
            C[f][e + i] = c[0][i];
            Xk[e + i][0] = block->GetInitialState(i);
        }
        // A block without states may have no feed-through either.
        if (d.ysize > 0 && d.xsize > 0)
            D[f][f] = d[0][0];
        e += order;
    }
}

void TSimulator::BuildNodes()
{
    TEquationCounts& n = FCounts;
    int k = Scheme.Nodes.Count();
    for (TBaseElement* element : Scheme.Elements) {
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
}

void TSimulator::BuildBranches()
{
    TEquationCounts& n = FCounts;
    n.m = n.nb - n.ncv - n.ncc;
    Check(n.m >= 0, "nb >= ncv + ncc");
    g.Allocate(n.nb, n.nb);
    Z.Allocate(n.nn, n.nb);
    En.Allocate(n.m, 1);
    Jn.Allocate(n.m, 1);
    FirstControlledEmfBranch = n.m;
    FirstControlledCurrentBranch = n.m + n.ncv;
    int counters[3] = {0, n.m, n.m + n.ncv};
    const int ends[3] = {n.m, n.m + n.ncv, n.nb};
    for (TBaseElement* element : Scheme.Elements) {
        const TBranchTemplate* table = element->GetBranches();
        if (!table)
            continue;
        const int kind = dynamic_cast<TControlledVoltage*>(element) ? 1 : dynamic_cast<TControlledCurrent*>(element) ? 2 : 0;
        int& k = counters[kind];
        for (const TBranchTemplate* b = table; !b->IsEnd(); ++b, ++k) {
            Check(k < ends[kind], "one branch per controlled source");
            AddIncidence(Z, element->GetNodeIndex(b->NodeA), k, -1.0, n.nn);
            AddIncidence(Z, element->GetNodeIndex(b->NodeB), k, +1.0, n.nn);
            g[k][k] = element->MakeValue(b->G);
            if (kind == 0) {
                En(k) = element->MakeValue(b->E);
                Jn(k) = element->MakeValue(b->J);
            }
        }
    }
}

void TSimulator::BuildSensors()
{
    const TEquationCounts& n = FCounts;
    Mf.Allocate(n.nv, n.nn);
    for (int i = 0; i < n.nv; ++i) {
        const TVoltageSummator* sensor = Scheme.VoltageSummators[i];
        const std::pair<const TConnector*, double> ends[] = {{sensor->Plus, +1.0}, {sensor->Minus, -1.0}};
        for (const auto& [terminal, sign] : ends) {
            if (!terminal || !terminal->IsConnected())
                continue;
            const int node = terminal->GetNodeID();
            // Both terminals on one net read 0, not the net's potential.
            if (node >= 0 && node < n.nn)
                Mf[i][node] = Mf[i][node].Value + sign;
        }
    }
}

void TSimulator::BuildControlledInputs()
{
    const TEquationCounts& n = FCounts;
    Mec.Allocate(n.ncv, n.ns);
    Med.Allocate(n.ncv, n.nd);
    Meu.Allocate(n.ncv, n.np);
    Mev.Allocate(n.ncv, n.nv);
    Mjc.Allocate(n.ncc, n.ns);
    Mjd.Allocate(n.ncc, n.nd);
    Mju.Allocate(n.ncc, n.np);
    Mjv.Allocate(n.ncc, n.nv);
    for (int i = 0; i < n.ncv; ++i)
        if (TBaseElement* source = SourceOf(Scheme.ControlledVoltages[i]->Input))
            ConnectSource(i, Meu, Mev, source, Mec, Med);
    for (int i = 0; i < n.ncc; ++i)
        if (TBaseElement* source = SourceOf(Scheme.ControlledCurrents[i]->Input))
            ConnectSource(i, Mju, Mjv, source, Mjc, Mjd);
}

void TSimulator::WriteMatrix(std::string& out, const matrix& m)
{
    for (int i = 0; i < m.ysize; ++i) {
        for (int j = 0; j < m.xsize; ++j) {
            const TValue& v = m[i][j];
            out += '\t';
            if (v.IsDynamic())
                out += '<';
            AppendGeneral(out, v.GetValue());
            if (v.IsDynamic())
                out += '>';
        }
        out += ";\n";
    }
}

bool TSimulator::DumpMatrices()
{
    StaticInputs.Allocate(FCounts.ni, 1);
    ModelTime = -1.0;
    // Every Dynamic value is read here even when the file cannot be written: blocks rely
    // on this first evaluation.
    std::string text;
    for (const TDumpEntry& entry : DumpOrder) {
        text += entry.Header;
        text += '\n';
        WriteMatrix(text, this->*entry.Matrix);
        text += "\t];\n";
    }
    if (WriteFileAtomic(DumpFileName, text))
        return true;
    Out().Print(std::string("Немогу записать в файл ") + DumpFileName + "\n");
    return false;
}

double TSimulator::PublishedNodePotential(int n) const
{
    std::lock_guard<std::mutex> lock(PublishedMutex);
    return n >= 0 && n < static_cast<int>(FPublishedPotentials.size()) ? FPublishedPotentials[static_cast<std::size_t>(n)]
                                                                        : 0.0;
}

std::vector<double> TSimulator::PublishedNodePotentials() const
{
    std::lock_guard<std::mutex> lock(PublishedMutex);
    return FPublishedPotentials;
}

void TSimulator::Publish(const double* potentials, int count)
{
    {
        std::lock_guard<std::mutex> lock(PublishedMutex);
        // Sized at the start of a run, so that later steps only copy.
        if (FPublishedPotentials.size() != static_cast<std::size_t>(count))
            FPublishedPotentials.assign(static_cast<std::size_t>(count), 0.0);
        std::copy(potentials, potentials + count, FPublishedPotentials.begin());
    }
    FPublishedTime.store(ModelTime, std::memory_order_release);
}

void TSimulator::StartViewer()
{
    std::string error;
    if (Viewer) {
        if (!Viewer->StartAndWait(error))
            Out().Print(std::string("Немогу запустить программу ") + ViewerProgramName + ": " + error + "\n");
        return;
    }
    TProcessViewerStarter starter;
    if (!starter.StartAndWait(error))
        Out().Print("Немогу запустить программу " + starter.Path() + ": " + error + "\n");
}

bool TSimulator::Simulate()
{
    LastFailure.clear();
    FStatistics = TRunStatistics{};
    const std::string refused = ValidateParams();
    if (!refused.empty()) {
        RecordFailure(refused);
        return false;
    }
    ModelTime = 0.0;
    Engine->BeginRun(*this);
    Publish(Engine->Potentials(), Engine->NodeCount());
    const TEquationCounts& n = FCounts;
    FPoints.Prepare(T, GS, n.nd, n.ns, n.nn, n.nc);
    TResultFiles files(Out());
    files.Begin(n.nc, T, GS);
    const bool completed = RunSteps();
    files.End(FPoints);
    if (n.nc > 0)
        StartViewer();
    return completed;
}

bool TSimulator::RunSteps()
{
    double nextPoint = 0.0;
    while (!StopFlag.load(std::memory_order_relaxed) && ModelTime < T) {
        if (!Engine->Step(*this))
            return false;
        if (ModelTime >= nextPoint) {
            nextPoint += GS;
            Engine->RecordPoint(*this);
        }
        ModelTime += h;
        Publish(Engine->Potentials(), Engine->NodeCount());
        if (PauseHook)
            PauseHook();
    }
    return true;
}

void TSimulator::SaveParams(TStringList& lines) const
{
    for (const TParamField& field : ParamFields)
        lines.Add(std::string(field.Key) + "=" + FloatToStr(this->*field.Field));
}

int TSimulator::LoadParams(const TStringList& lines, int start)
{
    int i = start;
    // A list that ends inside the block ends the block, rather than reading past the end.
    for (; i >= 0 && i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const std::size_t equals = line.find('=');
        if (line.empty() || equals == std::string::npos)
            break;
        const std::string key = line.substr(0, equals);
        for (const TParamField& field : ParamFields)
            if (key == field.Key)
                this->*field.Field = StrToD(line.c_str() + equals + 1);
    }
    return i;
}

std::string TSimulator::ValidateParams() const
{
    struct TRule {
        const char* Text;
        bool Holds;
    };
    const TRule rules[] = {
        {"Длительность моделирования (T) должна быть конечным неотрицательным числом.", std::isfinite(T) && T >= 0.0},
        {"Шаг моделирования (h) должен быть конечным числом больше нуля.", std::isfinite(h) && h > 0.0},
        {"Приращение вычисления производной (pr) должно быть конечным числом, не равным нулю.",
         std::isfinite(pr) && pr != 0.0},
        {"Точность решения (TNC) должна быть конечным числом больше нуля.", std::isfinite(TNC) && TNC > 0.0},
        {"Шаг вывода графиков (GS) должен быть конечным числом больше нуля.", std::isfinite(GS) && GS > 0.0},
    };
    for (const TRule& rule : rules)
        if (!rule.Holds)
            return rule.Text;
    if (!(T / GS <= MaxGraphPoints))
        return "Слишком много точек графика: длительность моделирования (T), делённая на шаг вывода графиков (GS), "
               "больше 100000000.";
    return std::string();
}

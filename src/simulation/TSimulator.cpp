#include "simulation/TSimulator.h"

#include <cmath>
#include <utility>

#include "platform/FileIO.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/TStringList.h"
#include "simulation/ResultText.h"
#include "simulation/SimulationTexts.h"
#include "simulation/TEquationEngine.h"
#include "simulation/TSimModel.h"
#include "simulation/TViewerStarter.h"

namespace {

struct TDumpEntry {
    const char* Header;
    matrix TSimulator::*Matrix;
    TSparseMatrix TSimulator::*Sparse = nullptr;
};

// The order of "debug.txt".
const TDumpEntry DumpOrder[] = {
    {"A=[", &TSimulator::A},   {"B=[", &TSimulator::B},     {"C=[", &TSimulator::C},     {"D=[", &TSimulator::D},
    {"Xk=[", &TSimulator::Xk}, {"G=[", &TSimulator::G},     {"Ge=[", &TSimulator::Ge},   {"Hd=[", &TSimulator::Hd},
    {"Hc=[", &TSimulator::Hc}, {"P=[", &TSimulator::P},     {"Pe=[", &TSimulator::Pe},   {"Qd=[", &TSimulator::Qd},
    {"Qc=[", &TSimulator::Qc}, {"F=[", &TSimulator::F},     {"Un=[", &TSimulator::Un},   {"En=[", &TSimulator::En},
    {"Jn=[", &TSimulator::Jn}, {"Z=[", nullptr, &TSimulator::Z}, {"g=[", nullptr, &TSimulator::g},     {"Mf=[", &TSimulator::Mf},
    {"Mec=[", &TSimulator::Mec}, {"Med=[", &TSimulator::Med}, {"Meu=[", &TSimulator::Meu}, {"Mjc=[", &TSimulator::Mjc},
    {"Mjd=[", &TSimulator::Mjd}, {"Mju=[", &TSimulator::Mju}, {"N=[", &TSimulator::N},     {"Ne=[", &TSimulator::Ne},
    {"Nc=[", &TSimulator::Nc},   {"Nd=[", &TSimulator::Nd},
};

constexpr const char* DumpFileName = "debug.txt";
constexpr double MaxGraphPoints = 1e8;
// No run of more steps ends in a user's lifetime. Within it the model time always advances:
// h is then at least T·1e-12, far above half the rounding unit of any time up to T, so
// T + h = T and every smaller step are refused by this bound too.
constexpr double MaxSteps = 1e12;

struct TParamField {
    const char* Key;
    double TSimulator::*Field;
};
const TParamField ParamFields[] = {
    {"T", &TSimulator::T}, {"h", &TSimulator::h}, {"pr", &TSimulator::pr}, {"TNC", &TSimulator::TNC}, {"GS", &TSimulator::GS},
};

} // namespace

TSimulator::TSimulator(TSimModel& model) : Model(model), Engine(std::make_unique<TEquationEngine>())
{
    Engine->Compile(*this);
}

TSimulator::~TSimulator() = default;

void TSimulator::RecordFailure(const std::string& text)
{
    LastFailure = text;
    MessageService().Print(text);
    if (FailureHook)
        FailureHook(text);
}

void TSimulator::PrepareSimulation() { Model.PrepareSimulation(); }

std::string TSimulator::ElementText(const TBaseElement* element) const
{
    return Model.ElementText(element);
}

void TSimulator::BuildEquations()
{
    DumpFailure.clear();
    FBuilt = false;
    try {
        Model.BuildEquations(*this);
        DumpMatrices();
        Engine->Compile(*this);
        FBuilt = true;
    } catch (...) {
        // A half-made build must not leave the run reading matrices that no longer match.
        ClearEquations();
        throw;
    }
}

void TSimulator::ClearEquations()
{
    for (const TDumpEntry& entry : DumpOrder)
        if (entry.Matrix)
            (this->*entry.Matrix).Allocate(0, 0);
        else
            (this->*entry.Sparse).Allocate(0, 0);
    Mev.Allocate(0, 0);
    Mjv.Allocate(0, 0);
    StaticInputs.Allocate(0, 0);
    StaticInputCount = 0;
    FirstControlledEmfBranch = 0;
    FirstControlledCurrentBranch = 0;
    HeldNodes.clear();
    StaticOrder.clear();
    FCounts = TEquationCounts{};
    Engine->Compile(*this);
}

namespace {

void AppendValue(std::string& out, const TValue& v)
{
    out += '\t';
    if (v.IsDynamic())
        out += '<';
    AppendGeneral(out, v.GetValue());
    if (v.IsDynamic())
        out += '>';
}

} // namespace

void TSimulator::WriteMatrix(std::string& out, const matrix& m)
{
    const int rows = static_cast<int>(m.ysize), columns = static_cast<int>(m.xsize);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j)
            AppendValue(out, m[i][j]);
        out += ";\n";
    }
}

// Row by row as the dense matrix would be written, so that callbacks are read in that order.
void TSimulator::WriteMatrix(std::string& out, const TSparseMatrix& m)
{
    const TValue zero;
    for (int i = 0; i < m.ysize; ++i) {
        const std::vector<TSparseMatrix::TEntry>& row = m.Row(i);
        std::size_t e = 0;
        for (int j = 0; j < m.xsize; ++j) {
            const bool held = e < row.size() && row[e].Column == j;
            AppendValue(out, held ? row[e].Value : zero);
            if (held)
                ++e;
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
        if (entry.Matrix)
            WriteMatrix(text, this->*entry.Matrix);
        else
            WriteMatrix(text, this->*entry.Sparse);
        text += "\t];\n";
    }
    std::string error;
    if (WriteFileAtomic(DumpFileName, text, &error))
        return true;
    DumpFailure = EquationsNotWrittenText + error + ".";
    MessageService().Print(DumpFailure);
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
            MessageService().Print(CannotStartProgramText + std::string(ViewerProgramName) + ": " + error);
        return;
    }
    TProcessViewerStarter starter;
    if (!starter.StartAndWait(error))
        MessageService().Print(CannotStartProgramText + starter.Path() + ": " + error);
}

bool TSimulator::Simulate()
{
    // Once the run ends the scheme may be edited again.
    struct TNetsReleased {
        bool& Flag;
        ~TNetsReleased() { Flag = false; }
    } released{FNetsAsBuilt};
    LastFailure.clear();
    FStatistics = TRunStatistics{};
    const std::string refused = ValidateParams();
    if (!refused.empty()) {
        RecordFailure(refused);
        return false;
    }
    // A run whose equations could not be recorded would leave "debug.txt" of another run.
    if (!DumpFailure.empty()) {
        LastFailure = DumpFailure;
        return false;
    }
    ModelTime = 0.0;
    FNetsAsBuilt = FBuilt;
    Engine->BeginRun(*this);
    Publish(Engine->Potentials(), Engine->NodeCount());
    PreparePoints();
    bool completed = false;
    try {
        completed = RunSteps();
    } catch (...) {
        // A run ended by an exception leaves no results: the previous files stay.
        FPoints.Abandon();
        throw;
    }
    return FinishRun(completed);
}

void TSimulator::PreparePoints()
{
    const TEquationCounts& n = FCounts;
    FPoints.Prepare(T, GS, n.nd, n.ns, n.nn, n.nc, KeepPoints);
}

bool TSimulator::FinishRun(bool completed)
{
    std::string failure;
    if (!FPoints.Finish(failure)) {
        // The viewer would show the previous run's curves as if they were this run's.
        MessageService().Print(failure);
        LastFailure = LastFailure.empty() ? failure : LastFailure + "\n" + failure;
        return false;
    }
    if (FCounts.nc > 0)
        StartViewer();
    return completed;
}

bool TSimulator::RunSteps()
{
    double nextPoint = 0.0;
    while (!StopFlag.load(std::memory_order_relaxed) && ModelTime < T) {
        if (!Engine->Step(*this))
            return false;
        // Kinds that switch decide it from the step's solution, never from its iterates, and
        // the step is solved again with the states they switched to.
        // A kind that switches back and forth within one model time (a relay in an
        // algebraic loop) is seen in its last state from the next step on.
        for (int again = 0; again < MaxSolvesAgain && Model.StepSolved(); ++again)
            if (!Engine->SolveAgain(*this))
                return false;
        Model.StepAccepted();
        // Elements that read their input inside a step (an angle) get it after every step,
        // so their physics do not depend on the graph step.
        Engine->FillConsumerInputs(*this);
        if (ModelTime >= nextPoint) {
            nextPoint += GS;
            Engine->RecordPoint(*this);
            // Going on would compute what cannot be kept.
            if (FPoints.WriteFailed())
                return false;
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
        lines.Add(std::string(field.Key) + "=" + FloatToFileStr(this->*field.Field));
}

int TSimulator::LoadParams(const TStringList& lines, int start, std::vector<int>* refused)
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
            if (key == field.Key && !StrToDInRange(line.c_str() + equals + 1, this->*field.Field) && refused)
                refused->push_back(i);
    }
    return i;
}

std::string TSimulator::ValidateParams() const
{
    return ValidateRunParams({T, h, pr, TNC, GS});
}

std::string ValidateRunParams(const TRunParams& p, int* field)
{
    const auto [T, h, pr, TNC, GS] = p;
    struct TRule {
        const char* Text;
        bool Holds;
    };
    const TRule rules[] = {
        {DurationRuleText, std::isfinite(T) && T >= 0.0},
        {StepRuleText, std::isfinite(h) && h > 0.0},
        {IncrementRuleText, std::isfinite(pr) && pr != 0.0},
        {AccuracyRuleText, std::isfinite(TNC) && TNC > 0.0},
        {GraphStepRuleText, std::isfinite(GS) && GS > 0.0},
    };
    for (const TRule& rule : rules)
        if (!rule.Holds) {
            if (field)
                *field = static_cast<int>(&rule - rules);
            return rule.Text;
        }
    if (!(T / GS <= MaxGraphPoints)) {
        if (field)
            *field = 4;
        return TooManyPointsText;
    }
    if (!(T / h <= MaxSteps)) {
        if (field)
            *field = 1;
        return TooManyStepsText;
    }
    return std::string();
}

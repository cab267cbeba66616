/*
 * Defines the test-only element kinds and their behaviour. Static tables give each kind its
 * parameters, the branches it adds to the equations, and its form parts. Each TElementKind joins a
 * class name, a factory and a form whose Parent chain reaches a base form. During a run the
 * simulator calls the branch methods named in the templates. Several of them cache one value per
 * model time, which PrepareSimulation resets before each run.
 */
#include "SimFixtures.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "SchemeBuilder.h"
#include "TTempFolder.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TScheme.h"
#include "simulation/TSimulator.h"

namespace {

// Each parameter table ends with an all-null entry.
const TParamDef BranchParams[] = {
    {"Проводимость", "G", nullptr, 1.0, 0, 0},
    {"ЭДС", "E", nullptr, 0.0, 0, 0},
    {"Ток", "J", nullptr, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};
const TParamDef CapacitorParams[] = {
    {"Ёмкость", "C", nullptr, 1e-6, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};
const TParamDef InternalParams[] = {
    {"ЭДС", "E", nullptr, 12.0, 0, 0},
    {"Проводимость", "G", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

// The branch's conductance, EMF and current are taken from the parameters named "G", "E" and "J"
// in BranchParams. Every template list ends with a default-constructed entry.
const TBranchTemplate FixedBranches[] = {
    TBranchTemplate(&TFixedBranch::Connector1, &TFixedBranch::Connector2, "G", "E", "J"),
    TBranchTemplate(),
};
// A companion model: the conductance C/h is recomputed on each call, and the current comes from
// Current. For C = 1e-6 and h = 1e-3 the conductance is 1e-3.
const TBranchTemplate CapacitorBranches[] = {
    TBranchTemplate(&TCompanionCapacitor::Connector1, &TCompanionCapacitor::Connector2,
                    FunctionValue(&TCompanionCapacitor::Conductance), 0.0, DynamicValue(&TCompanionCapacitor::Current)),
    TBranchTemplate(),
};
const TBranchTemplate ExponentialBranches[] = {
    TBranchTemplate(&TExponentialBranch::Connector1, &TExponentialBranch::Connector2, 0.0, 0.0,
                    DynamicValue(&TExponentialBranch::Current)),
    TBranchTemplate(),
};
const TBranchTemplate InternalBranches[] = {
    TBranchTemplate(&TInternalSource::Minus, 0, 0.1, "E", 0.0),
    TBranchTemplate(0, &TInternalSource::Plus, "G", 0.0, 0.0),
    TBranchTemplate(),
};
const TBranchTemplate CountingBranches[] = {
    TBranchTemplate(&TCountingBranch::Connector1, &TCountingBranch::Connector2, 0.5, 0.0,
                    DynamicValue(&TCountingBranch::Current)),
    TBranchTemplate(),
};
const TBranchTemplate FollowerBranches[] = {
    TBranchTemplate(&TInputFollower::Connector1, &TInputFollower::Connector2, 1.0,
                    DynamicValue(&TInputFollower::Emf), 0.0),
    TBranchTemplate(),
};

// Deduces the element class from the member pointer so the tables need no explicit template
// arguments.
template <class C>
TFormPart Terminal(TConnector* C::*field, const char* name, int left, int top)
{
    return TerminalPart(field, name, left, top);
}

const TFormPart TwoTerminalParts[] = {
    Terminal(&TTwoTerminalFixture::Connector1, "Connector1", 0, 20),
    Terminal(&TTwoTerminalFixture::Connector2, "Connector2", 60, 20),
};
const TFormPart InternalParts[] = {
    Terminal(&TInternalSource::Plus, "Plus", 20, 0),
    Terminal(&TInternalSource::Minus, "Minus", 20, 60),
};
const TFormPart FollowerParts[] = {
    Terminal(&TInputFollower::Connector1, "Connector1", 20, 0),
    Terminal(&TInputFollower::Connector2, "Connector2", 20, 60),
};
const TFormPart TwoInputParts[] = {
    PinPart(fpInput, "Input2", 0, 40),
};

// N is taken from the array type, so PartCount always matches the parts given.
template <std::size_t N>
TFormData Form(const TFormData* parent, const char* name, const TFormPart (&parts)[N])
{
    return TFormData{.Parent = parent, .ObjectName = name, .Parts = parts, .PartCount = static_cast<int>(N)};
}

const TFormData TwoTerminalForm = Form(&BaseElementForm, "TwoTerminalFixture", TwoTerminalParts);
const TFormData FixedBranchForm{.Parent = &TwoTerminalForm, .ObjectName = "FixedBranch"};
const TFormData CapacitorForm{.Parent = &TwoTerminalForm, .ObjectName = "CompanionCapacitor"};
const TFormData ExponentialForm{.Parent = &TwoTerminalForm, .ObjectName = "ExponentialBranch"};
const TFormData CountingForm{.Parent = &TwoTerminalForm, .ObjectName = "CountingBranch"};
const TFormData InternalForm = Form(&BaseElementForm, "InternalSource", InternalParts);
const TFormData RampForm{.Parent = &ProducerForm, .ObjectName = "RampProducer"};
const TFormData GainForm{.Parent = &StaticForm, .ObjectName = "GainBlock"};
const TFormData TwoInputGainForm = Form(&StaticForm, "TwoInputGain", TwoInputParts);
const TFormData StateForm{.Parent = &DynamicForm, .ObjectName = "StateBlock"};
const TFormData ProbeForm{.Parent = &ConsumerForm, .ObjectName = "Probe"};
const TFormData FollowerForm = Form(&ConsumerForm, "InputFollower", FollowerParts);

double Param(TBaseElement& e, const char* name)
{
    TParameter* p = e.FindParam(name);
    return p ? p->Value : 0.0;
}

TSimulator& Sim(TBaseElement& e) { return e.Scheme.Simulator(); }

} // namespace

const TElementKind FixedBranchKind{"TFixedBranch", "FixedBranch", &NewElement<TFixedBranch>, &FixedBranchForm};
const TElementKind CompanionCapacitorKind{"TCompanionCapacitor", "CompanionCapacitor",
                                          &NewElement<TCompanionCapacitor>, &CapacitorForm};
const TElementKind ExponentialBranchKind{"TExponentialBranch", "ExponentialBranch", &NewElement<TExponentialBranch>,
                                         &ExponentialForm};
const TElementKind InternalSourceKind{"TInternalSource", "InternalSource", &NewElement<TInternalSource>, &InternalForm};
const TElementKind CountingBranchKind{"TCountingBranch", "CountingBranch", &NewElement<TCountingBranch>, &CountingForm};
const TElementKind RampProducerKind{"TRampProducer", "RampProducer", &NewElement<TRampProducer>, &RampForm};
const TElementKind GainBlockKind{"TGainBlock", "GainBlock", &NewElement<TGainBlock>, &GainForm};
// Uses the same class as GainBlockKind, but its form adds the Input2 pin.
const TElementKind TwoInputGainKind{"TGainBlock", "TwoInputGain", &NewElement<TGainBlock>, &TwoInputGainForm};
const TElementKind StateBlockKind{"TStateBlock", "StateBlock", &NewElement<TStateBlock>, &StateForm};
const TElementKind ProbeKind{"TProbe", "Probe", &NewElement<TProbe>, &ProbeForm};
const TElementKind InputFollowerKind{"TInputFollower", "InputFollower", &NewElement<TInputFollower>, &FollowerForm};

TCompanionCapacitor* ChargingCapacitor(TScheme& scheme)
{
    auto* source = Make<TFixedBranch>(scheme, FixedBranchKind, 0, 0);
    auto* cap = Make<TCompanionCapacitor>(scheme, CompanionCapacitorKind, 200, 100);
    // G = 1e-3, E = 10, J = 0. The two nets then close the source over the capacitor.
    source->Set(1e-3, 10.0, 0.0);
    JoinNet({source->Connector2, cap->Connector1});
    JoinNet({source->Connector1, cap->Connector2});
    return cap;
}

TFixedBranch::TFixedBranch(TScheme& scheme) : TTwoTerminalFixture(scheme)
{
    RefParamDefs = BranchParams;
}

const TBranchTemplate* TFixedBranch::GetBranches()
{
    return FixedBranches;
}

void TFixedBranch::Set(double g, double e, double j)
{
    FindParam("G")->Value = g;
    FindParam("E")->Value = e;
    FindParam("J")->Value = j;
}

TCompanionCapacitor::TCompanionCapacitor(TScheme& scheme) : TTwoTerminalFixture(scheme)
{
    RefParamDefs = CapacitorParams;
}

const TBranchTemplate* TCompanionCapacitor::GetBranches()
{
    return CapacitorBranches;
}

void TCompanionCapacitor::PrepareSimulation()
{
    // −1 makes the first Current call at model time 0 compute a value, since 0 > −1.
    LastTime = -1.0;
    LastCurrent = 0.0;
}

double TCompanionCapacitor::Conductance()
{
    return Param(*this, "C") / Sim(*this).h;
}

double TCompanionCapacitor::Current()
{
    const TSimulator& s = Sim(*this);
    // The current is computed once per model time, and later calls in the same step return it.
    // Newton's perturbations of the potentials therefore do not change it. For example, 1e-3 S
    // across 2 V gives 2e-3.
    if (s.ModelTime > LastTime) {
        LastTime = s.ModelTime;
        LastCurrent = Conductance() * (Connector1->GetPhi() - Connector2->GetPhi());
    }
    return LastCurrent;
}

const TBranchTemplate* TExponentialBranch::GetBranches()
{
    return ExponentialBranches;
}

double TExponentialBranch::Current()
{
    const double u = Connector1->GetPhi() - Connector2->GetPhi();
    // −Is·(exp(u/Vt) − 1). At u = 0 the current is 0, and its size grows exponentially with
    // positive u.
    return -Is * (std::exp(u / Vt) - 1.0);
}

TInternalSource::TInternalSource(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = InternalParams;
}

const TBranchTemplate* TInternalSource::GetBranches()
{
    return InternalBranches;
}

const TBranchTemplate* TCountingBranch::GetBranches()
{
    return CountingBranches;
}

double TCountingBranch::Current()
{
    // Returns a constant so that tests can count how many times the simulator reads the branch
    // current.
    ++Reads;
    return 0.25;
}

TValue TRampProducer::GetOutputValue()
{
    if (Constant)
        return TValue(a);
    // Bound to Value, so the output follows ModelTime.
    return TValue(this, &TRampProducer::Value);
}

double TRampProducer::Value()
{
    const double t = Sim(*this).ModelTime;
    // a + b·t, for example 1 + 2·0.5 = 2. From NotANumberFrom on it returns NaN, which the
    // finiteness checks then reject.
    return t >= NotANumberFrom ? std::numeric_limits<double>::quiet_NaN() : a + b * t;
}

TValue TGainBlock::GetOutputValue()
{
    return TValue(this, &TGainBlock::Value);
}

double TGainBlock::Value()
{
    const matrix& inputs = Sim(*this).StaticInputs;
    double sum = 0.0;
    // Sums this block's inputs from StaticInputs, starting at InputBase. With k = 2 and inputs 1
    // and 3 the output is 8.
    for (int j = 0; j < InfoInputs.Count(); ++j)
        sum += inputs(InputBase + j).Value;
    return k * sum;
}

matrix TStateBlock::Rows(const std::vector<double>& v, int rows, int cols, double (TStateBlock::*first)())
{
    matrix m(rows, cols);
    // Copies at most rows·cols values. When Bound is set, the first entry is replaced by the bound
    // method.
    for (int p = 0; p < rows * cols && p < static_cast<int>(v.size()); ++p)
        m(p) = v[static_cast<std::size_t>(p)];
    if (Bound && rows * cols > 0 && !v.empty())
        m(0) = TValue(this, first);
    return m;
}

bool TFakeViewer::StartAndWait(std::string& error)
{
    ++Starts;
    // The graph file is read before the Fails check, so a failing start still records what it saw.
    GraphSeen = ReadWhole("graf.grp");
    if (Fails) {
        error = "no such program";
        return false;
    }
    return true;
}

const TBranchTemplate* TInputFollower::GetBranches()
{
    return FollowerBranches;
}

void TInputFollower::PrepareSimulation()
{
    // LastTime starts at 0, so a call at model time 0 takes no reading and returns Held, 0.
    LastTime = 0.0;
    Held = 0.0;
    Seen.clear();
}

double TInputFollower::Emf()
{
    const TSimulator& s = Sim(*this);
    if (s.ModelTime > LastTime) {
        LastTime = s.ModelTime;
        int index = 0;
        // The element's position among the scheme's consumers selects its entry in ConsumerInputs.
        while (index < Scheme.Consumers.Count() && Scheme.Consumers[index] != this)
            ++index;
        Held = s.ConsumerInputs.base[index].GetValue();
        Seen.push_back(Held);
    }
    return Held;
}

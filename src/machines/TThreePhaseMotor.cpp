/*
 * Connects the shared windings and rotor of the three-phase induction motors to the scheme.
 * PrepareSimulation resets the rotor and the windings from the parameters at the start of a run.
 * Every read goes through Due, which runs Step once per model time. Step finishes the winding step
 * at the present potentials, turns the rotor with the returned torque and forms the next step.
 * Phase voltages are the terminal potentials minus internal node 0, the star point, and here the
 * rotor voltages are 0.
 */
#include "machines/TThreePhaseMotor.h"

#include <iterator>

#include "circuit/CircuitUnits.h"
#include "framework/ElementModel.h"
#include "framework/TConnector.h"
#include "framework/TScheme.h"
#include "machines/MachineLoad.h"
#include "machines/MachineUnits.h"
#include "simulation/TSimulator.h"

const TParamDef ThreePhaseRefParams[] = {
    {"Выходная величина", "vv", ThreePhaseOutputChoices, 0.0, 0, 0},
    {"Момент инерции", "Jd", InertiaUnits, 5e-05, 0, 0},
    {"Сопротивление обмотoк статора", "Rc", ResistanceUnits, 1.0, 0, 0},
    {"Индуктивность обмоток статора", "Lc", InductanceUnits, 0.002, 1, 0},
    {"Сопротивление обмоток ротора", "Rp", ResistanceUnits, 20.0, 0, 0},
    {"Индуктивность обмоток ротора", "Lp", InductanceUnits, 0.004, 1, 0},
    {"Макс. взаимная индукт.", "M", InductanceUnits, 0.001, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

namespace {
constexpr auto ModelRows = LoadParamDefs(InductionLoadTexts);
constexpr int ChoiceCount = 9;
} // namespace

TThreePhaseMotor::TThreePhaseMotor(TScheme& scheme, const char* dataBase, const char* caption)
    : TProducer(scheme), Caption(caption)
{
    RefParamDefs = ThreePhaseRefParams;
    ModelParamDefs = ModelRows.data();
    ModelNames = RotorModelNames;
    DataBase = dataBase;
}

bool TThreePhaseMotor::CalculateModel()
{
    return true;
}

void TThreePhaseMotor::PrepareSimulation()
{
    // The parameters are read once per run, and the windings' first step uses the run's step size.
    ResetRotor(ParamValue(*this, "Jd"), ParamValue(*this, "Mc"));
    ResetWindings(ParamValue(*this, "Rc"), ParamValue(*this, "Lc"), ParamValue(*this, "Rp"), ParamValue(*this, "Lp"),
                  ParamValue(*this, "M"), StepOf(*this));
    Choice = OutputRow(*this);
}

std::string TThreePhaseMotor::CheckBeforeRun()
{
    static const char* const resistances[] = {"Rc", "Rp", nullptr};
    static const char* const inductances[] = {"Lc", "Lp", nullptr};
    std::string reason = CheckInductionMachine(*this, Caption, ChoiceCount, resistances, inductances);
    if (!reason.empty())
        return reason;
    // The six windings' inductance matrix is positive definite where its circulant blocks'
    // zero-sequence parts Lc − M/2, Lp − M/2 are and the rotating ones pass
    // (Lc + M/2)(Lp + M/2) > (3M/2)².
    const double lc = ParamValue(*this, "Lc"), lp = ParamValue(*this, "Lp"), m = ParamValue(*this, "M");
    // The test requires Lc > M, Lp > M and (Lc + M/2)(Lp + M/2) > 2.25·M². The defaults Lc =
    // 0.002, Lp = 0.004 and M = 0.001 give 1.125e-5 > 2.25e-6, so they pass.
    if (!(lc > m && lp > m && (lc + m / 2.0) * (lp + m / 2.0) > 2.25 * m * m))
        return IndefiniteWindings(*this, Caption);
    // An empty reason means the motor may run.
    return {};
}

bool TThreePhaseMotor::WritesExtraParam(int i) const
{
    return WritesLoadRow(*this, i);
}

TValue TThreePhaseMotor::GetOutputValue()
{
    return TValue(this, &TThreePhaseMotor::OutputValue);
}

double TThreePhaseMotor::OutputValue()
{
    // Due runs first, so RotorI holds the step that has just finished.
    Due();
    return RotorOutput(Choice, RotorI.data(), 3);
}

double TThreePhaseMotor::StarPotential() const
{
    // The star point is the element's own first internal node.
    return Scheme.Simulator().GetNodePotential(NodeBase + 0);
}

double TThreePhaseMotor::Phase(const TConnector* terminal) const
{
    return terminal->GetPhi() - StarPotential();
}

TThreePhaseInduction::TVector TThreePhaseMotor::Voltages() const
{
    // The rotor voltages are 0 because these rotor windings are short-circuited here; the wound
    // rotor's Voltages override supplies them from its terminals.
    return {Phase(Connector_A), Phase(Connector_B), Phase(Connector_C), 0.0, 0.0, 0.0};
}

TThreePhaseMotor& TThreePhaseMotor::Due()
{
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        Step();
    return *this;
}

void TThreePhaseMotor::Step()
{
    const double t = ModelTimeOf(*this);
    // The present potentials count as accepted, and FinishStep returns the torque that turns the
    // rotor.
    const double te = FinishStep(Voltages());
    TurnRotor(*this, t, te);
    // The next step is formed only after the turn, so it uses the Theta and Dt read after
    // TurnRotor.
    FormStep(Theta, Dt);
}

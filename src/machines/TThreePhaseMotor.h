#pragma once
#include <string>

#include "framework/TProducer.h"
#include "machines/TInductionRotor.h"
#include "machines/TThreePhaseInduction.h"

class TConnector;
struct TParamDef;

// What the two three-phase induction motors share: the parameters, the stator phases A, B, C
// from their terminals to the star point (internal node 0), the update and the output.
// The short-circuited motor's rotor voltages are 0; the wound rotor's come from its terminals.
class TThreePhaseMotor : public TProducer, public TInductionRotor, public TThreePhaseInduction {
public:
    TThreePhaseMotor(TScheme& scheme, const char* dataBase, const char* caption);

    bool CalculateModel() override;
    void PrepareSimulation() override;
    // Besides the update at a model time's first read, the callbacks read the voltages of
    // the element's own windings, which are all ends of its branches.
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    std::string CheckBeforeRun() override;
    bool WritesExtraParam(int i) const override;
    TValue GetOutputValue() override;

    double ConductanceA() { return Due().BranchConductance(0); }
    double ConductanceB() { return Due().BranchConductance(1); }
    double ConductanceC() { return Due().BranchConductance(2); }
    double EmfA() { return Due().BranchEmf(0); }
    double EmfB() { return Due().BranchEmf(1); }
    double EmfC() { return Due().BranchEmf(2); }
    double CurrentA() { return Due().BranchCurrent(0, Voltages()); }
    double CurrentB() { return Due().BranchCurrent(1, Voltages()); }
    double CurrentC() { return Due().BranchCurrent(2, Voltages()); }
    double OutputValue();
    double StarPotential() const;
    // Finishes the step just solved at the potentials as they stand, turns the rotor, forms
    // the next step.
    void Step();
    // The six winding voltages at the present potentials.
    virtual TVector Voltages() const;

    TConnector* Connector_A = nullptr;
    TConnector* Connector_B = nullptr;
    TConnector* Connector_C = nullptr;
    // The row of vv, taken when the run starts.
    int Choice = 0;

protected:
    // Runs the update when the model time has moved past the last one.
    TThreePhaseMotor& Due();
    double Phase(const TConnector* terminal) const;

private:
    const char* Caption;
};

extern const TParamDef ThreePhaseRefParams[];

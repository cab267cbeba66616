#pragma once
#include "circuit/TJunctionElement.h"
#include "framework/TElementKinds.h"

// A gate-controlled thyristor: conducting, it is the diode's piecewise-linear (0) or
// exponential (1) model between Anode and Cathode, blocking, the reverse resistance. A gate
// current through Control of at least Iу_c with the anode positive latches it; an anode
// current at or below the holding current Iуд_c releases it once the gate is no longer
// driven. Model 2 is the diode's inertial model, without gate or latch.
//
// The latch follows the solutions of the steps, not Newton's iterates: through a step's
// iterations and Jacobian columns it holds the state the step began with, so each solve is
// that of a diode or of a resistor, which has a solution. The step's solution decides the
// latch; when it turns, the step is solved again with the new state, and it turns no more
// within that step. Decided at every evaluation, as once, an iterate could fire or release it
// at potentials the step never reached, and a state carried from one evaluation to the next
// made the Jacobian columns disagree with the residual they were taken from.
class TThyristor : public TJunctionElement {
public:
    explicit TThyristor(TScheme& scheme);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    bool HasStepState() const override { return ModelType == 0 || ModelType == 1; }
    bool StepSolved() override;
    void StepAccepted() override;

    double LinConductance();
    double LinEmf();
    double LinCurrent();
    double ControlConductance();
    double ExpConductance();
    double ExpCurrent();

    TConnector* Control = nullptr;
    double GateR = 0.0;
    double CurrentG = 0.0;
    bool Opened = false;
    // The latch turned within the step in progress.
    bool SwitchedInStep = false;

protected:
    void CopyOwnRows() override;
    std::string OwnRowsFault() override;

private:
    // The latch at anode voltage u and anode current `current`.
    bool Latched(double u, double current) const;
    // The main branch's current at anode voltage u with the present latch.
    double AnodeCurrent(double u);

    // Iуд_c and Iу_c as the run starts.
    double HoldingI = 0.0;
    double GateI = 0.0;
};

extern const TFormData ThyristorForm;
extern const TElementKind ThyristorKind;

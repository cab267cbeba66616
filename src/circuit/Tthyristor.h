#pragma once
#include "circuit/TJunctionElement.h"
#include "framework/TElementKinds.h"

// A gate-controlled thyristor: conducting, it is the diode's piecewise-linear (0) or
// exponential (1) model between Anode and Cathode, blocking, the reverse resistance. A gate
// current through Control of at least Iу_c with the anode positive latches it; an estimated
// anode current at or below the holding current Iуд_c releases it once the gate is no longer
// driven. The latch is decided at every evaluation of the main branch's conductance, Jacobian
// columns included, and carried from one to the next: within a step that hysteresis is what
// lets a turn-off settle. Model 2 is the diode's inertial model, without gate or latch.
class TThyristor : public TJunctionElement {
public:
    explicit TThyristor(TScheme& scheme);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;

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

protected:
    void CopyOwnRows() override;
    std::string OwnRowsFault() override;

private:
    // The latch at anode voltage u, given the anode current estimated with the last
    // conductance; the Lin/Exp forms make that estimate for their model.
    bool Latched(double u, double current) const;
    bool LinOpened(double u) const;
    bool ExpOpened(double u) const;

    // Iуд_c and Iу_c as the run starts.
    double HoldingI = 0.0;
    double GateI = 0.0;
};

extern const TFormData ThyristorForm;
extern const TElementKind ThyristorKind;

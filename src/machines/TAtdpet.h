#pragma once
#include "framework/TElementKinds.h"
#include "machines/TThreePhaseMotor.h"

// The three-phase induction motor with a wound rotor: the stator phases as in TAtd, and the
// rotor phases from Connector_rA, _rB, _rC to the same star point, so that the rotor circuit
// (starting resistors) is part of the scheme.
class TAtdpet : public TThreePhaseMotor {
public:
    explicit TAtdpet(TScheme& scheme);
    const TBranchTemplate* GetBranches() override;
    TVector Voltages() const override;

    // The rotor branches carry the currents of the step: G = ∂ir/∂ur (the same for the three
    // phases), no EMF, J the rest of the current at the present potentials.
    double RotorConductanceA() { return Due().BranchConductance(3); }
    double RotorConductanceB() { return Due().BranchConductance(4); }
    double RotorConductanceC() { return Due().BranchConductance(5); }
    double RotorEmfA() { return Due().BranchEmf(3); }
    double RotorEmfB() { return Due().BranchEmf(4); }
    double RotorEmfC() { return Due().BranchEmf(5); }
    double RotorCurrentA() { return Due().BranchCurrent(3, Voltages()); }
    double RotorCurrentB() { return Due().BranchCurrent(4, Voltages()); }
    double RotorCurrentC() { return Due().BranchCurrent(5, Voltages()); }

    TConnector* Connector_rA = nullptr;
    TConnector* Connector_rB = nullptr;
    TConnector* Connector_rC = nullptr;
};

extern const TFormData AtdpetForm;
extern const TElementKind AtdpetKind;

#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

class TConnector;
class TInfoInput;

// An EMF from Minus to Plus behind Rвн whose value the engine takes from the input signal:
// its branch's E is left out of the ordinary branches and replaced by the input during the
// run. Unlinked, it is the resistor Rвн.
class TControlledVoltage : public TBaseElement {
public:
    explicit TControlledVoltage(TScheme& scheme);
    ~TControlledVoltage() override;

    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    // Once, when the equations are built.
    double Conductance();
    TCoupling Coupling() const override { return TCoupling::ControlledVoltage; }
    const TInfoInput* ControlInput() const override { return Input; }

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoInput* Input = nullptr;
};

extern const TFormData ControlledVoltageForm;
extern const TElementKind ControlledVoltageKind;
